/*
 * Declares lcImaging for use with qCWarning and the like.
 */
#pragma once
#include <QLoggingCategory>

namespace imaging {
Q_DECLARE_LOGGING_CATEGORY(lcImaging)
}
