/*
 * Loads the console's settings file into the window and writes it back, driven by a table that
 * gives each key its kind, control and default. Loading reads the file once and fills each control
 * from its key, or applies the table's no-file steps when there is no readable file. It also
 * restores the four number generators and returns a SettingsLoadResult that says what the operator
 * must be told and whether the file may be overwritten. Writing opens the file for update and
 * writes keys in the table's write order. Generator keys are merged with what is already stored,
 * so numbers handed out meanwhile are not given again. operatorMessage turns a load result into
 * the text for the operator.
 */
#include "console/SettingsFile.h"

#include "console/ComponentText.h"
#include "console/StoredGenerator.h"
#include "numbering/Continuation.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>

#include <type_traits>

namespace console {
namespace {

// Every warning of this file goes to this one category.
Q_LOGGING_CATEGORY(lcSettings, "pairline.console.settings")

QString qs(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// The first layout whose whenChecked is empty or checked wins, so table order decides between
// layouts. nullptr means no layout applies: readKey sets no radio, and writeKey writes nothing and
// reports success.
const RadioLayout* layoutOf(const SettingKey& key, const SettingsWindow& window)
{
    for (const RadioLayout& layout : key.layouts)
        if (layout.whenChecked.empty() || window.checked(layout.whenChecked))
            return &layout;
    return nullptr;
}

// Copies the file beside itself under a name no earlier copy has.
QString keepCopy(const QString& path)
{
    // The timestamp plus a counter from 2 on keeps copies made in the same second apart. After 99
    // taken names, or a failed copy, the empty result makes load() forbid overwriting the file.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString copy = path + QStringLiteral(".unreadable-") + stamp
                             + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        if (QFile::exists(copy))
            continue;
        return QFile::copy(path, copy) ? copy : QString();
    }
    return {};
}

// The generator stored as value, continuing after every number it handed out,
// or a fresh one when there is none or it cannot be read; false when a stored
// text could not be read.
template <class T, class Fresh>
bool restoreGenerator(std::unique_ptr<T>& slot, const QString& value, QString* error, Fresh fresh)
{
    // An empty value means the key holds nothing and still counts as read. A non-empty value that
    // yields no object counts as unread and is replaced by a fresh generator.
    slot = value.isEmpty() ? nullptr : TextToComponent<T>(IniValueToComponentText(value), error);
    const bool read = slot || value.isEmpty();
    if (slot)
        numbering::resumeAsStored(*slot);
    else
        slot = fresh();
    return read;
}

// Stores own under key, unless the key holds text that cannot be read and that
// start-up did not keep a copy of: that is left as it is. Before, own continues
// after the stored generator when that is further on (another program working
// in the same folder handed out numbers since this one loaded), and an edit of
// the key that storing own loses is said with both texts (lostChange), once
// the file is saved.
template <class T>
bool storeGenerator(platform::IniFile& ini, const QString& section, const QString& key, T* own,
                    const GeneratorKeyTexts* texts, GeneratorKeyTexts::Written& written)
{
    // Without a generator object there is nothing to store, and that counts as success.
    if (!own)
        return true;
    using Kind = typename StoredGenerator<T>::Kind;
    const StoredGenerator<T> stored = readStoredGenerator<T>(ini, section, key, texts);
    if (stored.kind == Kind::Unreadable) {
        qCWarning(lcSettings).noquote()
            << QStringLiteral("%1 = %2 in %3 cannot be read (%4): the key is left as it is")
                   .arg(key, stored.text, ini.fileName(), stored.error);
        // Returning true keeps write() from listing the key as refused, while its unreadable text
        // stays in the file.
        return true;
    }
    // lostChange sees own as it was before continueAfter moves it on.
    const QString lost = lostChange(key, ini.fileName(), texts, stored, *own).value_or(QString());
    // The result of continueAfter is dropped: own is stored either way.
    if (stored.generator)
        (void)numbering::continueAfter(*own, *stored.generator);
    if constexpr (std::is_same_v<T, TProdRFID>) {
        // Stored so that the object gives that same number next.
        numbering::storeNextAsStart(*own);
    }
    // The stored text is kept in written so write() can pass it to texts->wrote once the file is
    // saved.
    written.push_back({key, generatorValue(*own), lost});
    return ini.writeString(section, key, written.back().text);
}

// The lines of section that hold key or partnerKey, "key=value" as written,
// in file order; a key written more than once gives each of its lines.
QStringList pairLines(const platform::IniFile& ini, const QString& section, const QString& key,
                      const QString& partnerKey)
{
    QStringList lines;
    for (const QString& line : ini.readSectionValues(section)) {
        const QString name = line.section(u'=', 0, 0);
        // Names are matched without regard to case.
        if (name.compare(key, Qt::CaseInsensitive) == 0 || name.compare(partnerKey, Qt::CaseInsensitive) == 0)
            lines.push_back(line);
    }
    return lines;
}

// Every read takes the first line of a key that an engineer wrote twice into a
// section (a line appended below the program's own, say); the later ones count
// for nothing, so each such key is said once per load, with the line that counts.
void sayKeysWrittenTwice(const platform::IniFile& ini, const QString& section)
{
    // Both lists compare without case, and repeated gets each name once however often it occurs.
    // Names A, b, a, B, a give repeated = {a, B}.
    QStringList seen;
    QStringList repeated;
    for (const QString& name : ini.readSection(section)) {
        if (!seen.contains(name, Qt::CaseInsensitive))
            seen.push_back(name);
        else if (!repeated.contains(name, Qt::CaseInsensitive))
            repeated.push_back(name);
    }
    for (const QString& name : repeated)
        qCWarning(lcSettings).noquote()
            << QStringLiteral("%1 is written more than once in [%2] of %3: the first line, %1=%4, counts, and the "
                              "later ones are ignored")
                   .arg(name, section, ini.fileName(), ini.readString(section, name, QString()));
}

} // namespace

SettingsFile::SettingsFile(const SettingsTable& table, numbering::Build build) : table_(table), build_(build) {}

void SettingsFile::freshGenerators(const GeneratorObjects& g) const
{
    // Serial generators take the build, RFID generators do not; each call replaces whatever object
    // the slot held.
    g.rxSerial = TProdSN::Create(build_);
    g.txSerial = TProdSN::Create(build_);
    g.rxRfid = TProdRFID::Create();
    g.txRfid = TProdRFID::Create();
}

SettingsLoadResult SettingsFile::load(const QString& path, SettingsWindow& window, const GeneratorObjects& generators,
                                      UnreadableText unreadable) const
{
    SettingsLoadResult result;
    platform::IniFile ini(path);
    // One read of the file serves every key.
    const platform::IniFile::Access access = ini.beginRead();
    // A missing and an unreadable file both fall through to the no-file steps. Only an unreadable
    // one sets mustNotOverwrite, so a missing file can still be created by the next write.
    if (access != platform::IniFile::Access::Readable) {
        if (access == platform::IniFile::Access::Unreadable) {
            result.outcome = SettingsLoadResult::Unreadable;
            result.error = ini.errorString();
            result.mustNotOverwrite = true;
            qCWarning(lcSettings).noquote() << "cannot read" << path << result.error;
        } else {
            result.outcome = SettingsLoadResult::NoFile;
        }
        // Only the noFile steps run here and no key is read, so controls the steps do not name
        // keep whatever they held.
        for (const NoFileStep& step : table_.noFile) {
            switch (step.kind) {
            case NoFileStep::DefaultItem:
                window.setItemIndex(step.control, window.windowDefault(step.defaultKey));
                break;
            case NoFileStep::Check:
                window.setChecked(step.control, true);
                break;
            case NoFileStep::SelectItem:
                window.setItemIndex(step.control, step.value);
                break;
            case NoFileStep::ClearText:
                window.setText(step.control, QString());
                break;
            }
        }
        // Generators are always recreated here, replacing any objects the caller passed in.
        freshGenerators(generators);
        // Without a file every generator key holds nothing.
        for (const SettingKey& key : table_.keys) {
            // Each generator key is recorded with an empty text, as readKey records a key missing
            // from a readable file.
            if (key.kind == SettingKind::Generator && generators.texts)
                generators.texts->setKnown(qs(key.key), QString());
        }
        return result;
    }
    // Repeated keys are reported for the main section and for each device-slot section before any
    // key is read.
    sayKeysWrittenTwice(ini, qs(table_.section));
    for (const SettingKey& key : table_.keys) {
        if (key.kind == SettingKind::DeviceSlots)
            sayKeysWrittenTwice(ini, qs(key.control));
    }
    // Keys are read in table order and each key's After step runs right after it, so a handler
    // sees only the controls read before it.
    for (const SettingKey& key : table_.keys)
        readKey(ini, key, window, generators, result);
    // With LeaveAlone no copy is made and the file must not be written. Otherwise a copy is kept,
    // and overwriting is allowed only when the copy was made.
    if (!result.unreadableKeys.isEmpty() && unreadable == UnreadableText::LeaveAlone) {
        result.mustNotOverwrite = true;
        qCWarning(lcSettings).noquote() << "unreadable generator keys" << result.unreadableKeys.join(u',') << "in"
                                        << path;
    } else if (!result.unreadableKeys.isEmpty()) {
        result.keptCopy = keepCopy(path);
        result.mustNotOverwrite = result.keptCopy.isEmpty();
        qCWarning(lcSettings).noquote() << "unreadable generator keys" << result.unreadableKeys.join(u',') << "in"
                                        << path << "kept in" << result.keptCopy;
        // keepAside runs only once the copy exists and the file may be written.
        if (!result.mustNotOverwrite && generators.texts) {
            for (const QString& key : result.unreadableKeys)
                generators.texts->keepAside(key);
        }
    }
    return result;
}

void SettingsFile::readKey(const platform::IniFile& ini, const SettingKey& key, SettingsWindow& window,
                           const GeneratorObjects& generators, SettingsLoadResult& result) const
{
    const QString section = qs(table_.section);
    const QString name = qs(key.key);
    // The default comes from the window when the table says so, otherwise from the table. Radio
    // keys with DefaultFrom::RadioNumber use each radio's own number instead.
    const int dflt = key.defaultFrom == DefaultFrom::Window ? window.windowDefault(key.key) : key.defaultValue;
    auto integer = [&](int d) { return ini.readInteger(section, name, d); };
    switch (key.kind) {
    case SettingKind::Bool:
        window.setChecked(key.control, ini.readBool(section, name, dflt != 0));
        break;
    case SettingKind::BoolPair:
        window.setChecked(key.control, ini.readBool(section, name, dflt != 0));
        // The partner always gets the opposite of the same key's value, so one of the two is
        // checked and the other is not.
        window.setChecked(key.partner, !ini.readBool(section, name, dflt != 0));
        break;
    case SettingKind::Radio:
        // The key is read once per radio, and a radio is checked when the stored integer equals
        // its number.
        if (const RadioLayout* layout = layoutOf(key, window))
            for (const RadioChoice& radio : layout->radios)
                window.setChecked(radio.control,
                                  integer(key.defaultFrom == DefaultFrom::RadioNumber ? radio.number : dflt)
                                      == radio.number);
        break;
    case SettingKind::ItemIndex:
        window.setItemIndex(key.control, integer(dflt));
        break;
    case SettingKind::BatteryIndex: {
        const int v = integer(dflt);
        // Values outside 0 to 7 fall back to the table's own defaultValue, not to dflt: a stored 9
        // gives key.defaultValue.
        window.setItemIndex(key.control, v < 0 || v > 7 ? key.defaultValue : v);
        break;
    }
    case SettingKind::OptionalList:
        if (!window.exists(key.control))
            return;
        window.setItemIndex(key.control, integer(dflt));
        break;
    case SettingKind::Spin:
        window.setSpinValue(key.control, integer(dflt));
        break;
    case SettingKind::Text:
        window.setText(key.control, ini.readString(section, name, qs(key.defaultText)));
        break;
    case SettingKind::HexPair: {
        const QString partnerName = qs(key.partnerKey);
        // Missing keys read as 0, so a pair is shown only when both numbers are 1 or more.
        const int first = integer(0);
        const int second = ini.readInteger(section, partnerName, 0);
        if (first < 1 || second < 1) {
            QStringList found;
            for (const QString& k : {name, partnerName}) {
                if (ini.valueExists(section, k))
                    found.push_back(k + u'=' + ini.readString(section, k, QString()));
            }
            // The warning quotes only keys that exist, so when both are absent the fields are
            // emptied silently.
            if (!found.isEmpty())
                qCWarning(lcSettings).noquote()
                    << QStringLiteral("%1 in [%2] of %3: not a %4 and %5 pair (both must be numbers above 0), so the "
                                      "%4 and %5 fields stay empty")
                           .arg(found.join(QStringLiteral(", ")), section, ini.fileName(), name, partnerName);
            window.setText(key.control, QString());
            window.setText(key.partner, QString());
            break;
        }
        // hex(6699) gives "1A2B". A value above 0xFFFF, such as 70000, gives "11170", whose five
        // digits the textLimit checks below catch.
        auto hex = [](int v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); };
        QStringList tooLong;
        if (hex(first).size() > window.textLimit(key.control))
            tooLong.push_back(name + u'=' + ini.readString(section, name, QString()));
        if (hex(second).size() > window.textLimit(key.partner))
            tooLong.push_back(partnerName + u'=' + ini.readString(section, partnerName, QString()));
        if (!tooLong.isEmpty()) {
            // The field would cut the value to its first digits, and the next
            // write would store that other number; the pair stays out of the
            // fields and in the file.
            qCWarning(lcSettings).noquote() << tooLong.join(u',') << "too long for" << qs(key.control) << "and"
                                            << qs(key.partner) << "; the keys are kept as they are";
            // write() takes such a list back as keptKeys and leaves these keys untouched while
            // their fields stay empty.
            result.tooLong += tooLong;
            result.keptKeys += {name, partnerName};
            window.setText(key.control, QString());
            window.setText(key.partner, QString());
            break;
        }
        window.setText(key.control, hex(first));
        window.setText(key.partner, hex(second));
        break;
    }
    case SettingKind::Variable:
        window.setVariable(key.control, integer(dflt));
        break;
    case SettingKind::DeviceSlots: {
        const QString deviceSection = qs(key.control);
        for (int k = 0; k < key.slotCount; ++k) {
            // Slots come from keys "0", "1", and so on of the device section and fill window slots
            // from firstSlot on; a missing key uses the table's default text.
            const QString value = ini.readString(deviceSection, QString::number(k), qs(key.defaultText));
            if (!window.setKnownDevice(key.firstSlot + k, value))
                qCWarning(lcSettings).noquote() << "[" + deviceSection + "]" << k << "=" << value
                                                << "is no vendor and product ID; the slot stays empty";
        }
        break;
    }
    case SettingKind::Generator: {
        // texts records the raw text before parsing, an empty one for a missing key.
        const QString value = ini.readString(section, name, QString());
        if (generators.texts)
            generators.texts->setKnown(name, value);
        QString error;
        bool read = false;
        switch (key.slot) {
        case GeneratorSlot::RxSerial:
            // Each slot gets its own fresh-object factory, the serial ones bound to the build.
            read = restoreGenerator(generators.rxSerial, value, &error, [this] { return TProdSN::Create(build_); });
            break;
        case GeneratorSlot::TxSerial:
            read = restoreGenerator(generators.txSerial, value, &error, [this] { return TProdSN::Create(build_); });
            break;
        case GeneratorSlot::RxRfid:
            read = restoreGenerator(generators.rxRfid, value, &error, [] { return TProdRFID::Create(); });
            break;
        case GeneratorSlot::TxRfid:
            read = restoreGenerator(generators.txRfid, value, &error, [] { return TProdRFID::Create(); });
            break;
        }
        // Only a non-empty text that could not be parsed lands here; a missing key just yields a
        // fresh generator.
        if (!read) {
            qCWarning(lcSettings).noquote() << name << "cannot be read:" << error;
            result.unreadableKeys.push_back(name);
        }
        break;
    }
    }
    switch (key.after) {
    case After::None:
        break;
    case After::RunHandler:
        window.runHandler(key.afterA);
        break;
    case After::VisibleIfChecked:
        // VisibleIfChecked both shows and hides, while ShowIfChecked only ever shows.
        window.setVisible(key.afterA, window.checked(key.afterB));
        break;
    case After::ShowIfChecked:
        if (window.checked(key.afterB))
            window.setVisible(key.afterA, true);
        break;
    case After::RefreshWindow:
        window.processMessages();
        // An empty control name refreshes the whole window, while RefreshControl names the key's
        // own control.
        window.refresh({});
        break;
    case After::RefreshControl:
        window.processMessages();
        window.refresh(key.control);
        break;
    }
}

