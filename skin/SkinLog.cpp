/*
 * Defines the logging category that the skin library's log calls write under.
 */
#include "skin/SkinLog.h"

Q_LOGGING_CATEGORY(lcSkin, "pairline.skin")
