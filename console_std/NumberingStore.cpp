#include "console_std/NumberingStore.h"

#include "console/SettingsTable.h"
#include "console_std/NumberingRecords.h"
#include "console_std/StdRunLog.h"
#include "numbering/Continuation.h"
#include "numbering/CountedRfids.h"
#include "numbering/RfidBytes.h"
#include "numbering/RandomRfidSequence.h"
#include "numbering/TProdRFID.h"
#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>
#include <vector>

namespace console_std {

namespace {

namespace generatorkey = console::generatorkey;

QString rfidHex(std::int64_t count) { return QStringLiteral("%1").arg(count, 6, 16, QLatin1Char('0')).toUpper(); }

// own continues after the stored generator when that is further on; the refusal
// when the stored text cannot be read.
template <class T>
std::optional<std::string> continueAfterStored(T& own, const platform::IniFile& ini, const char* key,
                                               const console::GeneratorKeyTexts& texts)
{
    const console::StoredGenerator<T> stored = storedGenerator<T>(ini, key, texts);
    if (stored.generator)
        (void)numbering::continueAfter(own, *stored.generator);
    return unreadableGenerator(ini, key, stored);
}

// Stores g under key, with an edit of the key since the program loaded or last
// wrote it that this loses (console::lostChange) to be said once it is saved.
template <class T>
bool writeGenerator(platform::IniFile& ini, const char* key, const T& g, const console::GeneratorKeyTexts& texts,
                    const numbering::HandedOutRfids& handedOut, console::GeneratorKeyTexts::Written& written)
{
    const auto stored = console::readStoredGenerator<T>(ini, numberingSection(), QLatin1String(key), &texts);
    std::optional<QString> lost;
    if constexpr (std::is_same_v<T, TProdRFID>)
        lost = console::lostChange(QLatin1String(key), ini.fileName(), &texts, stored, g, handedOut);
    else
        lost = console::lostChange(QLatin1String(key), ini.fileName(), &texts, stored, g);
    written.push_back({QLatin1String(key), console::generatorValue(g), lost.value_or(QString())});
    return ini.writeString(numberingSection(), QLatin1String(key), written.back().text);
}

// Says what a saved write of the numbering tells the log.
void say(const QStringList& said)
{
    for (const QString& line : said)
        qCWarning(lcStdRun).noquote() << line;
}

std::string serialNumbersUsedUp(const char* key, const char* claimKey)
{
    return QStringLiteral(
               "Serial numbers used up: %1 in TX.ini has counted to the top of its IncSNByteCount bytes. For new "
               "serial numbers close the program, then give %1 a new fixed part (FixSN) and start its incrementing "
               "part again (IncInitSN the new start, IncPrevSN one below it, IncCurrentSN 0, and delete %2), or give "
               "IncSNByteCount more bytes (they are taken from the fixed part, and FixSN loses its upper bytes), and "
               "start the program again")
        .arg(QLatin1String(key), QLatin1String(claimKey))
        .toStdString();
}

std::string serialNumbersBelowZero(const char* key, const char* claimKey, qint64 position)
{
    return QStringLiteral("Serial numbers cannot be counted: %1 in TX.ini counts below 0 (its count stands at %3). "
                          "Close the program, start its incrementing part from 0 up (IncInitSN the new start, "
                          "IncPrevSN one below it, IncCurrentSN 0, and delete %2), and start the program again")
        .arg(QLatin1String(key), QLatin1String(claimKey))
        .arg(position)
        .toStdString();
}

// sequenceUsedUp: the station's random sequence had drawn every RFID before the
// unit; else what it has not drawn is all passed over.
std::string rfidsUsedUp(const char* key, bool random, bool sequenceUsedUp)
{
    if (random && sequenceUsedUp)
        return QStringLiteral("RFIDs used up: the random RFID sequence of this station (RFIDSEQUENCE in TX.ini) has "
                              "drawn every RFID; none is left")
            .toStdString();
    if (random)
        return QStringLiteral("RFIDs used up: no RFID is left for random draws: every RFID the random RFID "
                              "sequence of this station (RFIDSEQUENCE in TX.ini) has not drawn yet was handed out by "
                              "counting (RFIDCOUNTED) or drawn by a sequence the station walked before "
                              "(RFIDEARLIERSEQUENCES)")
            .toStdString();
    return QStringLiteral(
               "RFIDs used up: %1 in TX.ini has no RFID left above the ones it counted (the last is 7EFEFE). For "
               "more, close the program, then start %1 again lower, where this station has handed out none "
               "(IncInitRFID the new start, IncPrevRFID one below it, IncCurrentRFID 0; the RFIDs in RFIDCOUNTED are "
               "passed over), or switch RXRFIDINFO to random RFIDs (IsRandom = True), and start the program again")
        .arg(QLatin1String(key))
        .toStdString();
}

// The program's random sequence goes on from the stored place, which every
// program working in the folder shares. A place stored by another station (the
// folder moved, or it or its file copied) is left to that station, since two
// stations walking one sequence would hand out the same RFIDs in the same
// order: this station begins a sequence of its own, and keeps that place among
// the earlier ones, whose RFIDs are still passed over. A place stored without
// its station (RFIDSTATION missing or empty) is taken as this station's.
// True when the program's place is to be stored: random RFIDs drawn, or a
// sequence of its own begun. said: what the log tells once the place is
// stored.
bool takeStoredSequence(HandedOutRecords& r, const QString& station, bool random, const QString& fileName,
                        QString& said)
{
    auto& own = numbering::RandomRfidSequence::program();
    if (r.place && (r.placeStation.isEmpty() || r.placeStation == station || r.place->seed() == own.seed())) {
        // The same seed under another station: this program's own sequence,
        // its folder renamed since.
        if (r.place->seed() != own.seed() || r.place->drawn() > own.drawn())
            own = *r.place;
        return random || r.placeStation != station;
    }
    if (r.place) {
        said = QStringLiteral("%1 in %2 was stored by another station (%3; this one is %4): the folder or its file "
                              "was moved or copied, so this station begins a random sequence of its own, and passes "
                              "over the RFIDs the earlier one drew")
                   .arg(QLatin1String(numberingkey::RandomSequence), fileName, r.placeStation, station);
        const auto same = std::find_if(r.earlier.begin(), r.earlier.end(),
                                       [&](const auto& e) { return e.seed() == r.place->seed(); });
        if (same == r.earlier.end())
            r.earlier.push_back(*r.place);
        else if (same->drawn() < r.place->drawn())
            *same = *r.place;
        return true;
    }
    // A sequence that has drawn is the one this program walked (it took it
    // from the file, or began it and stored it): the key deleted while the
    // program runs begins nothing.
    if (random)
        said = own.drawn() == 0
                   ? QStringLiteral("no %1 in %2: this station begins a new random sequence")
                         .arg(QLatin1String(numberingkey::RandomSequence), fileName)
                   : QStringLiteral("no %1 in %2: the program goes on with the random sequence it walked, and stores "
                                    "its place there again")
                         .arg(QLatin1String(numberingkey::RandomSequence), fileName);
    return random;
}

// An RFID key goes on counting after the stored one or its own count, the
// further; what cannot take effect is said.
std::optional<std::string> continueCounting(TProdRFID& own, const platform::IniFile& ini, const char* key,
                                            const numbering::HandedOutRfids& handedOut,
                                            const console::GeneratorKeyTexts& texts)
{
    const console::StoredGenerator<TProdRFID> read = storedGenerator<TProdRFID>(ini, key, texts);
    if (auto refusal = unreadableGenerator(ini, key, read))
        return refusal;
    const TProdRFID* stored = read.generator.get();
    if (stored) {
        const numbering::CountedPosition at = numbering::countedPosition(*stored, handedOut);
        if (at.randomStarts)
            qCInfo(lcStdRun).noquote()
                << QStringLiteral("%1 in %2 holds fields that are no RFIDs the key counted (IncInitRFID %3, "
                                  "IncPrevRFID %4): a start that is the random sequence's next RFID, or a count just "
                                  "below an RFID a random sequence drew. Counting goes on after %5")
                       .arg(QLatin1String(key), ini.fileName(), rfidHex(stored->IncInitRFID()),
                            rfidHex(stored->IncPrevRFID()), rfidHex(at.position));
        else if (!stored->IsRandom() && at.startLowered)
            qCInfo(lcStdRun).noquote() << QStringLiteral("IncInitRFID of %1 in %2 (%3) lies below the RFIDs the key "
                                                         "counted already: ignored, counting goes on after %4")
                                              .arg(QLatin1String(key), ini.fileName(), rfidHex(stored->IncInitRFID()),
                                                   rfidHex(at.position));
    }
    numbering::resumeCounting(own, stored, handedOut);
    return std::nullopt;
}

struct SerialSlot {
    TProdSN* generator;
    const char* textKey;
    const char* claimKey;
    std::optional<numbering::SerialNumber>& serial;
    std::optional<qint64>& increment;
};

// Takes one unit's serial number (when on) after the stored count and claim,
// and claims its incrementing part; the refusal when that cannot be.
std::optional<std::string> claimSerial(platform::IniFile& ini, const SerialSlot& s,
                                       const console::GeneratorKeyTexts& texts)
{
    if (!s.generator || !s.generator->IsSN())
        return std::nullopt;
    TProdSN& sn = *s.generator;
    if (auto refusal = continueAfterStored(sn, ini, s.textKey, texts))
        return refusal;
    const bool increments = sn.IncSNByteCount() > 0;
    if (increments) {
        const StoredClaim claimed = storedClaim(ini, s.claimKey);
        if (claimed.unreadable)
            return claimed.unreadable;
        if (claimed.value && *claimed.value > sn.IncPrevSN()) {
            qCInfo(lcStdRun).noquote()
                << QStringLiteral("%1 in %2 (%3) lies above the numbers %4 counted (up to %5): numbering goes "
                                  "on after the claim (a unit claimed it and has not passed, or the line was "
                                  "lowered by hand)")
                       .arg(QLatin1String(s.claimKey), ini.fileName())
                       .arg(*claimed.value)
                       .arg(QLatin1String(s.textKey))
                       .arg(sn.IncPrevSN());
            sn.SetIncPrevSN(*claimed.value);
        }
        if (sn.IncSNUsedUp())
            return sn.IncPrevSN() < -1 ? serialNumbersBelowZero(s.textKey, s.claimKey, sn.IncPrevSN())
                                       : serialNumbersUsedUp(s.textKey, s.claimKey);
    }
    s.serial = sn.TakeSN();
    if (increments) {
        s.increment = sn.IncNextSN();
        (void)ini.writeString(numberingSection(), QLatin1String(s.claimKey), QString::number(*s.increment));
    }
    return std::nullopt;
}

// The unit's serial numbers (when on), the transmitter's first.
std::optional<std::string> claimSerials(platform::IniFile& ini, const Generators& g, UnitNumbers& n,
                                        const console::GeneratorKeyTexts& texts)
{
    const SerialSlot serials[] = {
        {g.txSerial, generatorkey::TxSerial, numberingkey::TxSerialClaim, n.txSerial, n.txIncrement},
        {g.rxSerial, generatorkey::RxSerial, numberingkey::RxSerialClaim, n.rxSerial, n.rxIncrement},
    };
    for (const SerialSlot& s : serials) {
        if (auto refusal = claimSerial(ini, s, texts))
            return refusal;
    }
    return std::nullopt;
}

// A unit's two RFID keys, the receiver's first; a generator may be missing.
struct RfidKey {
    TProdRFID* generator;
    const char* key;
};
using RfidKeys = std::array<RfidKey, 2>;

bool anyRandom(const RfidKeys& rfids)
{
    return std::any_of(rfids.begin(), rfids.end(),
                       [](const RfidKey& r) { return r.generator && r.generator->IsRandom(); });
}

// Each RFID key goes on counting after its stored one or its own count.
std::optional<std::string> resumeRfidKeys(const platform::IniFile& ini, const RfidKeys& rfids,
                                          const numbering::HandedOutRfids& handedOut,
                                          const console::GeneratorKeyTexts& texts)
{
    for (const auto& [rfid, key] : rfids) {
        if (!rfid)
            continue;
        if (auto refusal = continueCounting(*rfid, ini, key, handedOut, texts))
            return refusal;
    }
    return std::nullopt;
}

// The unit's RFIDs, each counted one recorded in counted. The receiver's RFID is
// recorded before the transmitter's is taken, so the two never meet, neither
// within the unit nor across units.
std::optional<std::string> drawRfidPair(const RfidKeys& rfids, const numbering::HandedOutRfids& handedOut,
                                        numbering::CountedRfids& counted, UnitNumbers& n)
{
    int* taken[] = {&n.rxRfid, &n.txRfid};
    const bool sequenceUsedUp = numbering::RandomRfidSequence::program().usedUp();
    for (std::size_t i = 0; i < rfids.size(); ++i) {
        TProdRFID* rfid = rfids[i].generator;
        if (!rfid)
            continue;
        const int after = rfid->IncPrevRFID();
        *taken[i] = rfid->NextRFID(handedOut);
        if (*taken[i] == TProdRFID::NoRFID)
            return rfidsUsedUp(rfids[i].key, rfid->IsRandom(), sequenceUsedUp);
        if (!rfid->IsRandom())
            counted.add(numbering::rfidCount(*taken[i]), after);
    }
    return std::nullopt;
}

// The RFID keys, each with its start the next RFID counting gives.
void storeRfidKeys(platform::IniFile& ini, const RfidKeys& rfids, const numbering::HandedOutRfids& handedOut,
                   const console::GeneratorKeyTexts& texts, console::GeneratorKeyTexts::Written& written)
{
    for (const auto& [rfid, key] : rfids) {
        if (!rfid)
            continue;
        numbering::storeNextAsStart(*rfid, handedOut);
        (void)writeGenerator(ini, key, *rfid, texts, handedOut, written);
    }
}

// The records of what the station handed out; the program's random sequence's
// place with station, unless that is empty.
void storeHandedOut(platform::IniFile& ini, const HandedOutRecords& records, const QString& station)
{
    if (!records.counted.empty())
        (void)ini.writeString(numberingSection(), QLatin1String(numberingkey::CountedRfids),
                              QString::fromStdString(records.counted.text()));
    if (!station.isEmpty()) {
        (void)ini.writeString(numberingSection(), QLatin1String(numberingkey::RandomSequence),
                              QString::fromStdString(numbering::RandomRfidSequence::program().text()));
        (void)ini.writeString(numberingSection(), QLatin1String(numberingkey::RandomSequenceStation), station);
    }
    if (!records.earlier.empty())
        (void)ini.writeString(numberingSection(), QLatin1String(numberingkey::EarlierSequences),
                              QString::fromStdString(numbering::RandomRfidSequence::listText(records.earlier)));
}

// The counts of the four generators and where the program's random sequence
// stands: what a unit that is refused, or whose numbers cannot be stored,
// leaves behind as it found it.
class Counts {
public:
    explicit Counts(const Generators& g) : sequence_(numbering::RandomRfidSequence::program())
    {
        const TProdSN* serials[] = {g.rxSerial, g.txSerial};
        const TProdRFID* rfids[] = {g.rxRfid, g.txRfid};
        for (std::size_t i = 0; i < 2; ++i) {
            if (serials[i])
                serials_[i] = {serials[i]->IncInitSN(), serials[i]->IncPrevSN(), serials[i]->IncCurrentSN()};
            if (rfids[i])
                rfids_[i] = {rfids[i]->IncInitRFID(), rfids[i]->IncPrevRFID(), rfids[i]->IncCurrentRFID()};
        }
    }

