#pragma once
// Logging category of the skinned-control library.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSkin)
