#pragma once
// The platform layer's logging category ("pairline.platform").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
