/*
 * Loads and saves the standard window's settings file through one SettingsFile that is built on
 * first use from the standard key table. load() fills the controls and generators, records whether
 * the file may be written over and which keys to keep, and blocks numbering when the file or its
 * stored keys cannot be read. It holds back its operator message until the window is first
 * activated. write() gives up while writing is blocked or the file is guarded, and reports a
 * failed save in the log and, unless the window is closing, in a dialog.
 */
#include "console_std/TForm1StdSettings.h"

#include "console/ConsoleLog.h"
#include "console/KeyLists.h"
#include "console_std/StdSettingKeys.h"
#include "console_std/TForm1.h"
#include "console_std/TForm1StdProduction.h"
#include "skin/TglzMessageDialog.h"

#include <QDir>
#include <QEvent>

namespace console_std {

using console::lcConsole;

namespace {

QString qs(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// This is a function-local static, built on the first call and then shared by every caller.
const console::SettingsFile& stdSettingsFile()
{
    static const console::SettingsFile file(stdsettings::kTable, numbering::Build::Standard);
    return file;
}

} // namespace

QString stdSettingsFileName() { return qs(stdsettings::kSettingsFileName); }

// The path is resolved against the current directory at each call.
QString stdSettingsPath() { return QDir::current().filePath(stdSettingsFileName()); }

TForm1StdSettings::TForm1StdSettings(TForm1& form)
    : QObject(&form), console::WidgetSettingsWindow(form), form_(form)
{
    setObjectName(QStringLiteral("TForm1StdSettings"));
    // The default shows a modal warning dialog, parented to the window, that lasts for the call.
    ShowMessage = [this](const QString& text) {
        TglzMessageDialog dialog(&form_);
        dialog.setCaption(QStringLiteral("Settings"));
        dialog.setIconType(TglzIconType::glzWarning);
        dialog.setText(text);
        dialog.Execute();
    };
}

TForm1StdSettings& TForm1StdSettings::of(TForm1& form)
{
    // Only a direct child of this type is found. When there is none, a new one is made with the
    // window as its QObject parent, which then owns it. Later calls return the same object, so
    // DelaySetting, FileGuarded and KeptKeys last between calls.
    auto* settings = form.findChild<TForm1StdSettings*>(QString(), Qt::FindDirectChildrenOnly);
    return settings ? *settings : *new TForm1StdSettings(form);
}

void TForm1StdSettings::load()
{
    // The phase is written into the window's run state, which Options was built with, and it goes
    // back to Idle once the file has been read.
    int& phase = form_.RunState.SettingsPhase;
    phase = settingsphase::Loading;
    const QString path = stdSettingsPath();
    // In loader mode nobody reads a message and the program starts once per
    // unit: a file it cannot read is left exactly as it is.
    const bool loader = form_.LoaderMode;
    const console::SettingsLoadResult result = stdSettingsFile().load(
        path, *this, generators(),
        loader ? console::SettingsFile::UnreadableText::LeaveAlone : console::SettingsFile::UnreadableText::KeepCopy);
    phase = settingsphase::Idle;
    reportUnusedNumberingFields(result);
    // A load that finds the file safe to write over sets FileGuarded to empty. This lifts any
    // guard set before, including a loader-mode refusal.
    FileGuarded = result.mustNotOverwrite
                      ? QStringLiteral("the settings file could not be read when it was loaded")
                      : QString();
    KeptKeys = result.keptKeys;
    // Without the stored numbering, or without a file the numbers can be stored
    // in, no unit gets numbers.
    QString blocked;
    // Numbering is blocked in two cases: the whole file cannot be read, or some keys cannot be
    // read and the file must not be written over. Unreadable keys in a file that may still be
    // written over block nothing.
    if (result.outcome == console::SettingsLoadResult::Unreadable)
        blocked = QStringLiteral("The settings file %1 cannot be read (%2): no unit is run.").arg(path, result.error);
    else if (!result.unreadableKeys.isEmpty() && result.mustNotOverwrite)
        blocked = QStringLiteral("%1 of the settings file %2 cannot be read: no unit is run.")
                      .arg(result.unreadableKeys.join(QStringLiteral(", ")), path);
    if (!blocked.isEmpty()) {
        qCWarning(lcConsole).noquote() << blocked;
        form_.Production->Numbering.block(blocked);
    }
    const QString message = console::SettingsFile::operatorMessage(path, result);
    // In loader mode the message is dropped, though the warning and the block above still apply.
    if (message.isEmpty() || loader)
        return;
    // Loading at start-up comes before the window is shown: the operator reads
    // the message once the window is there.
    if (form_.WasActivated()) {
        ShowMessage(message);
    } else {
        pending_ = message;
        form_.installEventFilter(this);
    }
}

// Fields of the generator keys that an engineer may edit by hand but that cannot
// take effect: said in the log, since the window shows no numbering. Only what
// the file holds is said: a generator that is missing or cannot be read is a new
// one, whose fields nobody wrote.
void TForm1StdSettings::reportUnusedNumberingFields(const console::SettingsLoadResult& result)
{
    const console::GeneratorKeyTexts& texts = *generators().texts;
    // A key counts as in the file only when its text is known, non-empty and not among the keys
    // that could not be read.
    const auto inFile = [&](const QString& key) {
        const std::optional<QString> text = texts.known(key);
        return text && !text->isEmpty() && !result.unreadableKeys.contains(key);
    };
    const auto shown = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const TProdRFID* rx = form_.RxRfidGen.get();
    const TProdRFID* tx = form_.TxRfidGen.get();
    // This warns only when both RFID generators exist, their IsRandom differ and TX's key is in
    // the file. For example, RX True and TX False gives "both RFIDs are random".
    if (rx && tx && rx->IsRandom() != tx->IsRandom() && inFile(QStringLiteral("TXRFIDINFO"))) {
        const QString receiver = inFile(QStringLiteral("RXRFIDINFO"))
                                     ? QStringLiteral("RXRFIDINFO's (%1)").arg(shown(rx->IsRandom()))
                                     : QStringLiteral("that of RXRFIDINFO, which is missing or cannot be read and "
                                                      "so is a new generator (%1)")
                                           .arg(shown(rx->IsRandom()));
        qCWarning(lcConsole).noquote() << QStringLiteral("IsRandom of TXRFIDINFO (%1) differs from %2: the receiver's "
                                                         "key decides for both, so both RFIDs are %3")
                                              .arg(shown(tx->IsRandom()), receiver,
                                                   rx->IsRandom() ? QStringLiteral("random")
                                                                  : QStringLiteral("counted"));
    }
    const std::pair<const TProdSN*, const char*> serials[] = {{form_.RxSerialGen.get(), "RXSNINFO"},
                                                              {form_.TxSerialGen.get(), "TXSNINFO"}};
    for (const auto& [sn, key] : serials) {
        // Missing generators and those with IsSN off are skipped.
        if (!sn || !sn->IsSN())
            continue;
        if (sn->IncSNByteCount() <= 0)
            qCWarning(lcConsole).noquote()
                << QStringLiteral("IncSNByteCount of %1 is 0: %1 has no incrementing part, so every unit gets the "
                                  "same serial number")
                       .arg(QLatin1String(key));
        const int bytes = sn->FixSNByteCount();
        // Counts of 8 or more are skipped, since a 64-bit shift by 64 has no defined result. For
        // example, FixSN 0x12345 with 2 bytes: 0x12345 >> 16 is 1, so it warns that only 0x2345 is
        // used.
        if (bytes < 8 && static_cast<quint64>(sn->FixSN()) >> (8 * bytes) != 0)
            qCWarning(lcConsole).noquote()
                << QStringLiteral("FixSN of %1 (%2) is longer than its FixSNByteCount of %3 bytes: only its lower "
                                  "%3 bytes go into the serial numbers")
                       .arg(QLatin1String(key), QString::number(static_cast<quint64>(sn->FixSN()), 16).toUpper())
                       .arg(bytes);
    }
}

void TForm1StdSettings::write()
{
    // SettingsWriteBlocked stops the write silently; a guarded file is at least logged.
    if (form_.SettingsWriteBlocked)
        return;
    if (!FileGuarded.isEmpty()) {
        qCWarning(lcConsole).noquote() << "settings not saved:" << FileGuarded;
        return;
    }
    const console::SettingsWriteResult result =
        stdSettingsFile().write(stdSettingsPath(), *this, generators(), &KeptKeys);
    if (result.saved)
        return;
    qCWarning(lcConsole).noquote() << "settings not saved:" << result.error;
    // While the window is closing, a failed save is only logged.
    if (!form_.Closing())
        ShowMessage(QStringLiteral("The settings could not be saved: %1").arg(result.error));
}

bool TForm1StdSettings::eventFilter(QObject* watched, QEvent* e)
{
    // On the first activation the filter removes itself and queues the message, so it is shown
    // after the activation event is handled. std::exchange empties pending_, so the message is
    // shown once, and the event still goes on to the base class.
    if (watched == &form_ && e->type() == QEvent::WindowActivate) {
        form_.removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!pending_.isEmpty())
                    ShowMessage(std::exchange(pending_, QString()));
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, e);
}

console::GeneratorObjects TForm1StdSettings::generators()
{
    // Unlike Production's generators(), this passes the holders themselves along with the
    // numbering's key texts, so form_.Production must already exist.
    return {form_.RxSerialGen, form_.TxSerialGen, form_.RxRfidGen, form_.TxRfidGen,
            &form_.Production->Numbering.generatorTexts()};
}

// Only "DelaySetting" is known; any other name is logged and read as 0.
int TForm1StdSettings::variable(std::string_view name) const
{
    if (name == "DelaySetting")
        return DelaySetting;
    qCWarning(lcConsole) << "no window variable" << qs(name);
    return 0;
}

void TForm1StdSettings::setVariable(std::string_view name, int value)
{
    if (name == "DelaySetting")
        DelaySetting = value;
    else
        qCWarning(lcConsole) << "no window variable" << qs(name);
}

// Only the two custom-key lists have window defaults; any other key is logged and gives 0.
int TForm1StdSettings::windowDefault(std::string_view key) const
{
    if (key == "CustKey1")
        return console::CustomKey1DefaultIndex;
    if (key == "CustKey2")
        return console::CustomKey2DefaultIndex;
    qCWarning(lcConsole) << "no window default for" << qs(key);
    return 0;
}

void TForm1StdSettings::runHandler(std::string_view handler)
{
    // No handler can be run from the file: each request is only logged.
    qCWarning(lcConsole) << "no handler" << qs(handler);
}

bool TForm1StdSettings::setKnownDevice(int slot, const QString& value)
{
    // at() throws std::out_of_range for a slot outside the table. Text that gives no IDs stores an
    // empty VidPid and returns false.
    const std::optional<console::VidPid> ids = deviceSlotFromText(value);
    form_.KnownDeviceTable.at(static_cast<std::size_t>(slot)) = ids.value_or(console::VidPid{});
    return ids.has_value();
}

} // namespace console_std
