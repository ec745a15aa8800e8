#pragma once
// Starts a program file directly: no shell, no arguments, not waited for. The
// child is collected when it ends, so it never lingers as a zombie.

#include <filesystem>

namespace platform {

// False, with the reason in the log, when the file is missing, not executable or
// cannot be started.
bool startSiblingTool(const std::filesystem::path& file);

} // namespace platform
