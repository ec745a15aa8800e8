#pragma once
// Production serial-number generator: six bytes made of an optional date word, a
// fixed part and an incrementing part.
//
// The published properties are the whole state and are stored as component text in
// the settings file, in their declaration order; reading that text applies them
// through the setters below in the same order, so the declaration order matters.

#include "numbering/Build.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace numbering {

// One unit's serial number, built from one reading of the calendar, so the bytes
// written to the device and the text shown for it name the same day.
struct SerialNumber {
    std::array<std::uint8_t, 6> bytes{};
    QString text; // empty while serial numbers are off
};

} // namespace numbering

class TProdSN : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool IsSN READ IsSN WRITE SetIsSN)
    Q_PROPERTY(bool IsDate READ IsDate WRITE SetIsDate)
    Q_PROPERTY(int FixSNByteCount READ FixSNByteCount WRITE SetFixSNByteCount)
    Q_PROPERTY(qint64 FixSN READ FixSN WRITE SetFixSN)
    Q_PROPERTY(int IncSNByteCount READ IncSNByteCount WRITE SetIncSNByteCount)
    Q_PROPERTY(qint64 IncInitSN READ IncInitSN WRITE SetIncInitSN)
    Q_PROPERTY(qint64 IncPrevSN READ IncPrevSN WRITE SetIncPrevSN)
    Q_PROPERTY(qint64 IncCurrentSN READ IncCurrentSN WRITE SetIncCurrentSN)
    Q_PROPERTY(qint64 IncNextSN READ IncNextSN STORED false)
    Q_PROPERTY(bool IsFixAscii READ IsFixAscii WRITE SetIsFixAscii)
    // Text without byte counts leaves both at 0, which no count field gives back
    // (each one makes the other part take the rest), so such a generator is
    // stored without them and reads back as it was.
    Q_CLASSINFO("stored FixSNByteCount", "HoldsByteCounts")
    Q_CLASSINFO("stored IncSNByteCount", "HoldsByteCounts")

public:
    // Every field zero or false, both byte counts included: the state that reading
    // component text starts from.
    explicit TProdSN(QObject* parent = nullptr);
    // A new generator with the defaults of the given build.
    static std::unique_ptr<TProdSN> Create(numbering::Build build);

    bool IsSN() const { return isSN_; }
    void SetIsSN(bool on) { isSN_ = on; }
    bool IsDate() const { return isDate_; }
    // Moves two bytes between the date word and the fixed or incrementing part.
    void SetIsDate(bool on);
    int FixSNByteCount() const { return fixCount_; }
    // Out-of-range counts are ignored; otherwise the incrementing part takes the rest.
    void SetFixSNByteCount(int count);
    qint64 FixSN() const { return fixSN_; }
    void SetFixSN(qint64 value) { fixSN_ = value; }
    int IncSNByteCount() const { return incCount_; }
    // The mirror of SetFixSNByteCount.
    void SetIncSNByteCount(int count);
    qint64 IncInitSN() const { return incInitSN_; }
    // Starts numbering at value: the next number is value.
    void SetIncInitSN(qint64 value);
    qint64 IncPrevSN() const { return incPrevSN_; }
    void SetIncPrevSN(qint64 value) { incPrevSN_ = value; }
    qint64 IncCurrentSN() const { return incCurrentSN_; }
    // Records value as used: the next number is value + 1, or higher when a number
    // above it was counted already (the count never goes back, so stored text
    // reads back after the highest number its fields hold).
    void SetIncCurrentSN(qint64 value);
    // (IncPrevSN + 1) mod 256^IncSNByteCount; reading it changes nothing.
    qint64 IncNextSN() const;
    bool IsFixAscii() const { return isFixAscii_; }
    void SetIsFixAscii(bool on) { isFixAscii_ = on; }
    // Whether the byte counts share out the serial number's bytes; not where text
    // without them left both at 0.
    Q_INVOKABLE bool HoldsByteCounts() const { return fixCount_ + incCount_ == totalCount(); }

    // True when the incrementing part has no number left: the next one does not fit
    // its bytes, and counting on would start again at numbers already issued. The
    // caller refuses the unit then instead of writing IncNextSN.
    bool IncSNUsedUp() const;

    // Byte index (0..5) of the next serial number, most significant first, with the
    // given date word.
    int GetSNByte(int index, std::uint16_t dateWord) const;
    // The six bytes as twelve upper-case hex digits with "-" after the date word and
    // after the fixed part; empty unless IsSN.
    QString GetSNText(std::uint16_t dateWord) const;
    // The next serial number with today's date word, read once.
    numbering::SerialNumber TakeSN() const;
    // The fixed part as the panel edits it: characters with IsFixAscii, else hex.
    QString GetFixSNText() const;
    // Today's date as "yyyy.mm.dd"; empty unless IsDate.
    QString GetDateText() const;

private:
    int totalCount() const { return isDate_ ? 4 : 6; }

    bool isSN_ = false;
    bool isDate_ = false;
    int fixCount_ = 0;
    qint64 fixSN_ = 0;
    int incCount_ = 0;
    qint64 incInitSN_ = 0;
    qint64 incPrevSN_ = 0;
    qint64 incCurrentSN_ = 0;
    bool isFixAscii_ = false;
};
