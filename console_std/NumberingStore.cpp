#include "console_std/NumberingStore.h"

#include "console/ComponentText.h"
#include "console_std/RfidPair.h"
#include "console_std/StdRunLog.h"
#include "console_std/StdSettingKeys.h"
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

#include <array>

namespace console_std {

namespace {

QString section()
{
    const std::string_view name = stdsettings::kTable.section;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The generator's stored text, read and continued as a restart would, or null.
template <class T>
std::unique_ptr<T> storedGenerator(const platform::IniFile& ini, const char* key)
{
    const QString value = ini.readString(section(), QLatin1String(key), QString());
    if (value.isEmpty())
        return nullptr;
    QString error;
    auto stored = console::TextToComponent<T>(console::IniValueToComponentText(value), &error);
    if (!stored) {
        qCWarning(lcStdRun).noquote() << key << "in" << ini.fileName() << "cannot be read (" << error
                                      << "); the program's own numbering goes on";
        return nullptr;
    }
    numbering::resumeAsStored(*stored);
    return stored;
}

QString rfidHex(int count) { return QStringLiteral("%1").arg(count, 6, 16, QLatin1Char('0')).toUpper(); }

template <class T>
void continueAfterStored(T& own, const platform::IniFile& ini, const char* key)
{
    if (const auto stored = storedGenerator<T>(ini, key))
        (void)numbering::continueAfter(own, *stored);
}

template <class T>
bool storeGenerator(platform::IniFile& ini, const char* key, const T& g)
{
    return ini.writeString(section(), QLatin1String(key),
                           console::ComponentTextToIniValue(console::ComponentToText(g)));
}

// The last incrementing part claimed under key, or nothing.
std::optional<qint64> storedClaim(const platform::IniFile& ini, const char* key)
{
    const QString value = ini.readString(section(), QLatin1String(key), QString());
    bool ok = false;
    const qint64 claim = value.toLongLong(&ok);
    if (!ok && !value.isEmpty())
        qCWarning(lcStdRun).noquote() << key << "=" << value << "in" << ini.fileName() << "is no number; ignored";
    return ok ? std::optional<qint64>(claim) : std::nullopt;
}

// The program's random sequence goes on from the stored place, which every
// program working in the folder shares. A place stored by another station (the
// folder or its file copied from there) is left to that station: two stations
// walking one sequence would hand out the same RFIDs in the same order. A place
// stored without its station comes from before stations were recorded and is
// taken as this station's own.
void takeStoredSequence(const platform::IniFile& ini, const QString& station, bool random)
{
    const QString value = ini.readString(section(), QLatin1String(numberingkey::RandomSequence), QString());
    auto stored = numbering::RandomRfidSequence::fromText(value.toStdString());
    if (!stored) {
        if (!value.isEmpty())
            qCWarning(lcStdRun).noquote() << numberingkey::RandomSequence << "=" << value << "in" << ini.fileName()
                                          << "cannot be read; the program's own sequence goes on";
        return;
    }
    auto& own = numbering::RandomRfidSequence::program();
    const QString storedStation =
        ini.readString(section(), QLatin1String(numberingkey::RandomSequenceStation), QString());
    if (!storedStation.isEmpty() && storedStation != station) {
        if (random && stored->seed() != own.seed())
            qCInfo(lcStdRun).noquote() << numberingkey::RandomSequence << "in" << ini.fileName()
                                       << "was stored by another station (" << storedStation
                                       << "; this one is" << station
                                       << "): the folder or its file was copied, so this station walks a random "
                                          "sequence of its own";
        return;
    }
    if (stored->seed() != own.seed() || stored->drawn() > own.drawn())
        own = *stored;
}

// The RFIDs handed out by counting, as stored; none when there is no key. A value
// that cannot be read is no record: counting then goes on after its lines only.
numbering::CountedRfids storedCounted(const platform::IniFile& ini)
{
    const QString value = ini.readString(section(), QLatin1String(numberingkey::CountedRfids), QString());
    if (auto counted = numbering::CountedRfids::fromText(value.toStdString()))
        return *counted;
    qCWarning(lcStdRun).noquote() << numberingkey::CountedRfids << "=" << value << "in" << ini.fileName()
                                  << "cannot be read; counting goes on after RXRFIDINFO and TXRFIDINFO alone";
    return {};
}

// An incrementing RFID line continues after the stored one; a start lowered by hand
// below the RFIDs that line counted already cannot take effect, and says so.
void continueAfterStoredRfids(TProdRFID& own, const platform::IniFile& ini, const char* key)
{
    const auto stored = storedGenerator<TProdRFID>(ini, key);
    if (!stored)
        return;
    if (!stored->IsRandom() && stored->IncInitRFID() - 1 < stored->IncPrevRFID())
        qCInfo(lcStdRun).noquote() << QStringLiteral("IncInitRFID of %1 in %2 (%3) lies below the RFIDs the key "
                                                     "counted already: ignored, counting goes on after %4")
                                          .arg(QLatin1String(key), ini.fileName(), rfidHex(stored->IncInitRFID()),
                                               rfidHex(stored->IncPrevRFID()));
    (void)numbering::continueAfter(own, *stored);
}

struct SerialSlot {
    TProdSN* generator;
    const char* textKey;
    const char* claimKey;
    std::optional<numbering::SerialNumber>& serial;
    std::optional<qint64>& increment;
};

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

std::string NumberingStore::serialNumbersUsedUp(const char* key, const char* claimKey)
{
    return QStringLiteral(
               "Serial numbers used up: %1 in TX.ini has counted to the top of its IncSNByteCount bytes. For new "
               "serial numbers give %1 a new fixed part (FixSN) and start its incrementing part again (IncInitSN the "
               "new start, IncPrevSN one below it, IncCurrentSN 0, and delete %2); or give IncSNByteCount more "
               "bytes: they are taken from the fixed part, and FixSN loses its upper bytes")
        .arg(QLatin1String(key), QLatin1String(claimKey))
        .toStdString();
}

std::string NumberingStore::rfidsUsedUp(const char* key, bool random)
{
    if (random)
        return QStringLiteral("RFIDs used up: the random RFID sequence of this station (RFIDSEQUENCE in TX.ini) has "
                              "given every RFID; none is left")
            .toStdString();
    return QStringLiteral(
               "RFIDs used up: %1 in TX.ini has no RFID left above the ones it counted (the last is 7EFEFE). For "
               "more, start %1 again lower, where this station has handed out none (IncInitRFID the new start, "
               "IncPrevRFID one below it, IncCurrentRFID 0; the RFIDs in RFIDCOUNTED are passed over), or switch "
               "RXRFIDINFO to random RFIDs (IsRandom = True)")
        .arg(QLatin1String(key))
        .toStdString();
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
    UnitNumbers& n = c.numbers;
    const SerialSlot serials[] = {
        {g.txSerial, "TXSNINFO", numberingkey::TxSerialClaim, n.txSerial, n.txIncrement},
        {g.rxSerial, "RXSNINFO", numberingkey::RxSerialClaim, n.rxSerial, n.rxIncrement},
    };
    for (const SerialSlot& s : serials) {
        if (!s.generator || !s.generator->IsSN())
            continue;
        TProdSN& sn = *s.generator;
        continueAfterStored(sn, ini, s.textKey);
        const bool increments = sn.IncSNByteCount() > 0;
        if (increments) {
            if (const auto claimed = storedClaim(ini, s.claimKey); claimed && *claimed > sn.IncPrevSN()) {
                qCInfo(lcStdRun).noquote()
                    << QStringLiteral("%1 in %2 (%3) lies above the numbers %4 counted (up to %5): numbering goes "
                                      "on after the claim (a unit claimed it and has not passed, or the line was "
                                      "lowered by hand)")
                           .arg(QLatin1String(s.claimKey), ini.fileName())
                           .arg(*claimed)
                           .arg(QLatin1String(s.textKey))
                           .arg(sn.IncPrevSN());
                sn.SetIncPrevSN(*claimed);
            }
            if (sn.IncSNUsedUp()) {
                ini.cancelUpdate();
                c.refusal = serialNumbersUsedUp(s.textKey, s.claimKey);
                return c;
            }
        }
        s.serial = sn.TakeSN();
        if (increments) {
            s.increment = sn.IncNextSN();
            (void)ini.writeString(section(), QLatin1String(s.claimKey), QString::number(*s.increment));
        }
    }

    TProdRFID* rx = g.rxRfid;
    TProdRFID* tx = g.txRfid;
    const bool random = (rx && rx->IsRandom()) || (tx && tx->IsRandom());
    // Counting passes over what the station's random sequence drew, so its place
    // is taken in either mode.
    const QString station = NumberingStore::station(file());
    takeStoredSequence(ini, station, random);
    numbering::CountedRfids counted = storedCounted(ini);
    if (rx)
        continueAfterStoredRfids(*rx, ini, "RXRFIDINFO");
    if (tx)
        continueAfterStoredRfids(*tx, ini, "TXRFIDINFO");
    // The receiver's RFID is recorded before the transmitter's is taken, so the
    // two never meet, neither within the unit nor across units.
    const numbering::HandedOutRfids handedOut{&counted, &numbering::RandomRfidSequence::program()};
    const auto take = [&](TProdRFID* rfid, const char* key) {
        const int after = rfid->IncPrevRFID();
        const int r = rfid->NextRFID(handedOut);
        if (r == TProdRFID::NoRFID)
            c.refusal = rfidsUsedUp(key, rfid->IsRandom());
        else if (!rfid->IsRandom())
            counted.add(numbering::rfidCount(r), after);
        return r;
    };
    n.rxRfid = rx ? take(rx, "RXRFIDINFO") : TProdRFID::NoRFID;
    if (!c.refusal)
        n.txRfid = tx ? take(tx, "TXRFIDINFO") : TProdRFID::NoRFID;
    if (c.refusal) {
        ini.cancelUpdate();
        return c;
    }
    const std::pair<TProdRFID*, const char*> rfids[] = {{rx, "RXRFIDINFO"}, {tx, "TXRFIDINFO"}};
    for (const auto& [rfid, key] : rfids) {
        numbering::storeNextAsStart(*rfid);
        (void)storeGenerator(ini, key, *rfid);
    }
    if (!counted.empty())
        (void)ini.writeString(section(), QLatin1String(numberingkey::CountedRfids),
                              QString::fromStdString(counted.text()));
    if (random) {
        (void)ini.writeString(section(), QLatin1String(numberingkey::RandomSequence),
                              QString::fromStdString(numbering::RandomRfidSequence::program().text()));
        (void)ini.writeString(section(), QLatin1String(numberingkey::RandomSequenceStation), station);
    }
    if (!ini.endUpdate())
        c.refusal = notStored(ini.errorString());
    return c;
}

std::optional<std::string> NumberingStore::storePass(const Generators& g, const UnitNumbers& n)
{
    platform::IniFile ini(file());
    if (!ini.beginUpdate())
        return notStored(ini.errorString());
    struct Before {
        qint64 init, prev, cur;
    };
    const std::pair<TProdSN*, std::optional<qint64>> serials[] = {{g.rxSerial, n.rxIncrement},
                                                                  {g.txSerial, n.txIncrement}};
    const std::pair<TProdRFID*, int> rfids[] = {{g.rxRfid, n.rxRfid}, {g.txRfid, n.txRfid}};
    // The counts as they were, for a store that fails.
    std::array<Before, 2> serialBefore{};
    std::array<Before, 2> rfidBefore{};
    for (std::size_t i = 0; i < 2; ++i) {
        if (const TProdSN* sn = serials[i].first)
            serialBefore[i] = {sn->IncInitSN(), sn->IncPrevSN(), sn->IncCurrentSN()};
        if (const TProdRFID* rfid = rfids[i].first)
            rfidBefore[i] = {rfid->IncInitRFID(), rfid->IncPrevRFID(), rfid->IncCurrentRFID()};
    }

    const char* serialKeys[] = {"RXSNINFO", "TXSNINFO"};
    const char* rfidKeys[] = {"RXRFIDINFO", "TXRFIDINFO"};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& [sn, increment] = serials[i];
        if (sn && increment) {
            sn->SetIncCurrentSN(*increment);
            continueAfterStored(*sn, ini, serialKeys[i]);
            (void)storeGenerator(ini, serialKeys[i], *sn);
        }
        const auto& [rfid, used] = rfids[i];
        if (rfid && !rfid->IsRandom()) {
            const int position = rfid->IncPrevRFID();
            rfid->SetIncCurrentRFID(used);
            rfid->SetIncPrevRFID(std::max(position, used));
            continueAfterStored(*rfid, ini, rfidKeys[i]);
            numbering::storeNextAsStart(*rfid);
            (void)storeGenerator(ini, rfidKeys[i], *rfid);
        }
    }
    if (ini.endUpdate())
        return std::nullopt;
    for (std::size_t i = 0; i < 2; ++i) {
        if (TProdSN* sn = serials[i].first) {
            sn->SetIncInitSN(serialBefore[i].init);
            sn->SetIncCurrentSN(serialBefore[i].cur);
            sn->SetIncPrevSN(serialBefore[i].prev);
        }
        if (TProdRFID* rfid = rfids[i].first) {
            rfid->SetIncInitRFID(static_cast<int>(rfidBefore[i].init));
            rfid->SetIncCurrentRFID(static_cast<int>(rfidBefore[i].cur));
            rfid->SetIncPrevRFID(static_cast<int>(rfidBefore[i].prev));
        }
    }
    return notStored(ini.errorString());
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
        if (increment && storedClaim(ini, key) == increment)
            (void)ini.writeString(section(), QLatin1String(key), QString::number(*increment - 1));
    }
    if (!ini.endUpdate())
        qCWarning(lcStdRun).noquote() << "serial numbers stay claimed, never used:" << ini.errorString();
}

} // namespace console_std
