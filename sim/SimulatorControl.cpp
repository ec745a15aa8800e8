/*
 * Drives a simulated receiver from lines on standard input, when PAIRLINE_HID is sim and
 * PAIRLINE_SIM_CONTROL is stdin. The constructor installs the receiver as the platform's HID
 * transport and watches stdin with a socket notifier. readInput splits what arrives into lines,
 * and command applies each one after noting it in the transcript. Commands plug and unplug
 * devices, switch the transmitter, arm fault countdowns, and, through the IniFile save probe, fake
 * a full disk or freeze the process at a chosen save.
 */
#include "sim/SimulatorControl.h"

#include "platform/HidTransport.h"
#include "platform/IniFile.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace sim {

namespace {

// "VVVV:PPPP": a vendor and a product ID of up to four hex digits each, as
// another HID device with those IDs.
std::optional<InterfaceSetup> otherDevice(const std::string& ids)
{
    // For example, 1bcf:53a gives vendor 0x1BCF and product 0x053A. An empty side, a fifth digit,
    // a sign or trailing text rejects the whole pair.
    const std::size_t colon = ids.find(':');
    const auto hex = [&ids](std::size_t from, std::size_t to) -> std::optional<std::uint16_t> {
        unsigned value = 0;
        const auto [end, err] = std::from_chars(ids.data() + from, ids.data() + to, value, 16);
        if (to == from || to - from > 4 || err != std::errc() || end != ids.data() + to)
            return std::nullopt;
        return static_cast<std::uint16_t>(value);
    };
    if (colon == std::string::npos)
        return std::nullopt;
    const auto vendorId = hex(0, colon);
    const auto productId = hex(colon + 1, ids.size());
    if (!vendorId || !productId)
        return std::nullopt;
    // Silent with feature length 9: sets succeed and gets fail.
    return InterfaceSetup{*vendorId, *productId, 0x0100, 9, true, InterfaceBehaviour::Silent};
}

} // namespace

std::unique_ptr<SimulatorControl> SimulatorControl::fromEnvironment()
{
    const char* hid = std::getenv("PAIRLINE_HID");
    const char* control = std::getenv("PAIRLINE_SIM_CONTROL");
    // Both variables must match exactly; otherwise no control is made and null is returned.
    if (!hid || std::strcmp(hid, "sim") != 0 || !control || std::strcmp(control, "stdin") != 0)
        return nullptr;
    return std::make_unique<SimulatorControl>();
}

SimulatorControl::SimulatorControl() : notifier_(STDIN_FILENO, QSocketNotifier::Read)
{
    // A long session keeps its transcript in the file only.
    receiver_.transcript().setKeepEntries(false);
    // A failed append is ignored here.
    if (const char* file = std::getenv("PAIRLINE_SIM_TRANSCRIPT"); file && *file)
        (void)receiver_.transcript().appendTo(file);
    platform::setHidTransport(&receiver_);
    // A stopBeforeSet fault then freezes the process inside the transfer. The receiver has already
    // noted the stop, so stopHere adds no note of its own.
    receiver_.setStopAction([this] { stopHere({}); });
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { readInput(); });
}

SimulatorControl::~SimulatorControl()
{
    // The probe and the transport are cleared here, in the destructor body, before the receiver
    // member is destroyed, so neither is left pointing at this object.
    platform::IniFile::setSaveProbe({});
    platform::setHidTransport(nullptr);
}

void SimulatorControl::stopHere(const std::string& where)
{
    if (!where.empty())
        receiver_.transcript().note("stopped " + where);
    // pause returns after each caught signal, so the loop keeps the process stopped until a signal
    // ends it.
    for (;;)
        ::pause();
}

