#include "platform/IniFile.h"

#include "platform/Log.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// One line of the file as byte offsets into it, and what it holds.
struct Line {
    enum Kind { Other, Section, Key };
    qsizetype begin = 0;      // first byte
    qsizetype end = 0;        // past the line break
    qsizetype valueBegin = 0; // Key: the value's bytes as read, blanks excluded
    qsizetype valueEnd = 0;
    Kind kind = Other;
    QString name;             // Section or Key, trimmed
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Names lose the blanks the line parser skips, and nothing else, so a name
// always reads back as the same kind of line it was written as.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

const char* findByte(const QByteArray& bytes, qsizetype from, qsizetype to, char c)
{
    return static_cast<const char*>(std::memchr(bytes.constData() + from, c, static_cast<std::size_t>(to - from)));
}

// Text of the file as it stands: a U+FEFF at the start of a name or value is
// part of it (QString::fromUtf8 would drop it as a byte order mark).
QString decodeUtf8(const char* data, qsizetype size)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(data, size));
}

// The text of errno, taken at once, before anything else can change it.
QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The file's contents split into lines. Every byte belongs to exactly one line,
// so splicing lines in or out keeps the rest of the file as it was.
struct Document {
    QByteArray bytes;
    std::vector<Line> lines;

    void parse() { lines = parseLines(0, bytes.size()); }
    std::vector<Line> parseLines(qsizetype from, qsizetype to) const;
    // Replaces lines [first, last) by the given bytes, which end at a line
    // boundary (or at the end of the file); later lines move along.
    void splice(qsizetype first, qsizetype last, const QByteArray& with);
    qsizetype sectionHeader(const QString& section) const; // line index or -1
    qsizetype sectionEnd(qsizetype header) const;          // line index past the section
    qsizetype key(qsizetype header, const QString& key) const;
    QString value(const Line& line) const;
    QByteArray lineBreak() const;
    const Line& line(qsizetype i) const { return lines[static_cast<std::size_t>(i)]; }
    qsizetype lineCount() const { return static_cast<qsizetype>(lines.size()); }
};

