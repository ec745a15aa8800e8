// PairlineBind: the bind build of the production-line tool.
#include "console/TForm1.h"
#include "platform/CloseRequestHandler.h"
#include "sim/SimRegistration.h"
#include "sim/SimulatorControl.h"
#include "skin/Themes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    sim::registerWithPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool "));
    const auto simulator = sim::SimulatorControl::fromEnvironment();

    // The language chooser window is created after the main window once the UI
    // language work provides it.
    TForm1 form;
    skin::setApplicationMainForm(&form);
    form.show();

    // Asked to close by a newer instance or the session: close the window as the
    // user would, so the settings are saved.
    platform::CloseRequestHandler closeRequests([&form] { form.close(); });
    return app.exec();
}
