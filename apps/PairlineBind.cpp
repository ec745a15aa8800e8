// PairlineBind: the bind build of the production-line tool.
#include "console/TForm1.h"
#include "platform/CloseRequestHandler.h"
#include "platform/SessionBus.h"
#include "sim/SimRegistration.h"
#include "sim/SimulatorControl.h"
#include "skin/DefinitionFonts.h"
#include "skin/FontConfiguration.h"
#include "skin/Themes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    sim::registerWithPlatform();
    // Before anything draws text: fontconfig then never loads the system's whole
    // configuration.
    skin::useOwnFontConfiguration();
    QApplication app(argc, argv);
    // The session bus, which the widget library asks for the accessibility bus
    // while the window is built, is reached meanwhile on another thread. Not
    // before the application object: the first thread that touches the library's
    // objects becomes its main thread.
    const platform::SessionBusWarmUp sessionBus;
    QApplication::setApplicationName(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool "));
    skin::registerDefinitionFonts();
    const auto simulator = sim::SimulatorControl::fromEnvironment();

    // The main window creates its language chooser and, on a first run, asks
    // for the language before it shows.
    TForm1 form;
    skin::setApplicationMainForm(&form);
    form.show();

    // Asked to close by a newer instance or the session: close the window as the
    // user would, so the settings are saved.
    platform::CloseRequestHandler closeRequests([&form] { form.close(); });
    return app.exec();
}
