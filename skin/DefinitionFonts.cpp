/*
 * Locates two font files and registers them with the application's font database, rewriting the
 * last one's data first. withSynthesizedBold finds the OS/2 and head tables through the table
 * directory, sets the weight class to 600, and clears the bold bits of fsSelection and macStyle.
 * It then recomputes both tables' checksums and the whole-file adjustment. registerDefinitionFonts
 * runs the registration once per process and reports whether every file registered; a face that
 * cannot be marked is registered unchanged.
 */
#include "skin/DefinitionFonts.h"

#include "skin/SkinLog.h"

#include <QFile>
#include <QFontDatabase>

#include <cstdint>
#include <optional>

namespace skin {

namespace {

// TrueType stores big-endian numbers.
std::uint32_t read32(const QByteArray& d, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    // Callers keep at + 4 within the data; findTable checks that each directory entry fits before
    // it reads from it.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint16_t read16(const QByteArray& d, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

// Writes v most significant byte first, so 0x01020304 becomes the bytes 01 02 03 04.
void write32(QByteArray& d, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

void write16(QByteArray& d, qsizetype at, std::uint16_t v)
{
    d[at] = static_cast<char>(v >> 8);
    d[at + 1] = static_cast<char>(v);
}

// The sum of the big-endian words of [at, at + length), the last one padded with zeros.
std::uint32_t checksum(const QByteArray& d, qsizetype at, qsizetype length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    std::uint32_t sum = 0;
    qsizetype i = 0;
    // Adds the whole four-byte words. With length 6, the loop adds bytes 0 to 3 and stops at i =
    // 4.
    for (; i + 4 <= length; i += 4)
        sum += std::uint32_t(p[i]) << 24 | std::uint32_t(p[i + 1]) << 16 | std::uint32_t(p[i + 2]) << 8 | p[i + 3];
    std::uint32_t last = 0;
    // Builds the tail word left-aligned: in that example bytes 4 and 5 land in the top two bytes
    // and the rest are zero.
    for (qsizetype k = 0; k < 4; ++k)
        last = last << 8 | (i + k < length ? p[i + k] : 0u);
    // The tail is added only when bytes remain, so an aligned length adds nothing more; the
    // unsigned sum wraps modulo 2^32.
    return i < length ? sum + last : sum;
}

struct TableRecord {
    qsizetype record; // where its entry of the table directory lies
    // Where the table's data starts in the file and how many bytes it has; findTable checks that
    // both lie inside the data.
    qsizetype offset;
    qsizetype length;
};

// Scans the directory after the 12-byte header, whose entry count sits at byte 4, reading 16 bytes
// per entry: tag, checksum, offset and length. Returns the first entry with the tag. Returns none
// when the data is too short, when an entry before the match runs past the end, or when the
// table's range does not fit.
std::optional<TableRecord> findTable(const QByteArray& d, const char (&tag)[5])
{
    if (d.size() < 12)
        return std::nullopt;
    const int count = read16(d, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > d.size())
            return std::nullopt;
        if (d.mid(record, 4) != QByteArray(tag, 4))
            continue;
        const qsizetype offset = read32(d, record + 8), length = read32(d, record + 12);
        // Compares the length with the space left after offset rather than with offset + length,
        // so no sum can overflow.
        if (offset > d.size() || length > d.size() - offset)
            return std::nullopt;
        return TableRecord{record, offset, length};
    }
    return std::nullopt;
}

constexpr qsizetype kWeightClass = 4;  // OS/2 usWeightClass
constexpr qsizetype kFsSelection = 62; // OS/2 fsSelection
constexpr std::uint16_t kFsSelectionBold = 1u << 5;
constexpr qsizetype kChecksumAdjustment = 8; // head
constexpr qsizetype kMacStyle = 44;          // head
constexpr std::uint16_t kMacStyleBold = 1u << 0;
constexpr std::uint16_t kSemiBold = 600;

} // namespace

QStringList definitionFontFiles()
{
    return {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"), QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
}

QByteArray withSynthesizedBold(const QByteArray& trueType)
{
    const auto os2 = findTable(trueType, "OS/2");
    const auto head = findTable(trueType, "head");
    // The last field written in each table must lie within that table's length, or the data is
    // refused with an empty array.
    if (!os2 || !head || os2->length < kFsSelection + 2 || head->length < kMacStyle + 2)
        return {};
    // Edits a copy, so the caller's array stays as it was read.
    QByteArray d = trueType;
    // Below bold and without a bold style bit: the engine makes the weight itself.
    write16(d, os2->offset + kWeightClass, kSemiBold);
    write16(d, os2->offset + kFsSelection,
            static_cast<std::uint16_t>(read16(d, os2->offset + kFsSelection) & ~kFsSelectionBold));
    write16(d, head->offset + kMacStyle, static_cast<std::uint16_t>(read16(d, head->offset + kMacStyle) & ~kMacStyleBold));
    // The adjustment is zeroed before the head checksum is taken, because that checksum must count
    // the field as zero.
    write32(d, head->offset + kChecksumAdjustment, 0);
    write32(d, os2->record + 4, checksum(d, os2->offset, os2->length));
    write32(d, head->record + 4, checksum(d, head->offset, head->length));
    // Written last, after both table checksums, because the whole-file sum it is derived from
    // includes them.
    write32(d, head->offset + kChecksumAdjustment, 0xB1B0AFBAu - checksum(d, 0, d.size()));
    return d;
}

namespace {

// The bold face marked for a synthesized weight; as it is when it cannot be marked.
int registerBoldFace(const QString& file)
{
    QFile font(file);
    // -1 when the file cannot be opened; the caller reports that as the font being unavailable.
    if (!font.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray marked = withSynthesizedBold(font.readAll());
    if (!marked.isEmpty())
        return QFontDatabase::addApplicationFontFromData(marked);
    qCWarning(lcSkin) << "font" << file << "has no style tables to mark; bold text may draw regular";
    return QFontDatabase::addApplicationFont(file);
}

} // namespace

bool registerDefinitionFonts()
{
    // Once per application: a second registration would list the family twice.
    static const bool registered = [] {
        const QStringList files = definitionFontFiles();
        bool all = true;
        for (const QString& file : files) {
            // Only the last listed file, the bold face, goes through marking; the others are
            // registered as they are.
            const int id = file == files.last() ? registerBoldFace(file) : QFontDatabase::addApplicationFont(file);
            // A negative id means the database refused the font or the file could not be read. One
            // failure makes the result false, but the remaining files still register.
            if (id < 0) {
                qCWarning(lcSkin) << "font" << file << "not available; Tahoma is substituted";
                all = false;
            }
        }
        return all;
    }();
    // Later calls return the first outcome without touching the font database again.
    return registered;
}

} // namespace skin