SettingsWriteResult SettingsFile::write(const QString& path, const SettingsWindow& window,
                                        const GeneratorObjects& generators, QStringList* keptKeys) const
{
    SettingsWriteResult result;
    platform::IniFile ini(path);
    // A file that cannot be opened for update gets no writes, and the IniFile's error is returned.
    if (!ini.beginUpdate())
        return {false, ini.errorString()};
    QStringList refused;
    QStringList deleted;
    GeneratorKeyTexts::Written written;
    // The write order fixes the order of writes; a key whose name is not in writeOrder is never
    // written, and every key matching a listed name is written.
    for (std::string_view name : table_.writeOrder) {
        for (const SettingKey& key : table_.keys) {
            if (key.key == name && !writeKey(ini, key, window, generators, keptKeys, written, deleted))
                refused.push_back(qs(name));
        }
    }
    if (!ini.endUpdate())
        return {false, ini.errorString()};
    // Deleted-pair and generator warnings come only after endUpdate succeeded, so nothing is said
    // about a file that was not saved.
    for (const QString& line : deleted)
        qCWarning(lcSettings).noquote() << line;
    if (generators.texts) {
        for (const QString& said : generators.texts->wrote(written))
            qCWarning(lcSettings).noquote() << said;
    }
    // Refused keys make the result false even though the other keys were saved.
    if (!refused.isEmpty())
        return {false, QStringLiteral("not stored: %1").arg(refused.join(QStringLiteral(", ")))};
    return result;
}

