// PairlineStd: the standard build of the production-line tool.
#include "platform/CloseRequestHandler.h"
#include "sim/SimRegistration.h"
#include "skin/DefinitionFonts.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    sim::registerWithPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PairlineStd"));
    skin::registerDefinitionFonts();
    QWidget window;
    window.setWindowTitle(QStringLiteral("PairlineStd"));
    window.resize(994, 624);
    window.show();
    // Asked to close by a newer instance or the session: close the windows as the
    // user would, so the main window saves its settings.
    platform::CloseRequestHandler closeRequests([] { QApplication::closeAllWindows(); });
    return app.exec();
}
