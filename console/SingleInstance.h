#pragma once
// One instance of a program runs at a time: the one started last ends every
// older instance of the same executable file (its resolved path) run by the same
// user. An older instance is asked to close first, so it finishes a run in
// progress and saves its settings as closing does, and is ended only when it is
// still there after the grace. Programs that merely share the file name are
// never touched.

#include <QString>

#include <cstdint>

namespace console {

// How long an asked instance gets to close by itself: room for a run in
// progress to end (Set TX and two binds) before it closes.
inline constexpr std::uint32_t kInstanceCloseGraceMs = 60000;

// The resolved path of the program's own executable.
void GetOwnExeName(QString& FileName);

// Closes every other process of this user whose executable resolves to
// FileName; the program's own process is never touched. Returns how many were
// closed or ended; one that can be neither is left running.
int KillOtherInstances(const QString& FileName, std::uint32_t graceMs = kInstanceCloseGraceMs);

} // namespace console
