#include "console_std/StdRunLog.h"

namespace console_std {
// Defines the run log category; messages below info level are off by default.
Q_LOGGING_CATEGORY(lcStdRun, "pairline.stdrun", QtInfoMsg)
} // namespace console_std
