#include "platform/IniFile.h"

#include "platform/Log.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <optional>
#include <vector>

#include <fcntl.h>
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

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The file's contents split into lines. Every byte belongs to exactly one line,
// so splicing lines in or out keeps the rest of the file as it was.
struct Document {
    QByteArray bytes;
    std::vector<Line> lines;
    bool readable = true;

    static Document load(const QString& fileName);
    qsizetype sectionHeader(const QString& section) const; // line index or -1
    qsizetype sectionEnd(qsizetype header) const;          // line index past the section
    qsizetype key(qsizetype header, const QString& key) const;
    QString value(const Line& line) const;
    QByteArray lineBreak() const;
};

Line parseLine(const QByteArray& bytes, qsizetype begin, qsizetype contentEnd, qsizetype end)
{
    Line line;
    line.begin = begin;
    line.end = end;
    qsizetype p = begin;
    // A UTF-8 byte order mark in front of the first line is no part of it.
    if (begin == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        p = 3;
    while (p < contentEnd && isBlank(bytes[p]))
        ++p;
    if (p == contentEnd || bytes[p] == ';')
        return line;
    if (bytes[p] == '[') {
        const qsizetype close = bytes.lastIndexOf(']', contentEnd - 1);
        if (close > p) {
            line.kind = Line::Section;
            line.name = QString::fromUtf8(bytes.constData() + p + 1, close - p - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = bytes.indexOf('=', p);
    if (eq < 0 || eq >= contentEnd)
        return line;
    line.name = QString::fromUtf8(bytes.constData() + p, eq - p).trimmed();
    if (line.name.isEmpty())
        return line;
    line.kind = Line::Key;
    line.valueBegin = eq + 1;
    line.valueEnd = contentEnd;
    while (line.valueBegin < line.valueEnd && isBlank(bytes[line.valueBegin]))
        ++line.valueBegin;
    while (line.valueEnd > line.valueBegin && isBlank(bytes[line.valueEnd - 1]))
        --line.valueEnd;
    return line;
}

Document Document::load(const QString& fileName)
{
    Document doc;
    QFile file(fileName);
    if (!file.exists())
        return doc;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "cannot read" << fileName << file.errorString();
        doc.readable = false;
        return doc;
    }
    doc.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcPlatform) << "cannot read" << fileName << file.errorString();
        doc.readable = false;
    }
    const qsizetype size = doc.bytes.size();
    qsizetype begin = 0;
    while (begin < size) {
        qsizetype nl = doc.bytes.indexOf('\n', begin);
        const qsizetype end = nl < 0 ? size : nl + 1;
        qsizetype contentEnd = nl < 0 ? size : nl;
        if (contentEnd > begin && doc.bytes[contentEnd - 1] == '\r')
            --contentEnd;
        doc.lines.push_back(parseLine(doc.bytes, begin, contentEnd, end));
        begin = end;
    }
    return doc;
}

qsizetype Document::sectionHeader(const QString& section) const
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && lines[i].name.compare(section, Qt::CaseInsensitive) == 0)
            return static_cast<qsizetype>(i);
    return -1;
}

qsizetype Document::sectionEnd(qsizetype header) const
{
    auto i = static_cast<std::size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != Line::Section)
        ++i;
    return static_cast<qsizetype>(i);
}

