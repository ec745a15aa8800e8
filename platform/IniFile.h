#pragma once
// Settings files with the rules of the Windows private-profile functions, which
// stored settings files were written by:
// - section and key names match without regard to case; of two sections or keys
//   with one name the first wins, the later one is never seen;
// - names and values are read with the blanks around them trimmed, and a value
//   enclosed in a pair of double or single quotes loses them;
// - values are stored as given, with no quoting or escaping, so text holding ';'
//   or '=' comes back unchanged;
// - integers are written as decimal text and read as decimal or, after "0x" or
//   "$", hexadecimal; text that is no number reads as the default; booleans are
//   written 1 and 0 and read as integer non-zero;
// - a write changes the one value in place and keeps every other byte of the file.
//
// Every call reads the file anew, and every change is saved at once through a
// temporary file in the same folder that replaces the old one, so a crash or a
// full disk never leaves half a file. A file that does not exist reads as empty;
// one that cannot be read, or is no INI file, reads as far as it makes sense and
// is never replaced by a write.

#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString& fileName() const { return fileName_; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Each returns false when the file could not be saved (it is then unchanged),
    // or when a name or value holds a line break, or a key is empty, starts with
    // '[' or ';' or holds '=': the file could not give those back.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    // Removing what is not there succeeds and leaves the file alone.
    bool eraseKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);

    // The key names of a section, in file order.
    QStringList readSection(const QString& section) const;
    // "name=value" for every key of a section, in file order.
    QStringList readSectionValues(const QString& section) const;
    // A section exists when it holds at least one key.
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

private:
    QString fileName_;
};

} // namespace platform
