#pragma once
// Starts a program file directly: no shell, no arguments, not waited for. The
// child is collected when it ends, so it never lingers as a zombie: the
// program's event loop watches each started tool through its process handle
// (pidfd), so a tool that runs for hours costs a descriptor, not a thread. Only
// the tools started here are collected; the program's other children stay their
// owners' to collect.

#include <filesystem>

namespace platform {

// False, with the reason in the log, when the file is missing, not executable or
// cannot be started.
bool startSiblingTool(const std::filesystem::path& file);

// How many started tools are still running (not yet collected).
int siblingToolsRunning();

} // namespace platform
