/*
 * Declares the logging category the Set TX and production runs write to.
 */
#pragma once
#include <QLoggingCategory>

namespace console_std {
Q_DECLARE_LOGGING_CATEGORY(lcStdRun)
} // namespace console_std
