#pragma once
// The numbering keys of the settings file as the numbering store reads them
// before it numbers a unit: the records of what the station handed out
// (RFIDCOUNTED, RFIDSEQUENCE, RFIDSTATION, RFIDEARLIERSEQUENCES), the
// serial-number claims (RXSNCLAIM, TXSNCLAIM) and the generator keys. They are
// text an engineer may edit: each reads in the forms the README gives, or gives
// the refusal that names the key, its value, the form it takes and what deleting
// it does. A missing or empty key is none.

#include "console/StoredGenerator.h"
#include "console_std/StdRunLog.h"
#include "numbering/CountedRfids.h"
#include "numbering/RandomRfidSequence.h"
#include "numbering/TProdRFID.h"

#include <QString>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {
class IniFile;
}

namespace console_std {

// The section of the settings file that holds the numbering.
QString numberingSection();

// Why no unit is numbered while key cannot be read: the unit would be numbered
// without it, and storing its numbers would write over it.
std::string unreadableRecord(const platform::IniFile& ini, const char* key, const QString& value, const char* form,
                             const char* deleted);

// The records beside the generators that say what the station handed out.
struct HandedOutRecords {
    numbering::CountedRfids counted;
    std::optional<numbering::RandomRfidSequence> place; // RFIDSEQUENCE
    QString placeStation;                               // RFIDSTATION; empty: the place is this station's
    std::vector<numbering::RandomRfidSequence> earlier; // RFIDEARLIERSEQUENCES
};
// Reads the records, or says which one cannot be read.
std::optional<std::string> readHandedOut(const platform::IniFile& ini, HandedOutRecords& r);

// The last incrementing part claimed under key; the refusal when it is no number.
struct StoredClaim {
    std::optional<qint64> value;
    std::optional<std::string> unreadable;
};
StoredClaim storedClaim(const platform::IniFile& ini, const char* key);

// A generator key as every writer of the file reads it; the text start-up kept
// a copy of counts as none, the program's own generator going on over it.
template <class T>
console::StoredGenerator<T> storedGenerator(const platform::IniFile& ini, const char* key,
                                            const console::GeneratorKeyTexts& texts)
{
    auto stored = console::readStoredGenerator<T>(ini, numberingSection(), QLatin1String(key), &texts);
    if (stored.kind == console::StoredGenerator<T>::Kind::KeptAside)
        qCWarning(lcStdRun).noquote() << key << "in" << ini.fileName() << "cannot be read (" << stored.error
                                      << "); its copy was kept at start, and the program's own numbering goes on";
    return stored;
}

// Why no unit is numbered while a generator key cannot be read.
template <class T>
std::optional<std::string> unreadableGenerator(const platform::IniFile& ini, const char* key,
                                               const console::StoredGenerator<T>& stored)
{
    if (stored.kind != console::StoredGenerator<T>::Kind::Unreadable)
        return std::nullopt;
    const bool rfid = std::is_same_v<T, TProdRFID>;
    return unreadableRecord(ini, key, stored.text,
                            rfid ? "the text the program writes: object TProdRFID;  IsRandom = False;  "
                                   "IncInitRFID = ...;  IncPrevRFID = ...;  IncCurrentRFID = ...;end;"
                                 : "the text the program writes: object TProdSN;  IsSN = True;  ...;end;",
                            rfid ? "a new generator then begins, which repeats no RFID"
                                 : "a new generator then begins, with serial numbers off");
}

} // namespace console_std
