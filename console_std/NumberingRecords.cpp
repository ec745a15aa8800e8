/*
 * Reads the numbering section of the settings file into typed records and turns any value that is
 * present but unreadable into a refusal text, not a default. readRecord is the shared step: it
 * treats empty as absent and overwrites its target only when the parse succeeds. readHandedOut
 * reads its four keys in order and stops at the first refusal. storedClaim does the same for one
 * integer claim.
 */
#include "console_std/NumberingRecords.h"

#include "console_std/NumberingStore.h"
#include "console_std/StdSettingKeys.h"
#include "numbering/StoredNumber.h"
#include "platform/IniFile.h"


namespace console_std {

namespace {

QString read(const platform::IniFile& ini, const char* key)
{
    // A missing key and an empty value both come back as an empty string, so callers cannot tell
    // them apart from this result alone.
    return ini.readString(numberingSection(), QLatin1String(key), QString());
}

// A station is a 64-bit number written in hex: read as the other records are
// (blanks, either case, "0x" or "$"), and kept in the form station() gives.
std::optional<QString> stationFrom(const QString& text)
{
    const auto number = numbering::storedNumber(text.toStdString(), 16);
    if (!number)
        return std::nullopt;
    // Written as 16 upper-case hex digits with leading zeros, so "ab" and "0xAB" are both kept as
    // 00000000000000AB.
    return QStringLiteral("%1").arg(*number, 16, 16, QLatin1Char('0')).toUpper();
}

// A record under key, read into out; a missing or empty one is none and leaves
// out as it is. The refusal, naming the key, when parse cannot read it.
template <class T, class Parse>
std::optional<std::string> readRecord(const platform::IniFile& ini, const char* key, T& out, Parse parse,
                                      const char* form, const char* deleted)
{
    const QString value = read(ini, key);
    if (value.isEmpty())
        return std::nullopt;
    auto parsed = parse(value);
    // The refusal stops the caller, and out keeps the value it held before.
    if (!parsed)
        return unreadableRecord(ini, key, value, form, deleted);
    // Only a successful parse replaces out.
    out = std::move(*parsed);
    return std::nullopt;
}

} // namespace

QString numberingSection()
{
    const std::string_view name = stdsettings::kTable.section;
    // Converted by explicit length, so the view need not end in a null character.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::string unreadableRecord(const platform::IniFile& ini, const char* key, const QString& value, const char* form,
                             const char* deleted)
{
    return QStringLiteral("%1 = %2 in %3 cannot be read, so no unit is numbered. Write it as %4 (the program may "
                          "stay open: the next unit reads it again), or close the program and delete it (%5)")
        .arg(QLatin1String(key), value, ini.fileName(), QLatin1String(form), QLatin1String(deleted))
        .toStdString();
}

std::optional<std::string> readHandedOut(const platform::IniFile& ini, HandedOutRecords& r)
{
    const auto text = [](const QString& value) { return value.toStdString(); };
    if (auto refusal = readRecord(
            ini, numberingkey::CountedRfids, r.counted,
            [&](const QString& v) { return numbering::CountedRfids::fromText(text(v)); },
            "hex RFIDs and ranges apart by commas, such as 510101-510106,610101",
            "the RFIDs it holds can then be handed out again"))
        return refusal;
    // valueExists tells a key that is present but blank from one that is absent, and only the
    // present case is logged.
    if (r.counted.empty() && ini.valueExists(numberingSection(), QLatin1String(numberingkey::CountedRfids)))
        qCInfo(lcStdRun).noquote() << numberingkey::CountedRfids << "in" << ini.fileName()
                                   << "is empty: taken as deleted, so the RFIDs counted before can come again";
    if (auto refusal = readRecord(
            ini, numberingkey::RandomSequence, r.place,
            [&](const QString& v) { return numbering::RandomRfidSequence::fromText(text(v)); },
            "<seed in hex>,<count drawn>",
            "a new random sequence then begins, which may meet the RFIDs the old one drew"))
        return refusal;
    if (auto refusal = readRecord(ini, numberingkey::RandomSequenceStation, r.placeStation, stationFrom,
                                  "16 hex digits", "the random sequence is then taken as this station's"))
        return refusal;
    // The last record's result is returned as it is: none when the key reads or is absent, else
    // its refusal.
    return readRecord(
        ini, numberingkey::EarlierSequences, r.earlier,
        [&](const QString& v) { return numbering::RandomRfidSequence::listFromText(text(v)); },
        "places <seed in hex>,<count drawn> apart by \";\"",
        "the RFIDs those sequences drew can then be handed out again");
}

StoredClaim storedClaim(const platform::IniFile& ini, const char* key)
{
    const QString value = read(ini, key);
    // A missing or empty key leaves both members empty: no claim and nothing to refuse.
    if (value.isEmpty())
        return {};
    if (const auto claim = platform::parseInteger64(value))
        return {claim, std::nullopt};
    // Any other non-empty text carries the refusal, with no claim value.
    return {std::nullopt, unreadableRecord(ini, key, value, "a number",
                                           "the serial number it holds, which a unit killed in its run may carry, "
                                           "then goes to the next unit")};
}

} // namespace console_std
