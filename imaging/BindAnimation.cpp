#include "imaging/BindAnimation.h"

#include <QtGlobal>

// Resources in a static library register only when asked to, from outside any namespace.
static void registerAnimationResources() { Q_INIT_RESOURCE(animation); }

namespace imaging {

QString gifBindPicturePath()
{
    static const bool registered = (registerAnimationResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/animation/gifBind.gif");
}

} // namespace imaging
