#include "skin/DefinitionFonts.h"

#include "skin/SkinLog.h"

#include <QFontDatabase>

namespace skin {

QStringList definitionFontFiles()
{
    return {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"), QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
}

bool registerDefinitionFonts()
{
    // Once per application: a second registration would list the family twice.
    static const bool registered = [] {
        bool all = true;
        for (const QString& file : definitionFontFiles()) {
            if (QFontDatabase::addApplicationFont(file) < 0) {
                qCWarning(lcSkin) << "font" << file << "not available; Tahoma is substituted";
                all = false;
            }
        }
        return all;
    }();
    return registered;
}

} // namespace skin
