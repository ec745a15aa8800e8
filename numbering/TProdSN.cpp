#include "numbering/TProdSN.h"

#include "numbering/Calendar.h"

#include <algorithm>
#include <limits>

namespace {

// Counts wrap like the 64-bit integers of the stored form, never into undefined behaviour.
qint64 plus(qint64 value, std::int64_t delta)
{
    return static_cast<qint64>(static_cast<std::uint64_t>(value) + static_cast<std::uint64_t>(delta));
}

// 256^count for the at most six bytes of a part.
qint64 rangeOf(int count)
{
    return qint64{1} << (8 * count);
}

// Byte k (bits 8k..8k+7) of value.
std::uint8_t byteOf(qint64 value, int k)
{
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * k));
}

QString hexByte(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TProdSN::TProdSN(QObject* parent)
    : QObject(parent)
{
}

std::unique_ptr<TProdSN> TProdSN::Create(numbering::Build build)
{
    const bool bind = build == numbering::Build::Bind;
    auto sn = std::make_unique<TProdSN>();
    // Through the setters and in this order: on the zeroed object, switching the date
    // on moves no bytes, and the two counts then settle the split.
    sn->SetIsSN(bind);
    sn->SetIsDate(true);
    sn->SetFixSNByteCount(bind ? 0 : 2);
    sn->SetIncSNByteCount(bind ? 4 : 2);
    sn->SetFixSN(0);
    sn->SetIsFixAscii(!bind);
    sn->SetIncInitSN(bind ? 1 : 0);
    return sn;
}

void TProdSN::SetIsDate(bool on)
{
    if (on == isDate_)
        return;
    isDate_ = on;
    if (on) {
        if (fixCount_ >= 2)
            SetFixSNByteCount(fixCount_ - 2);
        else
            SetIncSNByteCount(incCount_ - 2);
    } else {
        SetFixSNByteCount(fixCount_ + 2);
    }
}

void TProdSN::SetFixSNByteCount(int count)
{
    if (count < 0 || count > totalCount())
        return;
    fixCount_ = count;
    incCount_ = totalCount() - count;
}

void TProdSN::SetIncSNByteCount(int count)
{
    if (count < 0 || count > totalCount())
        return;
    incCount_ = count;
    fixCount_ = totalCount() - count;
}

void TProdSN::SetIncInitSN(qint64 value)
{
    incInitSN_ = value;
    // The smallest 64-bit start has no number below it: its count stays below 0
    // rather than wrapping to the top.
    incPrevSN_ = value == std::numeric_limits<qint64>::min() ? value : value - 1;
    // A new start means no number has been used since it. Keeping the old current
    // number would put the count back there when the stored text is read again
    // (it is applied after IncPrevSN), handing out numbers the new start skipped.
    incCurrentSN_ = 0;
}

void TProdSN::SetIncCurrentSN(qint64 value)
{
    incCurrentSN_ = value;
    incPrevSN_ = std::max(incPrevSN_, value);
}

qint64 TProdSN::IncNextSN() const
{
    // The remainder keeps the sign of the dividend, as the stored numbers always did.
    return plus(incPrevSN_, 1) % rangeOf(incCount_);
}

bool TProdSN::IncSNUsedUp() const
{
    if (incCount_ <= 0)
        return false;
    return incPrevSN_ >= rangeOf(incCount_) - 1 || incPrevSN_ < -1;
}

int TProdSN::GetSNByte(int index, std::uint16_t dateWord) const
{
    if (index < 0 || index > 5)
        return 0;
    // The number laid out most significant first: date word, fixed part, incrementing
    // part. Without the date its two bytes are passed over.
    int at = isDate_ ? index : index + 2;
    if (at < 2)
        return at == 0 ? dateWord >> 8 : dateWord & 0xFF;
    at -= 2;
    if (at < fixCount_)
        return byteOf(fixSN_, fixCount_ - 1 - at);
    at -= fixCount_;
    if (at < incCount_)
        return byteOf(IncNextSN(), incCount_ - 1 - at);
    return 0;
}

QString TProdSN::GetSNText(std::uint16_t dateWord) const
{
    if (!isSN_)
        return {};
    const int d = isDate_ ? 2 : 0;
    QString text;
    for (int index = 0; index <= 5; ++index) {
        text += hexByte(GetSNByte(index, dateWord));
        if (index != 0 && index != 5 && (index == d - 1 || index == d + fixCount_ - 1))
            text += QLatin1Char('-');
    }
    return text;
}

numbering::SerialNumber TProdSN::TakeSN() const
{
    const std::uint16_t dateWord = numbering::SerialDateWord(numbering::today());
    numbering::SerialNumber sn;
    for (int index = 0; index <= 5; ++index)
        sn.bytes[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(GetSNByte(index, dateWord));
    sn.text = GetSNText(dateWord);
    return sn;
}

QString TProdSN::GetFixSNText() const
{
    if (fixCount_ <= 0)
        return {};
    if (isFixAscii_) {
        QString text;
        for (int k = fixCount_ - 1; k >= 0; --k)
            text += QChar(byteOf(fixSN_, k));
        return text;
    }
    return QStringLiteral("%1")
        .arg(static_cast<quint64>(fixSN_), 2 * fixCount_, 16, QLatin1Char('0'))
        .toUpper();
}

QString TProdSN::GetDateText() const
{
    if (!isDate_)
        return {};
    return numbering::today().toString(QStringLiteral("yyyy.MM.dd"));
}
