/*
 * Defines lcConsole, the console's logging category, named "pairline.console".
 */
#include "console/ConsoleLog.h"

namespace console {
Q_LOGGING_CATEGORY(lcConsole, "pairline.console")
} // namespace console
