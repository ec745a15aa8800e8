/*
 * Defines the platform layer's logging category that Log.h declares.
 */
#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcPlatform, "pairline.platform")
