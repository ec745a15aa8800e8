/*
 * Reads a skin file from a file path or from bytes. The header holds a tag in its first 12 bytes,
 * a 32-bit header length at offset 12 and the offset of the first entry at 20. Entries form a
 * chain: each holds a 64-byte name, a kind byte, the data offset and size, and the offset of the
 * next entry, and a next of zero ends the chain. parseSkinFile sorts the pictures, integers,
 * Booleans and texts into lists. The reader's Get methods then look names up case-insensitively,
 * and each returns a default when the name is missing.
 */
#include "skin/TglzThemeFileReader.h"

#include "skin/SkinLog.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <cstring>
#include <map>

namespace skin {

SkinFileError::SkinFileError() : std::runtime_error("Invalid skin file for Glazkit!") {}

namespace {

// A skin file holds a few dozen small pictures; anything far larger is no skin file
// and is refused before it is read into memory.
constexpr qint64 kMaxSkinFileSize = 64 * 1024 * 1024;
// Entries may name overlapping blocks of the file any number of times, so a small file
// could ask for far more copies and decoded pictures than it holds bytes. What the
// lists hold in all (copied data, decoded pictures, texts) stays within this much.
constexpr std::uint64_t kMaxHeldBytes = kMaxSkinFileSize;

// Little-endian; the caller must make sure that at+3 lies inside b. E.g. bytes 01 02 00 00 give
// 0x0201 = 513.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Characters up to the first NUL, at most n of them, as the system's 8-bit text.
QString fixedText(std::span<const std::uint8_t> b, std::size_t at, std::size_t n)
{
    std::size_t len = 0;
    while (len < n && b[at + len] != 0)
        ++len;
    return QString::fromLatin1(reinterpret_cast<const char*>(b.data() + at), static_cast<qsizetype>(len));
}

bool tagMatches(std::span<const std::uint8_t> b)
{
    return b.size() >= 12 && fixedText(b, 0, 12) == QLatin1String(kSkinFileTag);
}

bool fits(std::span<const std::uint8_t> b, std::uint64_t offset, std::uint64_t size)
{
    // Checks offset first and compares against the remaining room, so offset+size can never wrap
    // around; e.g. with 100 bytes, offset 90 and size 20 fail because 20 > 10.
    return offset <= b.size() && size <= b.size() - offset;
}

bool fail(QString* error, const char* what)
{
    if (error)
        *error = QString::fromLatin1(what);
    return false;
}

SkinFileContents::Line makeLine(const QString& entryName)
{
    SkinFileContents::Line line;
    const qsizetype eq = entryName.indexOf(QLatin1Char('='));
    // A name containing '=' keeps only the part before it and is marked invalid, so the Get
    // methods return their defaults; e.g. "Width=3" gives the name "Width", and GetInt returns -1.
    line.name = eq < 0 ? entryName : entryName.left(eq);
    line.valid = eq < 0;
    return line;
}

QImage decodeBitmap(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // The format is fixed to BMP and content sniffing is off, so bytes in any other format fail to
    // decode instead of being read as another format.
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

template <typename List>
auto findFirst(const List& list, const QString& name) -> decltype(&list.front())
{
    // Returns the first match in file order; later entries with the same name, ignoring case, stay
    // hidden.
    for (const auto& e : list)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

} // namespace

bool parseSkinFile(std::span<const std::uint8_t> bytes, SkinFileContents& contents, QString* error)
{
    // Cleared first, so no result of an earlier parse remains.
    contents = {};
    if (bytes.size() < 16 || !tagMatches(bytes))
        return fail(error, "no skin file tag");
    if (readU32(bytes, 12) != kSkinHeaderSize || bytes.size() < kSkinHeaderSize)
        return fail(error, "header length is not 24");

    // entryAt is 64-bit so a 32-bit offset taken from the file can be checked without overflow.
    std::uint64_t entryAt = readU32(bytes, 20);
    QSet<std::uint64_t> visited;
    // A block named by several entries is copied and decoded once; the entries share it.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<QByteArray, QImage>> blocks;
    std::uint64_t held = 0;
    auto hold = [&held](std::uint64_t bytes) {
        held += bytes;
        return held <= kMaxHeldBytes;
    };
    for (;;) {
        if (!fits(bytes, entryAt, kSkinEntrySize))
            return fail(error, "entry outside the file");
        // Each entry offset may be visited only once, which ends any chain that points back into
        // itself.
        if (visited.contains(entryAt))
            return fail(error, "entry chain loops");
        visited.insert(entryAt);

        const std::size_t e = static_cast<std::size_t>(entryAt);
        const std::uint32_t next = readU32(bytes, e + 73);
        if (next == 0)
            break; // the closing entry carries no item
        const QString name = fixedText(bytes, e, 64);
        const std::uint8_t kind = bytes[e + 64];
        const std::uint64_t dataAt = readU32(bytes, e + 65);
        const std::uint64_t dataSize = readU32(bytes, e + 69);
        // Only kinds up to String, the ones handled below, need their data range checked; other
        // kinds are skipped without reading their data.
        if (kind <= static_cast<std::uint8_t>(SkinEntryKind::String) && !fits(bytes, dataAt, dataSize))
            return fail(error, "entry data outside the file");
        const auto* data = bytes.data() + dataAt;

        switch (static_cast<SkinEntryKind>(kind)) {
        case SkinEntryKind::Image: {
            if (dataSize == 0)
                return fail(error, "empty picture");
            // Entries that share the same offset and size share one copy and one decoded picture.
            // The raw bytes and the decoded size are both counted once, when the block is first
            // seen.
            auto [it, fresh] = blocks.try_emplace({dataAt, dataSize});
            auto& [blockData, picture] = it->second;
            if (fresh) {
                if (!hold(dataSize))
                    return fail(error, "pictures too large in all");
                blockData = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(dataSize));
                picture = decodeBitmap(blockData);
                if (!picture.isNull() && !hold(static_cast<std::uint64_t>(picture.sizeInBytes())))
                    return fail(error, "pictures too large in all");
            }
            // A shared block that failed to decode fails for every entry that names it.
            if (picture.isNull())
                return fail(error, "picture cannot be decoded");
            SkinFileContents::Image img;
            img.name = name;
            img.data = blockData;
            img.picture = picture;
            contents.images.push_back(std::move(img));
            break;
        }
        case SkinEntryKind::Integer: {
            if (dataSize != 4)
                return fail(error, "integer entry is not 4 bytes");
            auto line = makeLine(name);
            // The four bytes are read as a signed value, so 0xFFFFFFFF gives -1.
            line.number = static_cast<std::int32_t>(readU32(bytes, static_cast<std::size_t>(dataAt)));
            contents.ints.push_back(std::move(line));
            break;
        }
        case SkinEntryKind::Boolean: {
            if (dataSize != 1)
                return fail(error, "Boolean entry is not 1 byte");
            auto line = makeLine(name);
            line.number = data[0];
            contents.bools.push_back(std::move(line));
            break;
        }
        case SkinEntryKind::String: {
            // Counted at two bytes per character, since QString stores the Latin-1 text as 16-bit
            // units.
            if (!hold(2 * dataSize))
                return fail(error, "texts too large in all");
            auto line = makeLine(name);
            line.text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(dataSize));
            contents.strings.push_back(std::move(line));
            break;
        }
        default:
            // An unknown kind still follows its next link, so later entries are read.
            break; // unknown kinds are skipped
        }
        entryAt = next;
    }
    return true;
}

bool IsValidSkinFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    if (head.size() < 16)
        return false;
    // Checks only the tag; a file that passes can still fail to parse.
    return tagMatches({reinterpret_cast<const std::uint8_t*>(head.constData()), 16});
}

