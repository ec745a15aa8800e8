/*
 * Declares lcConsole, the category for the console's qCInfo and qCWarning messages.
 */
#pragma once
#include <QLoggingCategory>

namespace console {
Q_DECLARE_LOGGING_CATEGORY(lcConsole)
} // namespace console
