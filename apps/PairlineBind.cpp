// PairlineBind: the bind build of the production-line tool.
#include "console/TForm1.h"
#include "platform/CloseRequestHandler.h"
#include "platform/HidTransport.h"
#include "sim/SimRegistration.h"
#include "sim/SimulatedReceiver.h"
#include "skin/DefinitionFonts.h"
#include "skin/Themes.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// With PAIRLINE_HID=sim and PAIRLINE_SIM_CONTROL=stdin the simulated receiver
// is plugged and unplugged by the lines "plug" and "unplug" on standard input,
// hangs ("hang") and answers again ("answer"), or resets ("reset"), so a station
// can be tried end to end without hardware.
class SimulatorControl {
public:
    static std::unique_ptr<SimulatorControl> fromEnvironment()
    {
        const char* hid = std::getenv("PAIRLINE_HID");
        const char* control = std::getenv("PAIRLINE_SIM_CONTROL");
        if (!hid || std::strcmp(hid, "sim") != 0 || !control || std::strcmp(control, "stdin") != 0)
            return nullptr;
        return std::make_unique<SimulatorControl>();
    }

    SimulatorControl() : notifier_(STDIN_FILENO, QSocketNotifier::Read)
    {
        // A long session keeps its transcript in the file only.
        receiver_.transcript().setKeepEntries(false);
        if (const char* file = std::getenv("PAIRLINE_SIM_TRANSCRIPT"); file && *file)
            (void)receiver_.transcript().appendTo(file);
        platform::setHidTransport(&receiver_);
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { readCommand(); });
    }
    ~SimulatorControl() { platform::setHidTransport(nullptr); }

private:
    void readCommand()
    {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            notifier_.setEnabled(false); // end of input: the receiver stays as it is
            return;
        }
        line_.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = line_.find('\n')) != std::string::npos; line_.erase(0, end + 1)) {
            const std::string command = line_.substr(0, end);
            if (command == "unplug")
                receiver_.unplug();
            else if (command == "plug")
                receiver_.plug();
            else if (command == "hang") // every transfer waits for the kernel's time-out
                receiver_.faults().hangTransfers = sim::Countdown::always();
            else if (command == "answer")
                receiver_.faults().hangTransfers = {};
            else if (command == "reset")
                receiver_.resetReceiver();
        }
    }

    sim::SimulatedReceiver receiver_;
    QSocketNotifier notifier_;
    std::string line_;
};

} // namespace

int main(int argc, char** argv)
{
    sim::registerWithPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool "));
    skin::registerDefinitionFonts();
    const auto simulator = SimulatorControl::fromEnvironment();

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