bool SettingsFile::writeKey(platform::IniFile& ini, const SettingKey& key, const SettingsWindow& window,
                            const GeneratorObjects& generators, QStringList* keptKeys,
                            GeneratorKeyTexts::Written& written, QStringList& deleted) const
{
    const QString section = qs(table_.section);
    const QString name = qs(key.key);
    switch (key.kind) {
    case SettingKind::Bool:
    case SettingKind::BoolPair:
        // BoolPair stores only the first control, since reading derives the partner from the same
        // key.
        return ini.writeBool(section, name, window.checked(key.control));
    case SettingKind::Radio: {
        const RadioLayout* layout = layoutOf(key, window);
        if (!layout)
            return true;
        // elseNumber is stored when no radio of the layout is checked.
        int number = layout->elseNumber;
        for (const RadioChoice& radio : layout->radios)
            if (window.checked(radio.control)) {
                number = radio.number;
                break;
            }
        return ini.writeInteger(section, name, number);
    }
    case SettingKind::ItemIndex:
    case SettingKind::BatteryIndex:
        return ini.writeInteger(section, name, window.itemIndex(key.control));
    case SettingKind::OptionalList:
        // A missing control counts as written, and its key is left as it is.
        return !window.exists(key.control) || ini.writeInteger(section, name, window.itemIndex(key.control));
    case SettingKind::Spin:
        return ini.writeInteger(section, name, window.spinValue(key.control));
    case SettingKind::Text:
        return ini.writeString(section, name, window.text(key.control));
    case SettingKind::HexPair: {
        const int first = window.hexValue(key.control);
        const int second = window.hexValue(key.partner);
        // A pair kept at load stays in the file while both fields are still empty. Once either
        // field holds text, the pair leaves keptKeys and is written or erased like any other.
        if (keptKeys && keptKeys->contains(name)) {
            if (window.text(key.control).isEmpty() && window.text(key.partner).isEmpty())
                return true;
            keptKeys->removeAll(name);
            keptKeys->removeAll(qs(key.partnerKey));
        }
        const QString partnerName = qs(key.partnerKey);
        // Both field values above 0 write both keys. Anything else, an empty field included,
        // erases both.
        if (first > 0 && second > 0)
            return ini.writeInteger(section, name, first) && ini.writeInteger(section, partnerName, second);
        // Lines are gathered before erasing so the warning can quote what was removed; nothing is
        // said when neither key existed.
        const QStringList lines = pairLines(ini, section, name, partnerName);
        if (!ini.eraseKey(section, name) || !ini.eraseKey(section, partnerName))
            return false;
        if (!lines.isEmpty())
            deleted.push_back(QStringLiteral("%1 deleted from [%2] of %3: the %4 and %5 fields hold no pair")
                                  .arg(lines.join(QStringLiteral(", ")), section, ini.fileName(), name, partnerName));
        return true;
    }
    case SettingKind::Variable:
        return ini.writeInteger(section, name, window.variable(key.control));
    case SettingKind::DeviceSlots:
        // Device slots are only read at load, so there is nothing to write.
        return true;
    case SettingKind::Generator:
        switch (key.slot) {
        case GeneratorSlot::RxSerial:
            return storeGenerator(ini, section, name, generators.rxSerial.get(), generators.texts, written);
        case GeneratorSlot::TxSerial:
            return storeGenerator(ini, section, name, generators.txSerial.get(), generators.texts, written);
        case GeneratorSlot::RxRfid:
            return storeGenerator(ini, section, name, generators.rxRfid.get(), generators.texts, written);
        case GeneratorSlot::TxRfid:
            return storeGenerator(ini, section, name, generators.txRfid.get(), generators.texts, written);
        }
        return true;
    }
    return true;
}

