#pragma once
// One instance of a program runs at a time: the one started last ends every
// older one with the same executable name. An older instance is asked to close
// first, so it saves its settings as closing does, and ended only when it is
// still there after a short grace.

#include <QString>

#include <cstdint>

namespace console {

// How long an asked instance gets to close by itself.
inline constexpr std::uint32_t kInstanceCloseGraceMs = 3000;

// The file name of the program's own executable.
void GetOwnExeName(QString& FileName);

// Closes every other process whose executable name equals FileName, compared
// without regard to case; the program's own process is never touched. Returns
// how many were closed or ended; one that can be neither is left running.
int KillOtherInstances(const QString& FileName, std::uint32_t graceMs = kInstanceCloseGraceMs);

} // namespace console
