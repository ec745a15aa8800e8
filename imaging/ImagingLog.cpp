/*
 * Defines the lcImaging logging category.
 */
#include "imaging/ImagingLog.h"

namespace imaging {
Q_LOGGING_CATEGORY(lcImaging, "pairline.imaging")
}
