#pragma once
// A generator key of the settings file as every part of the program reads it
// before it stores a generator there: the settings writer of both programs
// (closing, "Write Setting", the serial-number panel) and PairlineStd's
// numbering store (a unit's claim and its pass).
//
// Text that cannot be read is damage, or an edit the program cannot interpret:
// numbering on without it could repeat a number, and writing over it would lose
// what it holds, so it is left as it is. The one exception is the text start-up
// found unreadable and kept a copy of (GeneratorKeyTexts::keepAside): the
// engineer was told, and its generator began again, so the program's own goes on
// over that text.

#include "console/ComponentText.h"
#include "console/GeneratorKeyTexts.h"
#include "numbering/CountedRfids.h"
#include "platform/IniFile.h"

#include <memory>
#include <optional>

class TProdSN;
class TProdRFID;

namespace console {

template <class T>
struct StoredGenerator {
    enum class Kind {
        None,       // missing or empty
        Read,       // in generator
        KeptAside,  // unreadable, and the text start-up kept a copy of
        Unreadable, // unreadable: to be left as it is
    };
    Kind kind = Kind::None;
    std::unique_ptr<T> generator;
    QString text;  // the key's value in the file
    QString error; // why it cannot be read
};

// texts: what the program knows of its generator keys; none, no text is kept aside.
template <class T>
StoredGenerator<T> readStoredGenerator(const platform::IniFile& ini, const QString& section, const QString& key,
                                       const GeneratorKeyTexts* texts)
{
    using Kind = typename StoredGenerator<T>::Kind;
    StoredGenerator<T> stored;
    stored.text = ini.readString(section, key, QString());
    if (stored.text.isEmpty())
        return stored;
    stored.generator = TextToComponent<T>(IniValueToComponentText(stored.text), &stored.error);
    if (stored.generator)
        stored.kind = Kind::Read;
    else
        stored.kind = texts && texts->keptAside(key, stored.text) ? Kind::KeptAside : Kind::Unreadable;
    return stored;
}

// Before the program's own generator is stored over a generator key: the log
// line for a change of the key since the program loaded or last wrote it
// (texts) that storing own loses, with both texts: an edit (a key deleted, a
// setting changed, counts or a start lowered; numbering::losesChange).
// Another program of the folder counting on, or creating a key the program
// loaded without, is none. Nothing when there is no such change, or nothing
// is known (no texts).
std::optional<QString> lostChange(const QString& key, const QString& file, const GeneratorKeyTexts* texts,
                                  const StoredGenerator<TProdSN>& stored, const TProdSN& own);
std::optional<QString> lostChange(const QString& key, const QString& file, const GeneratorKeyTexts* texts,
                                  const StoredGenerator<TProdRFID>& stored, const TProdRFID& own,
                                  const numbering::HandedOutRfids& handedOut = {});

// The value the settings file stores a generator as.
inline QString generatorValue(const QObject& generator) { return ComponentTextToIniValue(ComponentToText(generator)); }

} // namespace console