QString SettingsFile::operatorMessage(const QString& path, const SettingsLoadResult& result)
{
    // An unreadable file returns this text alone: load() returned before any key was read, so no
    // other part can arise.
    if (result.outcome == SettingsLoadResult::Unreadable)
        return QStringLiteral("The settings file %1 cannot be read (%2).\nThe window shows the defaults, and the "
                              "file will not be written until the program is started again with the file readable.")
            .arg(path, result.error);
    QStringList parts;
    if (!result.unreadableKeys.isEmpty()) {
        QString text = QStringLiteral("These keys of the settings file %1 cannot be read: %2.\nTheir serial-number and "
                                      "RFID generators start again from their defaults.")
                           .arg(path, result.unreadableKeys.join(QStringLiteral(", ")));
        if (!result.keptCopy.isEmpty())
            text += QStringLiteral("\nThe file as it was is kept in %1.").arg(result.keptCopy);
        else
            text += QStringLiteral("\nA copy of the file could not be made, so it will not be written over.");
        parts.push_back(text);
    }
    if (!result.tooLong.isEmpty())
        parts.push_back(QStringLiteral("These values of the settings file %1 are too long for their fields: %2.\nThose "
                                       "fields stay empty, and the file keeps the values as they are until others "
                                       "are entered.")
                            .arg(path, result.tooLong.join(QStringLiteral(", "))));
    // Parts are separated by a blank line, and a result with nothing to report gives an empty
    // string.
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace console