Line parseLine(const QByteArray& bytes, qsizetype begin, qsizetype contentEnd, qsizetype end)
{
    Line line;
    line.begin = begin;
    line.end = end;
    qsizetype p = begin;
    // A UTF-8 byte order mark in front of the first line is no part of it.
    if (begin == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        p = std::min<qsizetype>(3, contentEnd);
    while (p < contentEnd && isBlank(bytes[p]))
        ++p;
    if (p == contentEnd || bytes[p] == ';')
        return line;
    if (bytes[p] == '[') {
        qsizetype close = contentEnd - 1;
        while (close > p && bytes[close] != ']')
            --close;
        if (close > p) {
            line.kind = Line::Section;
            line.name = trimBlanks(decodeUtf8(bytes.constData() + p + 1, close - p - 1));
        }
        return line;
    }
    const char* eq = findByte(bytes, p, contentEnd, '=');
    if (!eq)
        return line;
    const qsizetype eqAt = eq - bytes.constData();
    line.name = trimBlanks(decodeUtf8(bytes.constData() + p, eqAt - p));
    if (line.name.isEmpty())
        return line;
    line.kind = Line::Key;
    line.valueBegin = eqAt + 1;
    line.valueEnd = contentEnd;
    while (line.valueBegin < line.valueEnd && isBlank(bytes[line.valueBegin]))
        ++line.valueBegin;
    while (line.valueEnd > line.valueBegin && isBlank(bytes[line.valueEnd - 1]))
        --line.valueEnd;
    return line;
}

// Lines end at LF, CR LF or a bare CR; each line is looked at once, so reading
// takes time in proportion to the file's size.
std::vector<Line> Document::parseLines(qsizetype from, qsizetype to) const
{
    std::vector<Line> out;
    const char* data = bytes.constData();
    qsizetype begin = from;
    while (begin < to) {
        qsizetype p = begin;
        while (p < to && data[p] != '\n' && data[p] != '\r')
            ++p;
        const qsizetype contentEnd = p;
        qsizetype end = p;
        if (end < to)
            end += (data[end] == '\r' && end + 1 < to && data[end + 1] == '\n') ? 2 : 1;
        out.push_back(parseLine(bytes, begin, contentEnd, end));
        begin = end;
    }
    return out;
}

void Document::splice(qsizetype first, qsizetype last, const QByteArray& with)
{
    const qsizetype from = first < lineCount() ? line(first).begin : bytes.size();
    const qsizetype to = last < lineCount() ? line(last).begin : bytes.size();
    bytes.replace(from, to - from, with);
    const qsizetype shift = with.size() - (to - from);
    std::vector<Line> fresh = parseLines(from, from + with.size());
    auto firstIt = lines.begin() + first;
    auto lastIt = lines.begin() + last;
    for (auto it = lastIt; it != lines.end(); ++it) {
        it->begin += shift;
        it->end += shift;
        it->valueBegin += shift;
        it->valueEnd += shift;
    }
    lastIt = lines.erase(firstIt, lastIt);
    lines.insert(lastIt, fresh.begin(), fresh.end());
}

qsizetype Document::sectionHeader(const QString& section) const
{
    const QString name = trimBlanks(section);
    for (qsizetype i = 0; i < lineCount(); ++i)
        if (line(i).kind == Line::Section && line(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype Document::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < lineCount() && line(i).kind != Line::Section)
        ++i;
    return i;
}

qsizetype Document::key(qsizetype header, const QString& key) const
{
    if (header < 0)
        return -1;
    const QString name = trimBlanks(key);
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (line(i).kind == Line::Key && line(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Document::value(const Line& line) const
{
    qsizetype b = line.valueBegin;
    qsizetype e = line.valueEnd;
    if (e - b >= 2 && (bytes[b] == '"' || bytes[b] == '\'') && bytes[e - 1] == bytes[b]) {
        ++b;
        --e;
    }
    return decodeUtf8(bytes.constData() + b, e - b);
}

// New lines follow the file's own line breaks: CR LF when any line has it, else
// LF, else a bare CR; a new file gets CR LF, as the settings files of this tool
// have always had.
QByteArray Document::lineBreak() const
{
    bool lf = false;
    bool cr = false;
    for (const Line& l : lines) {
        if (l.end == l.begin)
            continue;
        const char last = bytes[l.end - 1];
        if (last == '\n' && l.end - l.begin >= 2 && bytes[l.end - 2] == '\r')
            return "\r\n";
        lf = lf || last == '\n';
        cr = cr || last == '\r';
    }
    return lf ? "\n" : cr ? "\r" : "\r\n";
}

// The bytes that read back as value: blanks around it or a pair of quotes
// around it would be dropped by reading, so such a value is quoted.
QByteArray storedValue(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const bool blanksAround = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
                        && value.back() == value.front();
    return blanksAround || quoted ? '"' + utf8 + '"' : utf8;
}

bool readAllFrom(int fd, QByteArray& out, int& err)
{
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buf, n);
    }
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The file a save replaces: a settings file that is a link stays one, and its
// target is replaced.
QFileInfo targetOf(const QString& fileName)
{
    QFileInfo info(fileName);
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    return info;
}

int flockRetrying(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// The exclusive lock of one save, from reading the file to replacing it. An
// existing file is locked itself; a replacement is a new file, so the lock is
// good only while the name still leads to the locked one, else it is taken
// again. While the file does not exist its folder is locked instead.
class SaveLock {
public:
    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() { release(); }

    // Locks target and reads it into bytes; false with error set when either fails.
    bool acquire(const QByteArray& target, const QByteArray& dir, QByteArray& bytes, QString& error)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            release();
            fd_ = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd_ < 0) {
                const int err = errno;
                if (err != ENOENT) {
                    error = systemError(err);
                    return false;
                }
                fd_ = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (fd_ < 0 || flockRetrying(fd_) != 0) {
                    error = systemError(errno);
                    return false;
                }
                struct stat st {};
                if (::stat(target.constData(), &st) == 0)
                    continue; // created meanwhile: lock the file itself
                exists_ = false;
                bytes.clear();
                return true;
            }
            struct stat held {};
            struct stat named {};
            if (flockRetrying(fd_) != 0 || ::fstat(fd_, &held) != 0) {
                error = systemError(errno);
                return false;
            }
            if (::stat(target.constData(), &named) != 0 || named.st_dev != held.st_dev
                || named.st_ino != held.st_ino)
                continue; // replaced while we waited
            if (!S_ISREG(held.st_mode)) {
                error = systemError(S_ISDIR(held.st_mode) ? EISDIR : EINVAL);
                return false;
            }
            int err = 0;
            bytes.clear();
            if (!readAllFrom(fd_, bytes, err)) {
                error = systemError(err);
                return false;
            }
            exists_ = true;
            stat_ = held;
            return true;
        }
        error = QStringLiteral("the file keeps being replaced");
        return false;
    }

    void release()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing the last descriptor releases the flock
        fd_ = -1;
    }

    bool exists() const { return exists_; }
    const struct stat& fileStat() const { return stat_; }

private:
    int fd_ = -1;
    bool exists_ = false;
    struct stat stat_ {};
};

// The temporary files of saves of this file: ".<name>.<pid>.<n>.tmp".
QByteArray tempPrefix(const QFileInfo& target) { return "." + QFile::encodeName(target.fileName()) + '.'; }

// Removes the temporary files that saves of this file left when they were killed
// between creating and renaming them. Called under the save lock, so no save of
// this program is running; a file whose writer still runs is left alone.
void removeStaleTemporaries(const QFileInfo& target, const QByteArray& dir)
{
    const QByteArray prefix = tempPrefix(target);
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (!name.startsWith(prefix) || !name.endsWith(".tmp"))
            continue;
        const QList<QByteArray> parts = name.mid(prefix.size()).split('.');
        bool ok = false;
        const long pid = parts.size() == 3 ? parts[0].toLong(&ok) : 0;
        if (!ok || pid <= 0)
            continue;
        if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0)
            qCInfo(lcPlatform) << "removed" << name << "left by an interrupted save in" << dir;
    }
    ::closedir(d);
}

