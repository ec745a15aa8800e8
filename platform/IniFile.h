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
// - a write changes the one value in place and keeps every other byte of the file;
//   a value whose blanks or enclosing quotes reading would drop is written inside
//   a pair of double quotes, so it reads back as it was given;
// - lines end with LF, CR LF or a bare CR; new lines follow the file's own breaks.
//
// Every call reads the file anew (between beginRead and endRead, reads work on
// one copy read at beginRead), and every change is saved at once through a
// temporary file in the same folder that replaces the old one, so a crash or a
// full disk never leaves half a file. Between beginUpdate and endUpdate the file
// is read once, the changes are made to that copy, and endUpdate saves them in
// one replacement. A save holds an exclusive lock (flock on the file, or on its
// folder while the file does not exist yet) from reading to replacing, so two
// processes never lose each other's keys; it keeps the file's owner, group and
// mode, refuses a read-only file, and removes the temporary files that a killed
// save left behind. A file that does not exist reads as empty; one that exists
// but cannot be read (see access()) reads as empty and is never written over.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class IniFile {
public:
    explicit IniFile(QString fileName);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    const QString& fileName() const { return fileName_; }

    enum class Access { Missing, Readable, Unreadable };
    // Whether the file is there and can be read; Unreadable sets errorString().
    Access access() const;
    // Why the last read, save or refused change failed, as the system said it.
    QString errorString() const { return error_; }

    // Reads the file once under the lock; reads and changes then work on that
    // copy until endUpdate saves it (only when something changed) and releases
    // the lock. beginUpdate fails, and nothing can be changed, when the file
    // cannot be read or locked. cancelUpdate drops the changes.
    bool beginUpdate();
    bool endUpdate();
    void cancelUpdate();
    bool inUpdate() const { return update_ != nullptr; }

    // Reads the file once, without a lock: every read until endRead works on
    // that copy, so loading many keys costs one read and one parse of the file.
    // Answers as access() does; a file that cannot be read reads as empty.
    Access beginRead();
    void endRead();

    // A test seam for what the system seldom does on demand: called before a
    // save writes the new file and before it replaces the old one with it; an
    // errno it returns makes that step fail as if the system had said so (a full
    // disk: ENOSPC). It may also stop the program there, as a crash would.
    enum class SaveStep { Write, Replace };
    using SaveProbe = std::function<int(SaveStep step, const QString& fileName)>;
    static void setSaveProbe(SaveProbe probe);

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Each returns false when the file could not be saved (it is then unchanged),
    // or when a name or value holds a line break, or a key is empty, starts with
    // '[' or ';' or holds '=': the file could not give those back.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    // Removing what is not there succeeds and leaves the file alone. A key
    // written more than once in its section loses every line: a later one would
    // otherwise be read in place of the first.
    bool eraseKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);

    // The section names, in file order, each once (the first spelling).
    QStringList readSections() const;
    // The key names of a section, in file order.
    QStringList readSection(const QString& section) const;
    // "name=value" for every key of a section, in file order.
    QStringList readSectionValues(const QString& section) const;
    // The key names in the later sections of that name, in file order: a file
    // written by hand may repeat a section, and every read takes the first.
    QStringList readRepeatedSections(const QString& section) const;
    // A section exists when it holds at least one key.
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

private:
    struct Update;
    struct Snapshot;
    template <class Change> bool change(Change&& apply);
    template <class Read> auto withDocument(Read&& read) const;

    QString fileName_;
    std::unique_ptr<Update> update_;
    std::unique_ptr<Snapshot> snapshot_;
    mutable QString error_;
};

// A 64-bit integer in the forms the settings files hold integers in: decimal
// with an optional sign, or hexadecimal after "0x" or "$" (up to 16 digits,
// wrapping into the negative range as the 32-bit reading does); nothing for
// any other text, and for a decimal number beyond 64 bits.
std::optional<qint64> parseInteger64(const QString& text);

} // namespace platform
