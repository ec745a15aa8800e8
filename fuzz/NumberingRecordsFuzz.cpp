// The numbering keys of "TX.ini" are text an engineer edits by hand. Whatever a
// settings file holds, the numbering store's readers (console_std/NumberingRecords.h)
// read the records of what the station handed out, the two claim keys and the
// four generator keys as they do before a unit is numbered: each key gives a
// value, nothing, or a refusal that names the key. The records and claims they
// read, written back in the program's own form, read again as the same; a
// generator written back into the file reads again, at the position the store
// counts on from that it was read at (the settled text itself is
// fuzz_component_text's matter).
#include "ScratchFolder.h"
#include "console/ComponentText.h"
#include "console_std/NumberingRecords.h"
#include "console_std/NumberingStore.h"
#include "numbering/Continuation.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QLoggingCategory>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// A refusal names its key and the value the file holds.
void checkRefusal(const std::string& refusal, const char* key)
{
    if (refusal.rfind(std::string(key) + " = ", 0) != 0)
        std::abort();
}

// The records, when they can be read.
std::optional<console_std::HandedOutRecords> checkRecords(const platform::IniFile& ini)
{
    namespace key = console_std::numberingkey;
    console_std::HandedOutRecords r;
    if (const auto refusal = console_std::readHandedOut(ini, r)) {
        const bool named = refusal->rfind(key::CountedRfids, 0) == 0 || refusal->rfind(key::RandomSequence, 0) == 0
                           || refusal->rfind(key::RandomSequenceStation, 0) == 0
                           || refusal->rfind(key::EarlierSequences, 0) == 0;
        if (!named)
            std::abort();
        return std::nullopt;
    }
    const auto counted = numbering::CountedRfids::fromText(r.counted.text());
    if (!r.counted.empty() && (!counted || counted->text() != r.counted.text()))
        std::abort();
    if (r.place) {
        const auto place = numbering::RandomRfidSequence::fromText(r.place->text());
        if (!place || place->text() != r.place->text())
            std::abort();
    }
    const std::string earlier = numbering::RandomRfidSequence::listText(r.earlier);
    const auto places = numbering::RandomRfidSequence::listFromText(earlier);
    if (!places || numbering::RandomRfidSequence::listText(*places) != earlier)
        std::abort();
    return r;
}

void checkClaim(const platform::IniFile& ini, const char* key)
{
    const console_std::StoredClaim claim = console_std::storedClaim(ini, key);
    if (claim.unreadable)
        checkRefusal(*claim.unreadable, key);
    if (claim.value && platform::parseInteger64(QString::number(*claim.value)) != claim.value)
        std::abort();
}

// The generator under key as the store reads it, when there is one.
template <class T>
std::unique_ptr<T> checkGenerator(const platform::IniFile& ini, const char* key)
{
    const console::GeneratorKeyTexts nothingKnown;
    console::StoredGenerator<T> stored = console_std::storedGenerator<T>(ini, key, nothingKnown);
    if (const auto refusal = console_std::unreadableGenerator(ini, key, stored))
        checkRefusal(*refusal, key);
    return std::move(stored.generator);
}

// Where the store counts on from after a generator it read.
std::int64_t position(const TProdSN& g, const numbering::HandedOutRfids&) { return numbering::storedPosition(g); }
std::int64_t position(const TProdRFID& g, const numbering::HandedOutRfids& handedOut)
{
    return numbering::countedPosition(g, handedOut).position;
}

template <class T>
struct Key {
    const char* name;
    std::unique_ptr<T> read;
};

// Each generator read is written back into the file in the program's own form;
// the next unit reads it there, and must count on from where it was.
template <class T>
void writeBack(platform::IniFile& ini, const std::array<Key<T>, 2>& keys)
{
    for (const Key<T>& key : keys) {
        if (key.read
            && !ini.writeString(console_std::numberingSection(), QLatin1String(key.name),
                                console::generatorValue(*key.read)))
            std::abort();
    }
}

template <class T>
void checkReadBack(const platform::IniFile& ini, const std::array<Key<T>, 2>& keys,
                   const numbering::HandedOutRfids& handedOut)
{
    for (const Key<T>& key : keys) {
        if (!key.read)
            continue;
        const std::unique_ptr<T> again = checkGenerator<T>(ini, key.name);
        if (!again || position(*again, handedOut) != position(*key.read, handedOut))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString folder = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("pairline.*=false"));
        console::RegisterClass<TProdSN>();
        console::RegisterClass<TProdRFID>();
        return fuzzsupport::scratchFolder("fuzz_numbering");
    }();
    const QString path = folder + QStringLiteral("/TX.ini");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    platform::IniFile ini(path);
    if (ini.beginRead() != platform::IniFile::Access::Readable)
        std::abort();
    const std::optional<console_std::HandedOutRecords> records = checkRecords(ini);
    for (const char* key : {console_std::numberingkey::RxSerialClaim, console_std::numberingkey::TxSerialClaim})
        checkClaim(ini, key);
    const std::array<Key<TProdSN>, 2> serials{{{"RXSNINFO", checkGenerator<TProdSN>(ini, "RXSNINFO")},
                                               {"TXSNINFO", checkGenerator<TProdSN>(ini, "TXSNINFO")}}};
    const std::array<Key<TProdRFID>, 2> rfids{{{"RXRFIDINFO", checkGenerator<TProdRFID>(ini, "RXRFIDINFO")},
                                               {"TXRFIDINFO", checkGenerator<TProdRFID>(ini, "TXRFIDINFO")}}};
    ini.endRead();

    const numbering::HandedOutRfids handedOut =
        records ? numbering::HandedOutRfids{&records->counted, records->place ? &*records->place : nullptr,
                                            records->earlier}
                : numbering::HandedOutRfids{};
    if (!ini.beginUpdate())
        std::abort();
    writeBack(ini, serials);
    writeBack(ini, rfids);
    if (!ini.endUpdate() || ini.beginRead() != platform::IniFile::Access::Readable)
        std::abort();
    checkReadBack(ini, serials, handedOut);
    checkReadBack(ini, rfids, handedOut);
    ini.endRead();
    return 0;
}