void SimulatorControl::installSaveProbe()
{
    platform::IniFile::setSaveProbe([this](platform::IniFile::SaveStep step, const QString& fileName) {
        // The probe reads diskFull_ and stopInSave_ on every save step. stopInSave_ counts Replace
        // steps down and stays at 0 afterwards, so "stop in save 2" freezes the second replace
        // step only.
        if (step == platform::IniFile::SaveStep::Write && diskFull_)
            return ENOSPC;
        if (step == platform::IniFile::SaveStep::Replace && stopInSave_ > 0 && --stopInSave_ == 0)
            stopHere("in save of " + fileName.toStdString());
        return 0;
    });
}

void SimulatorControl::command(const std::string& line)
{
    // Acknowledged in the transcript, so a test knows the line was taken.
    receiver_.transcript().note("control: " + line);
    // An unknown line is still noted but changes nothing.
    if (line == "unplug")
        receiver_.unplug();
    else if (line == "plug")
        receiver_.plug();
    else if (line == "replug") {
        // Out for three detection ticks' worth of looks (four a tick), so the
        // program sees it go whatever point of a tick the line arrives at.
        receiver_.unplug();
        receiver_.faults().plugAtEnumeration = 12;
    }
    else if (line == "tx off")
        receiver_.transmitter().powered = false;
    else if (line == "tx on")
        receiver_.transmitter().powered = true;
    else if (line.rfind("tx off before ", 0) == 0) {
        // For example, "tx off before 2A 3" arms the countdown with 3 and opcode 0x2A. A missing
        // count leaves the fault as it was, and an opcode that does not parse becomes 0.
        std::istringstream words(line.substr(14));
        std::string opcode;
        int nth = 0;
        if (words >> opcode >> nth)
            receiver_.faults().txOffBeforeSet = {nth, static_cast<int>(std::strtol(opcode.c_str(), nullptr, 16))};
    }
    else if (line == "hang") // every transfer waits for the kernel's time-out
        receiver_.faults().hangTransfers = sim::Countdown::always();
    else if (line == "answer")
        receiver_.faults().hangTransfers = {};
    else if (line == "reset")
        receiver_.resetReceiver();
    else if (line.rfind("plug other ", 0) == 0) {
        // Several devices may share IDs; the multimap keeps every id so unplug other removes them
        // all. A pair that does not parse is ignored.
        if (const auto device = otherDevice(line.substr(11)))
            others_.emplace(std::pair{device->vendorId, device->productId}, receiver_.plugOther(*device));
    } else if (line.rfind("unplug other ", 0) == 0) {
        if (const auto device = otherDevice(line.substr(13))) {
            const auto [first, last] = others_.equal_range(std::pair{device->vendorId, device->productId});
            for (auto it = first; it != last; ++it)
                receiver_.unplugOther(it->second);
            others_.erase(first, last);
        }
    }
    else if (line == "disk full" || line == "disk ok") {
        // Both lines install the probe, and since it reads the members on each save, one
        // installation serves every later setting.
        diskFull_ = line == "disk full";
        installSaveProbe();
    } else if (line.rfind("stop ", 0) == 0) {
        std::istringstream words(line.substr(5));
        std::string what;
        words >> what;
        if (what == "before") {
            std::string opcode;
            int nth = 0;
            if (words >> opcode >> nth)
                receiver_.faults().stopBeforeSet = {nth, static_cast<int>(std::strtol(opcode.c_str(), nullptr, 16))};
        } else if (what == "in") {
            std::string save;
            int nth = 0;
            // A count of 0 or less never fires, since the probe counts down only from above 0.
            if (words >> save >> nth && save == "save") {
                stopInSave_ = nth;
                installSaveProbe();
            }
        }
    }
}

void SimulatorControl::readInput()
{
    char buffer[64];
    // One read may hold part of a line or several lines. Any unfinished tail stays in line_ until
    // its newline arrives.
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        notifier_.setEnabled(false); // end of input: the receiver stays as it is
        return;
    }
    line_.append(buffer, static_cast<std::size_t>(n));
    // Each complete line is passed without its newline. A trailing carriage return stays in the
    // line, so the line then matches no command.
    for (std::size_t end; (end = line_.find('\n')) != std::string::npos; line_.erase(0, end + 1))
        command(line_.substr(0, end));
}

} // namespace sim
