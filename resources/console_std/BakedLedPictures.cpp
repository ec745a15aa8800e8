/*
 * Finds the lamp pictures in the table baked at build time.
 */
#include "resources/BakedPicture.h"
#include "resources/console_std/LedPictures.h"

namespace ledpictures {

QImage ledPicture(const QString& name)
{
    return baked::find(baked::ledPictures(), name);
}

} // namespace ledpictures