IniFile::SaveProbe& saveProbe()
{
    static IniFile::SaveProbe probe;
    return probe;
}

// What the test seam says of a save step: 0 to go on, else the errno to fail with.
int probeSave(IniFile::SaveStep step, const QFileInfo& info)
{
    const IniFile::SaveProbe& probe = saveProbe();
    return probe ? probe(step, info.absoluteFilePath()) : 0;
}

// Writes data to a new file beside the target, gives it the target's owner,
// group and mode, makes it durable and renames it over the target, so that the
// target is at every moment the old or the new file. Answers the error, or an
// empty text.
QString replaceFile(const QFileInfo& info, const QByteArray& data, const struct stat* old)
{
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    if (old) {
        // A read-only file stays as it is, also for a writer that could replace it.
        if ((old->st_mode & 0222) == 0 || ::access(target.constData(), W_OK) != 0)
            return QStringLiteral("the file is read-only");
    }
    static std::atomic<unsigned> counter{0};
    QByteArray temp;
    int fd = -1;
    int err = 0;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + '/' + tempPrefix(info) + QByteArray::number(::getpid()) + '.' + QByteArray::number(counter++)
               + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        err = errno;
        if (fd < 0 && err != EEXIST)
            break;
    }
    if (fd < 0)
        return QStringLiteral("cannot create a file in %1: %2").arg(QFile::decodeName(dir), systemError(err));
    QString failure;
    auto step = [&](bool ok, const char* what) {
        if (!ok && failure.isEmpty())
            failure = QStringLiteral("%1: %2").arg(QLatin1String(what), systemError(errno));
        return ok;
    };
    const int injected = probeSave(IniFile::SaveStep::Write, info);
    if (injected != 0)
        errno = injected;
    bool ok = step(injected == 0 && writeAll(fd, data), "cannot write");
    if (ok && old) {
        // Owner and group first: changing them may clear set-ID bits of the mode.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
            ok = step(::fchown(fd, old->st_uid, old->st_gid) == 0, "cannot keep the file's owner and group");
        ok = ok && step(::fchmod(fd, old->st_mode & 07777) == 0, "cannot keep the file's mode");
    }
    ok = ok && step(::fsync(fd) == 0, "cannot write");
    ok = step(::close(fd) == 0, "cannot write") && ok;
    if (ok) {
        if (const int err = probeSave(IniFile::SaveStep::Replace, info)) {
            errno = err;
            ok = step(false, "cannot replace the file");
        }
    }
    ok = ok && step(::rename(temp.constData(), target.constData()) == 0, "cannot replace the file");
    if (!ok) {
        ::unlink(temp.constData());
        return failure;
    }
    // The rename itself is durable only once the folder is.
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

bool hasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

bool storableName(const QString& section, const QString& key)
{
    const QString k = trimBlanks(key);
    const QString s = trimBlanks(section);
    return !s.isEmpty() && !hasLineBreak(s) && !k.isEmpty() && !hasLineBreak(k)
           && !k.contains(u'=') && !k.startsWith(u'[') && !k.startsWith(u';');
}

// Integer text as the settings files hold it: an optional sign, then decimal
// digits, or hexadecimal ones after "0x" or "$" (up to the width of Int, wrapping
// into the negative range as the class library's conversion does).
template <class Int>
std::optional<Int> parseIntegerText(QStringView s)
{
    using Bits = std::make_unsigned_t<Int>;
    constexpr Bits topBit = Bits{1} << (std::numeric_limits<Bits>::digits - 1);
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    unsigned base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return std::nullopt;
    Bits v = 0;
    for (QChar c : s) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || v > (std::numeric_limits<Bits>::max() - static_cast<Bits>(digit)) / base)
            return std::nullopt;
        v = static_cast<Bits>(v * base + static_cast<Bits>(digit));
    }
    if (base == 10 && v > (negative ? topBit : topBit - 1))
        return std::nullopt;
    return static_cast<Int>(negative ? static_cast<Bits>(Bits{0} - v) : v);
}

