#pragma once
// A unit's numbers are kept in the settings file before they leave the program,
// so that no serial number or RFID is ever handed out twice: not after a crash or
// a power cut, not after a save that failed, not by a second program working in
// the same folder.
//
// Every draw works under the file's lock: it reads the stored generators,
// continues after whichever is further on (the stored or the program's own), and
// stores what it takes in one replacement of the file, flushed to disk, before
// the numbers are written to any device:
// - RFIDs are consumed whatever the verdict: the RFID generators are stored with
//   the drawn pair used (their start is the next RFID, as the settings writer
//   stores them), and the random sequence's place is stored beside them;
// - serial numbers are claimed: the incrementing part the unit takes is stored
//   under a key of its own ("RXSNCLAIM", "TXSNCLAIM"), so a crash leaves the
//   claim and a restart goes on after it. A unit that fails gives its claim back
//   when no later unit claimed after it, so the next unit gets that number again;
//   a unit that passes stores its serial numbers as used;
// - the RFIDs handed out by counting are kept as ranges ("RFIDCOUNTED") that no
//   counting line and no random draw hands out again, and counting passes over
//   what the station's random sequences drew: so a change of mode, the two keys
//   counting near each other or a line lowered by hand repeat no RFID. Random
//   units leave the RFID generators' counts where counting left them.
// A unit is refused, and the file left as it is, while one of these records
// cannot be read: numbering the unit without it could repeat a number, and
// storing the unit's numbers would write over it.
// The generators' stored text keeps the form other programs read; the extra keys
// of section "TX" are ignored by them.

#include "console/GeneratorKeyTexts.h"
#include "console_std/StdSetTxRunWindow.h"
#include "numbering/TProdSN.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace platform {
class IniFile;
}

namespace console_std {

namespace numberingkey {
inline constexpr const char* RxSerialClaim = "RXSNCLAIM";
inline constexpr const char* TxSerialClaim = "TXSNCLAIM";
// The random RFID sequence's place: its seed and how many numbers it gave.
inline constexpr const char* RandomSequence = "RFIDSEQUENCE";
// The RFIDs handed out by counting, in either key (numbering::CountedRfids).
inline constexpr const char* CountedRfids = "RFIDCOUNTED";
// The station whose place that is: a digest of the machine and the folder the
// settings file lies in, so a copied folder or file does not clone the sequence.
inline constexpr const char* RandomSequenceStation = "RFIDSTATION";
// The places of the sequences the station walked before it began its own (its
// folder was moved or copied), whose RFIDs are passed over as well.
inline constexpr const char* EarlierSequences = "RFIDEARLIERSEQUENCES";
} // namespace numberingkey

// The numbers one unit takes.
struct UnitNumbers {
    // When serial numbers are on: the unit's number, and its incrementing part
    // when it has one (that part is what is claimed).
    std::optional<numbering::SerialNumber> txSerial;
    std::optional<numbering::SerialNumber> rxSerial;
    std::optional<qint64> txIncrement;
    std::optional<qint64> rxIncrement;
    // The RFIDs as drawn: the receiver's R and the transmitter's T.
    int rxRfid = -1;
    int txRfid = -1;
};

class NumberingStore {
public:
    // path: the settings file; a relative one is found in the current directory
    // each time the file is opened, so the store follows a renamed folder.
    explicit NumberingStore(QString path);
    const QString& path() const { return path_; }
    // The station the settings file at path belongs to: this machine and the
    // file's folder, as sixteen hex digits.
    static QString station(const QString& path);

    // No numbers may be handed out: the numbering's stored state cannot be read
    // or must not be written over. why names the file or key and the reason.
    void block(const QString& why) { blocked_ = why; }
    const QString& blocked() const { return blocked_; }
    // What the program knows of the generator keys in the file: the settings
    // file's load and writes keep it up to date, and so does the store. While a
    // key holds the unreadable text start-up kept a copy of (the engineer told),
    // the program's own generator goes on over it; any other generator text that
    // cannot be read refuses the unit and is left as it is.
    console::GeneratorKeyTexts& generatorTexts() { return texts_; }

    struct Claim {
        UnitNumbers numbers;
        // Why the unit gets no numbers: a range used up, the file not stored.
        std::optional<std::string> refusal;
    };
    // Takes the unit's serial numbers (when on) and draws its RFID pair, stored
    // before they are returned. A refused claim stored nothing and leaves the
    // generators and the random sequence as it found them. Refused, with the
    // key and what helps: a range used up, a record that cannot be read.
    Claim claim(const Generators& g);
    // After a pass: the serial-number generators move on past the numbers the
    // unit used and the RFID generators record the pair, stored in one
    // replacement. The error when that could not be stored; the generators then
    // stay as they were, and the unit must not pass.
    std::optional<std::string> storePass(const Generators& g, const UnitNumbers& n);
    // After a failure: the serial numbers the unit claimed are given back when no
    // unit claimed after it. What cannot be given back stays claimed, never used.
    void giveBack(const UnitNumbers& n);

private:
    // The work of claim in the settings file's update; the refusal, when the
    // unit gets no numbers. sequenceSaid: what the log tells of the random
    // sequence once the claim is stored.
    std::optional<std::string> take(platform::IniFile& ini, const Generators& g, UnitNumbers& n,
                                    console::GeneratorKeyTexts::Written& written, QString& sequenceSaid) const;
    std::string notStored(const QString& reason) const;
    QString file() const;

    QString path_;
    QString blocked_;
    console::GeneratorKeyTexts texts_;
    QStringList repeatedKeysSaid_; // numbering keys in a second section, last said
};

} // namespace console_std
