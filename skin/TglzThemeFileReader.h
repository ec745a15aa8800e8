#pragma once
// Reader of skin files: a tagged header and a chain of named entries holding
// pictures, integers, Booleans and strings.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace skin {

// The one exception of the library: a skin file that cannot be used.
class SkinFileError : public std::runtime_error {
public:
    SkinFileError();
};

inline constexpr char kSkinFileTag[] = "Glazkit_TB";
inline constexpr std::size_t kSkinHeaderSize = 24;
inline constexpr std::size_t kSkinEntrySize = 77;

// Entry kinds as stored in a file.
enum class SkinEntryKind : std::uint8_t { Image = 0, Integer = 1, Boolean = 2, String = 3 };

// What a skin file holds, in file order; lookups are case-insensitive and the first
// of equal names wins.
struct SkinFileContents {
    struct Image {
        QString name;
        QByteArray data;  // the bitmap file as stored
        QImage picture;   // decoded, 32-bit
    };
    // One "name=value" line of the integer, Boolean and string lists. A name that
    // itself holds '=' splits there, as such lines do, and its value is then unusable.
    struct Line {
        QString name;
        bool valid = true;
        std::int32_t number = 0;
        QString text;
    };
    QVector<Image> images;
    QVector<Line> ints;
    QVector<Line> bools;
    QVector<Line> strings;
};

// Parses a whole skin file held in memory. On any defect (wrong tag, header length
// other than 24, an entry or data block outside the file, an entry chain that comes
// back to an entry already read, an integer entry not 4 bytes or a Boolean entry not
// 1 byte long, an empty or undecodable picture, pictures and texts that together would
// take more memory than a skin file may hold) the answer is false and error says what
// was wrong; contents are then unspecified.
bool parseSkinFile(std::span<const std::uint8_t> bytes, SkinFileContents& contents, QString* error = nullptr);

// Whether the file exists, can be read, and its first 12 bytes up to the first NUL
// are the tag (at least 16 bytes must be readable).
bool IsValidSkinFile(const QString& path);

class TglzThemeFileReader {
public:
    // Loads and checks the whole file; throws SkinFileError when it cannot be used.
    explicit TglzThemeFileReader(const QString& fileName);
    // The same from bytes already in memory.
    explicit TglzThemeFileReader(std::span<const std::uint8_t> bytes);

    // The integer of that name; -1 when there is none or it is unusable.
    std::int32_t GetInt(const QString& name) const;
    // The Boolean of that name (any non-zero byte is true); false when there is none.
    bool GetBool(const QString& name) const;
    // The stored bitmap file of that name; empty when there is none.
    QByteArray GetStream(const QString& name) const;
    // The decoded picture of that name; nullptr when there is none.
    const QImage* GetImage(const QString& name) const;
    // The string of that name; empty when there is none.
    QString GetString(const QString& name) const;

    const SkinFileContents& contents() const { return contents_; }

private:
    SkinFileContents contents_;
};

} // namespace skin
