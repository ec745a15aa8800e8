// The numbering keys of "TX.ini" are text an engineer edits by hand. Whatever a
// settings file holds, the numbering store's readers (console_std/NumberingRecords.h)
// read the records of what the station handed out, the two claim keys and the
// four generator keys as they do before a unit is numbered: each key gives a
// value, nothing, or a refusal that names the key. The records and claims they
// read, written back in the program's own form, read again as the same; a
// generator written back reads again (the settled text itself is
// fuzz_component_text's matter).
#include "console/ComponentText.h"
#include "console_std/NumberingRecords.h"
#include "console_std/NumberingStore.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace {

QString scratchFolder()
{
    const char* base =
        QDir(QStringLiteral("/dev/shm")).exists() ? "/dev/shm/fuzz_numbering_XXXXXX" : "/tmp/fuzz_numbering_XXXXXX";
    QByteArray pattern(base);
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return QString::fromLocal8Bit(pattern);
}

// A refusal names its key and the value the file holds.
void checkRefusal(const std::string& refusal, const char* key)
{
    if (refusal.rfind(std::string(key) + " = ", 0) != 0)
        std::abort();
}

void checkRecords(const platform::IniFile& ini)
{
    namespace key = console_std::numberingkey;
    console_std::HandedOutRecords r;
    if (const auto refusal = console_std::readHandedOut(ini, r)) {
        const bool named = refusal->rfind(key::CountedRfids, 0) == 0 || refusal->rfind(key::RandomSequence, 0) == 0
                           || refusal->rfind(key::RandomSequenceStation, 0) == 0
                           || refusal->rfind(key::EarlierSequences, 0) == 0;
        if (!named)
            std::abort();
        return;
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
}

void checkClaim(const platform::IniFile& ini, const char* key)
{
    const console_std::StoredClaim claim = console_std::storedClaim(ini, key);
    if (claim.unreadable)
        checkRefusal(*claim.unreadable, key);
    if (claim.value && platform::parseInteger64(QString::number(*claim.value)) != claim.value)
        std::abort();
}

template <class T>
void checkGenerator(const platform::IniFile& ini, const char* key)
{
    const console::GeneratorKeyTexts nothingKnown;
    const console::StoredGenerator<T> stored = console_std::storedGenerator<T>(ini, key, nothingKnown);
    if (const auto refusal = console_std::unreadableGenerator(ini, key, stored))
        checkRefusal(*refusal, key);
    // What the store writes back is read by the next unit: it must read.
    if (stored.generator
        && !console::TextToComponent<T>(console::IniValueToComponentText(console::generatorValue(*stored.generator))))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString folder = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("pairline.*=false"));
        console::RegisterClass<TProdSN>();
        console::RegisterClass<TProdRFID>();
        return scratchFolder();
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
    checkRecords(ini);
    for (const char* key : {console_std::numberingkey::RxSerialClaim, console_std::numberingkey::TxSerialClaim})
        checkClaim(ini, key);
    for (const char* key : {"RXSNINFO", "TXSNINFO"})
        checkGenerator<TProdSN>(ini, key);
    for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
        checkGenerator<TProdRFID>(ini, key);
    ini.endRead();
    return 0;
}