qsizetype Document::key(qsizetype header, const QString& key) const
{
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        if (line.kind == Line::Key && line.name.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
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
    return QString::fromUtf8(bytes.constData() + b, e - b);
}

// New lines follow the file's own line breaks; a new file gets CR LF, as the
// settings files of this tool have always had.
QByteArray Document::lineBreak() const
{
    const qsizetype nl = bytes.indexOf('\n');
    if (nl < 0)
        return "\r\n";
    return nl > 0 && bytes[nl - 1] == '\r' ? "\r\n" : "\n";
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// Writes data to a new file beside the target, makes it durable and renames it
// over the target, so that the target is at every moment the old or the new file.
bool saveAtomically(const QString& fileName, const QByteArray& data)
{
    QFileInfo info(fileName);
    // A settings file that is a link stays one: its target is replaced.
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray dir = QFile::encodeName(info.absolutePath());

    static std::atomic<unsigned> counter{0};
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + "/." + QFile::encodeName(info.fileName()) + '.' + QByteArray::number(::getpid()) + '.' +
               QByteArray::number(counter++) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        qCWarning(lcPlatform) << "cannot create a file in" << dir << std::strerror(errno);
        return false;
    }
    struct stat old {};
    bool ok = writeAll(fd, data);
    if (ok && ::stat(target.constData(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        qCWarning(lcPlatform) << "cannot save" << target << std::strerror(errno);
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself is durable only once the folder is.
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool hasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

bool storableName(const QString& section, const QString& key)
{
    const QString k = key.trimmed();
    return !section.trimmed().isEmpty() && !hasLineBreak(section) && !k.isEmpty() && !hasLineBreak(k) &&
           !k.contains(u'=') && !k.startsWith(u'[') && !k.startsWith(u';');
}

// Integer text as the settings files hold it: an optional sign, then decimal
// digits, or hexadecimal ones after "0x" or "$" (up to 32 bits, wrapping into the
// negative range as the class library's conversion does).
std::optional<int> parseInteger(const QString& text)
{
    QStringView s(text);
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return std::nullopt;
    std::uint64_t v = 0;
    for (QChar c : s) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0)
            return std::nullopt;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 10 && v > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(v)
                                                          : static_cast<std::uint32_t>(v));
    return static_cast<int>(bits);
}

} // namespace

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Document doc = Document::load(fileName_);
    const qsizetype i = doc.key(doc.sectionHeader(section.trimmed()), key);
    return i < 0 ? defaultValue : doc.value(doc.lines[static_cast<std::size_t>(i)]);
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
        qCWarning(lcPlatform) << "cannot store" << section << key << "in" << fileName_;
        return false;
    }
    Document doc = Document::load(fileName_);
    if (!doc.readable)
        return false;
    const QByteArray utf8 = value.toUtf8();
    const QByteArray nl = doc.lineBreak();
    QByteArray& bytes = doc.bytes;
    const qsizetype header = doc.sectionHeader(section.trimmed());
    const qsizetype found = doc.key(header, key);
    if (found >= 0) {
        const Line& line = doc.lines[static_cast<std::size_t>(found)];
        if (bytes.mid(line.valueBegin, line.valueEnd - line.valueBegin) == utf8)
            return true;
        bytes.replace(line.valueBegin, line.valueEnd - line.valueBegin, utf8);
    } else {
        QByteArray insert = key.trimmed().toUtf8() + '=' + utf8 + nl;
        qsizetype at = bytes.size();
        if (header >= 0) {
            // After the section's last key, so blank lines and comments that set
            // off the next section stay in front of it.
            qsizetype last = header;
            for (qsizetype i = header + 1; i < doc.sectionEnd(header); ++i)
                if (doc.lines[static_cast<std::size_t>(i)].kind == Line::Key)
                    last = i;
            at = doc.lines[static_cast<std::size_t>(last)].end;
        } else {
            insert = '[' + section.trimmed().toUtf8() + ']' + nl + insert;
        }
        if (at > 0 && bytes[at - 1] != '\n')
            insert.prepend(nl);
        bytes.insert(at, insert);
    }
    return saveAtomically(fileName_, bytes);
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
    Document doc = Document::load(fileName_);
    if (!doc.readable)
        return false;
    const qsizetype i = doc.key(doc.sectionHeader(section.trimmed()), key);
    if (i < 0)
        return true;
    const Line& line = doc.lines[static_cast<std::size_t>(i)];
    doc.bytes.remove(line.begin, line.end - line.begin);
    return saveAtomically(fileName_, doc.bytes);
}

bool IniFile::eraseSection(const QString& section)
{
    Document doc = Document::load(fileName_);
    if (!doc.readable)
        return false;
    const qsizetype header = doc.sectionHeader(section.trimmed());
    if (header < 0)
        return true;
    const qsizetype end = doc.sectionEnd(header);
    const qsizetype from = doc.lines[static_cast<std::size_t>(header)].begin;
    const qsizetype to = end < static_cast<qsizetype>(doc.lines.size())
                             ? doc.lines[static_cast<std::size_t>(end)].begin
                             : doc.bytes.size();
    doc.bytes.remove(from, to - from);
    return saveAtomically(fileName_, doc.bytes);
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
    const Document doc = Document::load(fileName_);
    QStringList entries;
    const qsizetype header = doc.sectionHeader(section.trimmed());
    if (header < 0)
        return entries;
    const qsizetype end = doc.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = doc.lines[static_cast<std::size_t>(i)];
        if (line.kind == Line::Key)
            entries.push_back(line.name + u'=' + doc.value(line));
    }
    return entries;
}

bool IniFile::sectionExists(const QString& section) const { return !readSection(section).isEmpty(); }

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return readSection(section).contains(key.trimmed(), Qt::CaseInsensitive);
}

} // namespace platform