std::optional<int> parseInteger(const QString& text) { return parseIntegerText<int>(text); }

// Reads the file for a lookup; a file that does not exist reads as empty.
bool loadDocument(const QString& fileName, Document& doc, QString& error)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            return true;
        error = systemError(err);
        return false;
    }
    struct stat st {};
    int err = 0;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        err = errno;
    else if (!S_ISREG(st.st_mode)) {
        ok = false;
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    } else {
        ok = readAllFrom(fd, doc.bytes, err);
    }
    ::close(fd);
    if (!ok) {
        doc.bytes.clear();
        error = systemError(err);
        return false;
    }
    doc.parse();
    return true;
}

} // namespace

std::optional<qint64> parseInteger64(const QString& text) { return parseIntegerText<qint64>(text); }

struct IniFile::Snapshot {
    Document doc;
};

struct IniFile::Update {
    QFileInfo target;
    SaveLock lock;
    Document doc;
    bool changed = false;
};

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

void IniFile::setSaveProbe(SaveProbe probe) { saveProbe() = std::move(probe); }

IniFile::Access IniFile::beginRead()
{
    auto snapshot = std::make_unique<Snapshot>();
    const QByteArray path = QFile::encodeName(fileName_);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 && errno == ENOENT) {
        snapshot_ = std::move(snapshot);
        return Access::Missing;
    }
    const bool read = loadDocument(fileName_, snapshot->doc, error_);
    snapshot_ = std::move(snapshot);
    return read ? Access::Readable : Access::Unreadable;
}

void IniFile::endRead() { snapshot_.reset(); }

// Runs read on the document of the update or the read in progress, or on the
// file read anew.
template <class Read>
auto IniFile::withDocument(Read&& read) const
{
    if (update_)
        return read(update_->doc);
    if (snapshot_)
        return read(snapshot_->doc);
    Document loaded;
    if (!loadDocument(fileName_, loaded, error_))
        qCWarning(lcPlatform).noquote() << "cannot read" << fileName_ << error_;
    return read(loaded);
}

IniFile::Access IniFile::access() const
{
    const QByteArray path = QFile::encodeName(fileName_);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT)
            return Access::Missing;
        error_ = systemError(err);
        return Access::Unreadable;
    }
    Document doc;
    return loadDocument(fileName_, doc, error_) ? Access::Readable : Access::Unreadable;
}

bool IniFile::beginUpdate()
{
    if (update_)
        return true;
    auto u = std::make_unique<Update>();
    u->target = targetOf(fileName_);
    const QByteArray target = QFile::encodeName(u->target.absoluteFilePath());
    const QByteArray dir = QFile::encodeName(u->target.absolutePath());
    QString error;
    if (!u->lock.acquire(target, dir, u->doc.bytes, error)) {
        error_ = QStringLiteral("cannot read %1: %2").arg(fileName_, error);
        qCWarning(lcPlatform).noquote() << error_;
        return false;
    }
    u->doc.parse();
    removeStaleTemporaries(u->target, dir);
    update_ = std::move(u);
    return true;
}

bool IniFile::endUpdate()
{
    if (!update_)
        return true;
    const std::unique_ptr<Update> u = std::move(update_);
    if (!u->changed)
        return true;
    const QString failure = replaceFile(u->target, u->doc.bytes, u->lock.exists() ? &u->lock.fileStat() : nullptr);
    if (!failure.isEmpty()) {
        error_ = QStringLiteral("cannot save %1: %2").arg(fileName_, failure);
        qCWarning(lcPlatform).noquote() << error_;
        return false;
    }
    return true;
}

void IniFile::cancelUpdate() { update_.reset(); }

