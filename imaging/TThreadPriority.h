#pragma once

// Priorities a worker thread can be given. Linux gives an ordinary thread no
// priorities of its own without privileges, so the value is kept and reported
// but not applied to the thread.
enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