TglzThemeFileReader::TglzThemeFileReader(const QString& fileName)
{
    QFile file(fileName);
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSkinFileSize) {
        qCWarning(lcSkin) << "cannot read skin file" << fileName;
        throw SkinFileError();
    }
    const QByteArray bytes = file.readAll();
    QString error;
    if (!parseSkinFile({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())},
                       contents_, &error)) {
        qCWarning(lcSkin) << "invalid skin file" << fileName << error;
        throw SkinFileError();
    }
}

TglzThemeFileReader::TglzThemeFileReader(std::span<const std::uint8_t> bytes)
{
    QString error;
    // Bytes given directly have no file-size limit, but the limit on held bytes still applies
    // inside parseSkinFile.
    if (!parseSkinFile(bytes, contents_, &error)) {
        qCWarning(lcSkin) << "invalid skin file:" << error;
        throw SkinFileError();
    }
}

std::int32_t TglzThemeFileReader::GetInt(const QString& name) const
{
    const auto* line = findFirst(contents_.ints, name);
    // -1 stands for a missing or invalid entry, so a stored -1 cannot be told apart from it.
    return line && line->valid ? line->number : -1;
}

bool TglzThemeFileReader::GetBool(const QString& name) const
{
    const auto* line = findFirst(contents_.bools, name);
    return line && line->valid && line->number != 0;
}

QByteArray TglzThemeFileReader::GetStream(const QString& name) const
{
    const auto* img = findFirst(contents_.images, name);
    return img ? img->data : QByteArray();
}

const QImage* TglzThemeFileReader::GetImage(const QString& name) const
{
    const auto* img = findFirst(contents_.images, name);
    // The pointer points into the reader's own lists and stays valid only as long as the reader
    // lives.
    return img ? &img->picture : nullptr;
}

QString TglzThemeFileReader::GetString(const QString& name) const
{
    const auto* line = findFirst(contents_.strings, name);
    return line && line->valid ? line->text : QString();
}

} // namespace skin