template <class Change>
bool IniFile::change(Change&& apply)
{
    const bool own = !update_;
    if (own && !beginUpdate())
        return false;
    if (apply(update_->doc))
        update_->changed = true;
    return own ? endUpdate() : true;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return withDocument([&](const Document& doc) {
        const qsizetype i = doc.key(doc.sectionHeader(section), key);
        return i < 0 ? defaultValue : doc.value(doc.line(i));
    });
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    return parseInteger(readString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (!storableName(section, key) || hasLineBreak(value)) {
        error_ = QStringLiteral("cannot store %1 / %2 in %3").arg(section, key, fileName_);
        qCWarning(lcPlatform).noquote() << error_;
        return false;
    }
    return change([&](Document& doc) {
        const QByteArray stored = storedValue(value);
        const QByteArray nl = doc.lineBreak();
        const qsizetype header = doc.sectionHeader(section);
        const qsizetype found = doc.key(header, key);
        if (found >= 0) {
            const Line& line = doc.line(found);
            // Unchanged values keep their bytes, also those that are no UTF-8.
            if (doc.value(line) == value)
                return false;
            const QByteArray& b = doc.bytes;
            doc.splice(found, found + 1,
                       b.mid(line.begin, line.valueBegin - line.begin) + stored
                           + b.mid(line.valueEnd, line.end - line.valueEnd));
            return true;
        }
        QByteArray insert = trimBlanks(key).toUtf8() + '=' + stored + nl;
        qsizetype at = doc.lineCount();
        if (header >= 0) {
            // After the section's last key, so blank lines and comments that set
            // off the next section stay in front of it.
            at = header;
            const qsizetype end = doc.sectionEnd(header);
            for (qsizetype i = header + 1; i < end; ++i)
                if (doc.line(i).kind == Line::Key)
                    at = i;
            at += 1;
        } else {
            insert = '[' + trimBlanks(section).toUtf8() + ']' + nl + insert;
        }
        // The line in front gets the file's line break first when it has none,
        // or a bare CR that other readers may not take for one.
        if (at > 0) {
            const Line& before = doc.line(at - 1);
            const char lastByte = before.end > before.begin ? doc.bytes[before.end - 1] : '\n';
            const bool bareCr = lastByte == '\r' && nl != "\r";
            if ((lastByte != '\n' && lastByte != '\r') || bareCr) {
                const qsizetype content = before.end - before.begin - (bareCr ? 1 : 0);
                doc.splice(at - 1, at, doc.bytes.mid(before.begin, content) + nl + insert);
                return true;
            }
        }
        doc.splice(at, at, insert);
        return true;
    });
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::eraseKey(const QString& section, const QString& key)
{
    if (!update_ && access() == Access::Missing)
        return true;
    return change([&](Document& doc) {
        const qsizetype header = doc.sectionHeader(section);
        bool erased = false;
        for (qsizetype i = doc.key(header, key); i >= 0; i = doc.key(header, key)) {
            doc.splice(i, i + 1, {});
            erased = true;
        }
        return erased;
    });
}

bool IniFile::eraseSection(const QString& section)
{
    if (!update_ && access() == Access::Missing)
        return true;
    return change([&](Document& doc) {
        const qsizetype header = doc.sectionHeader(section);
        if (header < 0)
            return false;
        doc.splice(header, doc.sectionEnd(header), {});
        return true;
    });
}

QStringList IniFile::readSections() const
{
    return withDocument([](const Document& doc) {
        QStringList names;
        for (const Line& line : doc.lines)
            if (line.kind == Line::Section && !names.contains(line.name, Qt::CaseInsensitive))
                names.push_back(line.name);
        return names;
    });
}

QStringList IniFile::readSection(const QString& section) const
{
    QStringList names;
    for (const QString& entry : readSectionValues(section))
        names.push_back(entry.section(u'=', 0, 0));
    return names;
}

QStringList IniFile::readSectionValues(const QString& section) const
{
    return withDocument([&](const Document& doc) {
        QStringList entries;
        const qsizetype header = doc.sectionHeader(section);
        if (header < 0)
            return entries;
        const qsizetype end = doc.sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (doc.line(i).kind == Line::Key)
                entries.push_back(doc.line(i).name + u'=' + doc.value(doc.line(i)));
        return entries;
    });
}

QStringList IniFile::readRepeatedSections(const QString& section) const
{
    return withDocument([&](const Document& doc) {
        QStringList names;
        const qsizetype first = doc.sectionHeader(section);
        if (first < 0)
            return names;
        const QString name = trimBlanks(section);
        bool repeated = false;
        for (qsizetype i = doc.sectionEnd(first); i < doc.lineCount(); ++i) {
            const Line& line = doc.line(i);
            if (line.kind == Line::Section)
                repeated = line.name.compare(name, Qt::CaseInsensitive) == 0;
            else if (repeated && line.kind == Line::Key)
                names.push_back(line.name);
        }
        return names;
    });
}

bool IniFile::sectionExists(const QString& section) const { return !readSection(section).isEmpty(); }

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return readSection(section).contains(trimBlanks(key), Qt::CaseInsensitive);
}

} // namespace platform