    void restore(const Generators& g) const
    {
        TProdSN* serials[] = {g.rxSerial, g.txSerial};
        TProdRFID* rfids[] = {g.rxRfid, g.txRfid};
        for (std::size_t i = 0; i < 2; ++i) {
            // Each start setter moves the count, so the count comes last.
            if (TProdSN* sn = serials[i]) {
                sn->SetIncInitSN(serials_[i].init);
                sn->SetIncCurrentSN(serials_[i].cur);
                sn->SetIncPrevSN(serials_[i].prev);
            }
            if (TProdRFID* rfid = rfids[i]) {
                rfid->SetIncInitRFID(static_cast<int>(rfids_[i].init));
                rfid->SetIncCurrentRFID(static_cast<int>(rfids_[i].cur));
                rfid->SetIncPrevRFID(static_cast<int>(rfids_[i].prev));
            }
        }
        numbering::RandomRfidSequence::program() = sequence_;
    }

private:
    struct Three {
        qint64 init = 0, prev = 0, cur = 0;
    };
    std::array<Three, 2> serials_{};
    std::array<Three, 2> rfids_{};
    numbering::RandomRfidSequence sequence_;
};

// Numbering keys in a later section of the same name, which every read passes
// over: an engineer who wrote them there means them to count. Said once for
// each list of such keys.
void sayRepeatedKeys(const platform::IniFile& ini, QStringList& said)
{
    static constexpr const char* numberingKeys[] = {
        generatorkey::RxSerial,        generatorkey::TxSerial,          generatorkey::RxRfid,
        generatorkey::TxRfid,          numberingkey::RxSerialClaim,     numberingkey::TxSerialClaim,
        numberingkey::CountedRfids,    numberingkey::RandomSequence,    numberingkey::RandomSequenceStation,
        numberingkey::EarlierSequences};
    QStringList repeated;
    for (const QString& key : ini.readRepeatedSections(numberingSection())) {
        const bool numbering = std::any_of(std::begin(numberingKeys), std::end(numberingKeys), [&](const char* k) {
            return key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
        });
        if (numbering && !repeated.contains(key, Qt::CaseInsensitive))
            repeated << key;
    }
    if (repeated != said && !repeated.isEmpty())
        qCWarning(lcStdRun).noquote() << ini.fileName() << "has" << repeated.join(QStringLiteral(", "))
                                      << "in a second [" + numberingSection() + "] section, which nothing reads: the "
                                         "numbering goes on from the first one. Move them into the first section "
                                         "(with the program closed), or delete them";
    said = std::move(repeated);
}

} // namespace

NumberingStore::NumberingStore(QString path) : path_(std::move(path)) {}

QString NumberingStore::file() const
{
    return QDir::current().filePath(path_);
}

QString NumberingStore::station(const QString& path)
{
    static const QByteArray machine = [] {
        QByteArray id = QSysInfo::machineUniqueId();
        return id.isEmpty() ? QSysInfo::machineHostName().toUtf8() : id;
    }();
    const QFileInfo file(path);
    QString folder = file.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        folder = file.absolutePath();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(machine);
    digest.addData(QByteArrayView("\0", 1));
    digest.addData(folder.toUtf8());
    return QString::fromLatin1(digest.result().left(8).toHex().toUpper());
}

std::string NumberingStore::notStored(const QString& reason) const
{
    return QStringLiteral("The unit's numbers could not be stored, so it is not passed: %1").arg(reason).toStdString();
}

NumberingStore::Claim NumberingStore::claim(const Generators& g)
{
    Claim c;
    if (!blocked_.isEmpty()) {
        c.refusal = blocked_.toStdString();
        return c;
    }
    platform::IniFile ini(file());
    if (!ini.beginUpdate()) {
        c.refusal = notStored(ini.errorString());
        return c;
    }
    sayRepeatedKeys(ini, repeatedKeysSaid_);
    const Counts before(g);
    console::GeneratorKeyTexts::Written written;
    QString sequenceSaid;
    c.refusal = take(ini, g, c.numbers, written, sequenceSaid);
    if (!c.refusal && !ini.endUpdate())
        c.refusal = notStored(ini.errorString());
    if (c.refusal) {
        ini.cancelUpdate();
        before.restore(g);
        c.numbers = {};
        return c;
    }
    if (!sequenceSaid.isEmpty())
        qCInfo(lcStdRun).noquote() << sequenceSaid;
    say(texts_.wrote(written));
    return c;
}

std::optional<std::string> NumberingStore::take(platform::IniFile& ini, const Generators& g, UnitNumbers& n,
                                                console::GeneratorKeyTexts::Written& written,
                                                QString& sequenceSaid) const
{
    HandedOutRecords records;
    if (auto refusal = readHandedOut(ini, records))
        return refusal;
    if (auto refusal = claimSerials(ini, g, n, texts_))
        return refusal;
    const RfidKeys rfids{{{g.rxRfid, generatorkey::RxRfid}, {g.txRfid, generatorkey::TxRfid}}};
    // Counting passes over what the station's random sequences drew, so their
    // places are taken in either mode.
    const QString station = NumberingStore::station(file());
    const bool storeSequence = takeStoredSequence(records, station, anyRandom(rfids), ini.fileName(), sequenceSaid);
    const numbering::HandedOutRfids handedOut{&records.counted, &numbering::RandomRfidSequence::program(),
                                              records.earlier};
    if (auto refusal = resumeRfidKeys(ini, rfids, handedOut, texts_))
        return refusal;
    if (auto refusal = drawRfidPair(rfids, handedOut, records.counted, n))
        return refusal;
    storeRfidKeys(ini, rfids, handedOut, texts_, written);
    storeHandedOut(ini, records, storeSequence ? station : QString());
    return std::nullopt;
}

std::optional<std::string> NumberingStore::storePass(const Generators& g, const UnitNumbers& n)
{
    platform::IniFile ini(file());
    if (!ini.beginUpdate())
        return notStored(ini.errorString());
    const Counts before(g);
    const std::pair<TProdSN*, std::optional<qint64>> serials[] = {{g.rxSerial, n.rxIncrement},
                                                                  {g.txSerial, n.txIncrement}};
    const std::pair<TProdRFID*, int> rfids[] = {{g.rxRfid, n.rxRfid}, {g.txRfid, n.txRfid}};
    const char* serialKeys[] = {generatorkey::RxSerial, generatorkey::TxSerial};
    const char* rfidKeys[] = {generatorkey::RxRfid, generatorkey::TxRfid};
    std::optional<std::string> unreadable;
    console::GeneratorKeyTexts::Written written;
    for (std::size_t i = 0; i < 2 && !unreadable; ++i) {
        const auto& [sn, increment] = serials[i];
        if (sn && increment) {
            sn->SetIncCurrentSN(*increment);
            unreadable = continueAfterStored(*sn, ini, serialKeys[i], texts_);
            if (!unreadable)
                (void)writeGenerator(ini, serialKeys[i], *sn, texts_, {}, written);
        }
        const auto& [rfid, used] = rfids[i];
        if (rfid && !rfid->IsRandom() && !unreadable) {
            const int position = rfid->IncPrevRFID();
            rfid->SetIncCurrentRFID(used);
            rfid->SetIncPrevRFID(std::max(position, used));
            unreadable = continueAfterStored(*rfid, ini, rfidKeys[i], texts_);
            numbering::storeNextAsStart(*rfid);
            if (!unreadable)
                (void)writeGenerator(ini, rfidKeys[i], *rfid, texts_, {}, written);
        }
    }
    if (!unreadable && ini.endUpdate()) {
        say(texts_.wrote(written));
        return std::nullopt;
    }
    ini.cancelUpdate();
    before.restore(g);
    return notStored(unreadable ? QString::fromStdString(*unreadable) : ini.errorString());
}

void NumberingStore::giveBack(const UnitNumbers& n)
{
    const std::pair<const char*, std::optional<qint64>> claims[] = {{numberingkey::RxSerialClaim, n.rxIncrement},
                                                                    {numberingkey::TxSerialClaim, n.txIncrement}};
    if (!n.rxIncrement && !n.txIncrement)
        return;
    platform::IniFile ini(file());
    if (!ini.beginUpdate()) {
        qCWarning(lcStdRun).noquote() << "serial numbers stay claimed, never used:" << ini.errorString();
        return;
    }
    for (const auto& [key, increment] : claims) {
        // A later claim means a later unit took a number after this one: this
        // one then stays a gap, never a repeat.
        if (increment && storedClaim(ini, key).value == increment)
            (void)ini.writeString(numberingSection(), QLatin1String(key), QString::number(*increment - 1));
    }
    if (!ini.endUpdate())
        qCWarning(lcStdRun).noquote() << "serial numbers stay claimed, never used:" << ini.errorString();
}

} // namespace console_std
