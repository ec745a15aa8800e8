/*
 * Exercises IniFile, a reader and editor of INI files, on files built in a temporary folder. Reads
 * match section and key names case-insensitively, use only the first section of a name and the
 * first line of a key, and trim blanks and one pair of matching quotes. Writes must change only
 * the lines they touch, keep the file's line breaks, and replace the file whole while keeping its
 * mode, owner and symlink. beginUpdate/endUpdate batch changes into one save, and
 * beginRead/endRead pin one reading of the file. Refused or failed writes leave the file byte for
 * byte as it was.
 */
#include "platform/IniFile.h"

#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <csignal>
#include <cstring>
#include <limits>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::IniFile;

namespace {

// Each test gets its own temporary folder; path, put and bytes all default to TX.ini inside it.
class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("TX.ini")) const { return dir.filePath(name); }

    // Writes the bytes exactly, with no line-break translation; a failed ASSERT returns only from
    // this helper, not from the calling test.
    void put(const QByteArray& bytes, const QString& name = QStringLiteral("TX.ini"))
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray bytes(const QString& name = QStringLiteral("TX.ini")) const
    {
        QFile f(path(name));
        // A missing or unopenable file reads as the marker "<missing>", so a comparison fails
        // visibly instead of matching an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

// A file as people and older tools leave it: CR LF, comments, blank lines, blanks
// around '=', a Big5 byte pair, a second [TX] whose keys are never seen, and no
// line break at the very end.
const QByteArray kTxIni =
    "; settings of the station\r\n"
    "[TX]\r\n"
    "MouseOnly = 1\r\n"
    "PName=USB 2.4G Wireless Desktop\r\n"
    "RXSNINFO=object TProdSN;  IsSN = True;end;\r\n"
    "Note=\xA4\xA4\r\n"
    "\r\n"
    "; the receivers\r\n"
    "[Device]\r\n"
    "0=1BCF0600\r\n"
    "\r\n"
    "[tx]\r\n"
    "Hidden=1\r\n"
    "MouseOnly=0";

TEST_F(IniFileTest, ChangesKeepEveryOtherByte)
{
    put(kTxIni);
    IniFile ini(path());
    QByteArray expected = kTxIni;

    struct Step {
        const char* what;
        std::function<bool()> change;
        QByteArray from, to;
    };
    // The steps build on each other. Step 1 finds "MouseOnly = 1" through "tx"/"mouseonly". Step 5
    // must first end the file's unterminated last line with CR LF. The erased [Device] takes the
    // 1=1 added in step 3 and the blank line after it. Step 7 finds VID=7119 from step 2 and
    // writes nothing.
    const Step steps[] = {
        {"change a value in place, blanks around it kept",
         [&] { return ini.writeInteger("tx", "mouseonly", 0); }, "MouseOnly = 1\r\n", "MouseOnly = 0\r\n"},
        {"add a key after the section's last key",
         [&] { return ini.writeString("TX", "VID", "7119"); }, "Note=\xA4\xA4\r\n", "Note=\xA4\xA4\r\nVID=7119\r\n"},
        {"add a key to a section at the end of the file",
         [&] { return ini.writeBool("Device", "1", true); }, "0=1BCF0600\r\n", "0=1BCF0600\r\n1=1\r\n"},
        {"erase a key", [&] { return ini.eraseKey("TX", "pname"); }, "PName=USB 2.4G Wireless Desktop\r\n", ""},
        {"add a section", [&] { return ini.writeString("Log", "On", "1"); }, "MouseOnly=0",
         "MouseOnly=0\r\n[Log]\r\nOn=1\r\n"},
        {"erase a section, its blank line and comment included", [&] { return ini.eraseSection("device"); },
         "[Device]\r\n0=1BCF0600\r\n1=1\r\n\r\n", ""},
        {"write the value it already has", [&] { return ini.writeString("TX", "VID", "7119"); }, "", ""},
        {"erase what is not there", [&] { return ini.eraseKey("Nowhere", "x") && ini.eraseSection("Nowhere"); },
         "", ""},
    };
    // After each change the expected bytes get the same edit: "from" must occur exactly once and
    // becomes "to"; an empty "from" means the file must not change at all.
    for (const Step& step : steps) {
        ASSERT_TRUE(step.change()) << step.what;
        if (!step.from.isEmpty()) {
            ASSERT_EQ(expected.count(step.from), 1) << step.what;
            expected.replace(step.from, step.to);
        }
        EXPECT_EQ(bytes(), expected) << step.what;
    }
    // The later [tx] section's MouseOnly=0 and Hidden=1 are never read: MouseOnly comes from the
    // first section's changed line, and Hidden falls back to the default.
    EXPECT_EQ(ini.readInteger("TX", "MouseOnly", 9), 0);
    EXPECT_EQ(ini.readString("tx", "Hidden", "none"), "none");
}

// A key written twice in its section reads as its first line; erased, it is
// gone, and no later line of it comes to be read in its place. A later section
// of the same name is never read, and stays as it is.
TEST_F(IniFileTest, ErasingAKeyWrittenTwiceLeavesNoneOfItsLines)
{
    put("[TX]\r\nVID=4660\r\nPID=0\r\nvid = 7119\r\n[tx]\r\nVID=1\r\n");
    IniFile ini(path());
    ASSERT_EQ(ini.readInteger("TX", "VID", -1), 4660);
    // The first section holds the key twice (VID and "vid = "); erasing removes both lines there,
    // while the later [tx]'s VID=1 stays in the file and still is not read.
    ASSERT_TRUE(ini.eraseKey("tx", "VID"));
    EXPECT_EQ(bytes(), "[TX]\r\nPID=0\r\n[tx]\r\nVID=1\r\n");
    EXPECT_EQ(ini.readInteger("TX", "VID", -1), -1);
}

TEST_F(IniFileTest, LookupsFollowThePrivateProfileRules)
{
    put("Before=sections\n"
        "[ Settings ]\n"
        "  Name  =  spaced value \t\n"
        "quoted=\"  kept inside  \"\n"
        "single='x'\n"
        "half=\"open\n"
        "Empty=\n"
        "; Commented=1\n"
        "NoEquals\n"
        "=nameless\n"
        "name=second\n"
        "Text=a=b;c=d\n"
        "[Empty]\n"
        "; nothing\n"
        "[SETTINGS]\n"
        "Later=1\n");
    // Lines before any section header, a commented line, a line with no '=' and a line with an
    // empty name belong to no key; keys of a later [SETTINGS] are not seen.
    const IniFile ini(path());
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"settings", "NAME", "spaced value"},
        {"Settings", " name ", "spaced value"}, // first match wins over "name=second"
        {"Settings", "quoted", "  kept inside  "},
        {"Settings", "single", "x"},
        {"Settings", "half", "\"open"},
        {"Settings", "Empty", ""},
        {"Settings", "Text", "a=b;c=d"},
        {"Settings", "Commented", "<default>"},
        {"Settings", "NoEquals", "<default>"},
        {"Settings", "Later", "<default>"}, // only the first [Settings] counts
        {"Settings", "Before", "<default>"},
        {"Missing", "Name", "<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), c.expected) << c.section << "/" << c.key;

    // Key names come in file order, with both Name and name listed, while NoEquals, the nameless
    // line and the comment are left out.
    EXPECT_EQ(ini.readSection("SETTINGS"),
              QStringList({"Name", "quoted", "single", "half", "Empty", "name", "Text"}));
    // Each entry is name=value, with the value trimmed as readString returns it.
    EXPECT_EQ(ini.readSectionValues("Settings").first(), "Name=spaced value");
    EXPECT_TRUE(ini.sectionExists("settings"));
    EXPECT_FALSE(ini.sectionExists("Empty")); // a section without keys does not exist
    EXPECT_FALSE(ini.sectionExists("Missing"));
    // A key with an empty value still exists, and the key name is matched case-insensitively.
    EXPECT_TRUE(ini.valueExists("Settings", "EMPTY"));
    EXPECT_FALSE(ini.valueExists("Settings", "Later"));
    // What the reads pass over, so that it can be said.
    EXPECT_EQ(ini.readRepeatedSections("settings"), QStringList({"Later"}));
    // For a section that appears once, or not at all, there is nothing passed over, so the list is
    // empty.
    EXPECT_EQ(ini.readRepeatedSections("Empty"), QStringList());
    EXPECT_EQ(ini.readRepeatedSections("Missing"), QStringList());
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},          {" 0x1F ", 31},       {"0XfF", 255},       {"$10", 16},
        {"-5", -5},          {"+7", 7},            {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},          {"0xFFFFFFFF", -1},  {"007", 7},
        {"2147483648", -99}, {"0x100000000", -99}, {"abc", -99},        {"", -99},
        {"12abc", -99},      {"1.5", -99},         {"0x", -99},         {"- 1", -99},
    };
    // Each row writes a fresh file with N set to the text, and -99 marks text that is refused as
    // an integer. Hex takes a 0x or $ prefix and wraps into 32 bits, so 0xFFFFFFFF reads as -1.
    // Decimal 2147483648 and hex 0x100000000 overflow and are refused, as are trailing junk,
    // fractions and a sign apart from its digits.
    for (const auto& c : cases) {
        put(QByteArray("[TX]\nN=") + c.text + "\n");
        EXPECT_EQ(IniFile(path()).readInteger("TX", "N", -99), c.expected) << c.text;
    }

    put("[TX]\nOne=1\nZero=0\nTwo=2\nWord=true\n");
    const IniFile ini(path());
    EXPECT_TRUE(ini.readBool("TX", "One", false));
    EXPECT_FALSE(ini.readBool("TX", "Zero", true));
    // readBool takes the integer and treats any nonzero value as true, so Two=2 reads true.
    EXPECT_TRUE(ini.readBool("TX", "Two", false));
    EXPECT_FALSE(ini.readBool("TX", "Word", false)); // no number: the default
    EXPECT_TRUE(ini.readBool("TX", "Missing", true));
}

// The 64-bit numbers of the numbering records take the same forms.
TEST_F(IniFileTest, SixtyFourBitIntegers)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    const struct {
        const char* text;
        std::optional<qint64> expected;
    } cases[] = {
        {"9223372036854775807", highest}, {"-9223372036854775808", lowest},      {"0x200", 512},
        {"$200", 512},                    {"4294967296", qint64{1} << 32},      {"0xFFFFFFFFFFFFFFFF", -1},
        {"0x8000000000000000", lowest},   {"9223372036854775808", std::nullopt}, {"-9223372036854775809", std::nullopt},
        {"0x10000000000000000", std::nullopt}, {"", std::nullopt},              {"12abc", std::nullopt},
        {"0x", std::nullopt},
    };
    // Unlike readInteger, parseInteger64 gives nullopt for refused text instead of a default. Hex
    // wraps into the signed range, so 0x8000000000000000 is the lowest value and
    // 0xFFFFFFFFFFFFFFFF is -1. One step past either decimal end is refused.
    for (const auto& c : cases)
        EXPECT_EQ(platform::parseInteger64(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    IniFile ini(path());
    EXPECT_EQ(ini.readString("TX", "PName", "dflt"), "dflt");
    EXPECT_EQ(ini.readInteger("TX", "BTY", 6), 6);
    EXPECT_TRUE(ini.readSection("TX").isEmpty());
    // Erasing from a file that is not there succeeds and does not create the file, as the next
    // check confirms.
    EXPECT_TRUE(ini.eraseKey("TX", "VID"));
    EXPECT_TRUE(ini.eraseSection("TX"));
    EXPECT_FALSE(QFile::exists(path()));

    // The first write creates the file with a [TX] header and CR LF breaks; a value with blanks,
    // '=' and semicolons is stored as it is.
    ASSERT_TRUE(ini.writeString("TX", "RXSNINFO", "object TProdSN;  IsSN = True;end;"));
    ASSERT_TRUE(ini.writeInteger("TX", "Delay", -3));
    EXPECT_EQ(bytes(), "[TX]\r\nRXSNINFO=object TProdSN;  IsSN = True;end;\r\nDelay=-3\r\n");
    EXPECT_EQ(ini.readString("TX", "RXSNINFO", ""), "object TProdSN;  IsSN = True;end;");
}

TEST_F(IniFileTest, FollowsTheFilesLineBreaks)
{
    put("[TX]\nA=1\n");
    IniFile ini(path());
    // A file that uses LF alone gets LF for the added line too, not CR LF.
    ASSERT_TRUE(ini.writeString("TX", "B", "2"));
    EXPECT_EQ(bytes(), "[TX]\nA=1\nB=2\n");
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAlone)
{
    put(kTxIni);
    IniFile ini(path());
    // Refused: values with line breaks, names with '=', blank names, names that look like a
    // section header or comment, an empty section name and a section name with a line break. None
    // of them may touch the file.
    EXPECT_FALSE(ini.writeString("TX", "PName", "two\r\nlines"));
    EXPECT_FALSE(ini.writeString("TX", "a=b", "1"));
    EXPECT_FALSE(ini.writeString("TX", " ", "1"));
    EXPECT_FALSE(ini.writeString("TX", "[X]", "1"));
    EXPECT_FALSE(ini.writeString("TX", ";x", "1"));
    EXPECT_FALSE(ini.writeString("", "Key", "1"));
    EXPECT_FALSE(ini.writeString("T\nX", "Key", "1"));
    EXPECT_EQ(bytes(), kTxIni);

    // A path that cannot be read as a file is never replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    IniFile folder(path("folder.ini"));
    EXPECT_EQ(folder.readString("TX", "A", "dflt"), "dflt");
    // Reads of a folder give defaults, while writes and erases fail; the check below confirms the
    // folder is still a folder.
    EXPECT_FALSE(folder.writeString("TX", "A", "1"));
    EXPECT_FALSE(folder.eraseSection("TX"));
    EXPECT_TRUE(QFileInfo(path("folder.ini")).isDir());
}

TEST_F(IniFileTest, MalformedFileReadsAsFarAsItCan)
{
    // The bytes hold a UTF-8 byte order mark, an unclosed header, NUL bytes, bytes that are not
    // UTF-8, a line of ']' and a nameless key. The length sizeof - 1 keeps the embedded NULs,
    // which building from a C string would cut off.
    static const char raw[] = "\xEF\xBB\xBF[TX]\nA=1\n[broken\n\0\0\xFF\xFE=\n]]]\n=\n[Other]\nB=\xFF\n";
    put(QByteArray(raw, sizeof raw - 1));
    const IniFile ini(path());
    EXPECT_EQ(ini.readInteger("TX", "A", 0), 1);
    EXPECT_EQ(ini.readString("Other", "B", "").size(), 1); // an undecodable byte, not a crash
}

TEST_F(IniFileTest, SaveReplacesTheFileWholeKeepingItsModeAndLink)
{
    put("[TX]\nA=1\n", "real.ini");
    ASSERT_EQ(::chmod(QFile::encodeName(path("real.ini")).constData(), 0640), 0);
    // TX.ini becomes a symlink to real.ini, which has mode 0640; the save must write the target
    // through the link and keep both the link and the mode.
    ASSERT_TRUE(QFile::link(path("real.ini"), path()));

    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("TX", "A", "2"));
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(bytes("real.ini"), "[TX]\nA=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path("real.ini")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Nothing but the file and its link is left behind.
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    // Hidden entries are listed too, so a temporary file left by the save would show up here.
    EXPECT_EQ(left, QStringList({"TX.ini", "real.ini"}));
}

// Uses lstat, so a symlink is described itself and not its target. A failed call is recorded as a
// test failure, but the zeroed struct is still returned.
struct stat statOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

TEST_F(IniFileTest, AnUpdateReplacesTheFileOnceAtItsEnd)
{
    put(kTxIni);
    IniFile ini(path());
    // The inode number shows whether the file was replaced: it must stay the same through the
    // update and change at endUpdate.
    const ino_t before = statOf(path()).st_ino;
    ASSERT_TRUE(ini.beginUpdate());
    ASSERT_TRUE(ini.writeInteger("TX", "MouseOnly", 0));
    ASSERT_TRUE(ini.writeString("TX", "VID", "7119"));
    ASSERT_TRUE(ini.eraseKey("TX", "PName"));
    ASSERT_TRUE(ini.writeString("New", "Key", "v"));
    // Reads in the update see its changes; the file is untouched until the end.
    EXPECT_EQ(ini.readInteger("TX", "VID", 0), 7119);
    EXPECT_EQ(ini.readString("TX", "PName", "gone"), "gone");
    EXPECT_EQ(bytes(), kTxIni);
    EXPECT_EQ(statOf(path()).st_ino, before);
    ASSERT_TRUE(ini.endUpdate());
    EXPECT_NE(statOf(path()).st_ino, before);
    // The erased PName is gone and VID follows the section's last key, read back through a fresh
    // IniFile from the bytes on disk.
    EXPECT_EQ(IniFile(path()).readSection("TX"), QStringList({"MouseOnly", "RXSNINFO", "Note", "VID"}));
    EXPECT_EQ(IniFile(path()).readString("New", "Key", ""), "v");

    // An update that changes nothing, or is cancelled, leaves the file alone.
    const QByteArray saved = bytes();
    const ino_t after = statOf(path()).st_ino;
    ASSERT_TRUE(ini.beginUpdate());
    // VID already holds 7119, so this endUpdate has nothing to save. The cancelled VID=1 below is
    // dropped, so the inode and bytes stay as saved.
    ASSERT_TRUE(ini.writeInteger("TX", "VID", 7119));
    ASSERT_TRUE(ini.endUpdate());
    ASSERT_TRUE(ini.beginUpdate());
    ASSERT_TRUE(ini.writeInteger("TX", "VID", 1));
    ini.cancelUpdate();
    EXPECT_EQ(bytes(), saved);
    EXPECT_EQ(statOf(path()).st_ino, after);
}

TEST_F(IniFileTest, ValuesReadBackAsWritten)
{
    put(kTxIni);
    IniFile ini(path());
    // Leading and trailing blanks, quotes of either kind, a byte order mark, an empty value and
    // "=;[x]" must all read back unchanged. A fresh IniFile checks the bytes on disk rather than a
    // copy in memory.
    const char* const values[] = {" leading", "trailing\t", "\"quoted\"", "'single'", "\"", "'", "a \"b\" c",
                                  "\xEF\xBB\xBF" "bom", "", "=;[x]"};
    for (const char* v : values) {
        ASSERT_TRUE(ini.writeString("TX", "V", QString::fromUtf8(v))) << v;
        EXPECT_EQ(IniFile(path()).readString("TX", "V", "<none>"), QString::fromUtf8(v)) << v;
    }
    // A U+FEFF in front of a value or name is part of it, not a byte order mark.
    put("\xEF\xBB\xBF[TX]\r\nV=\xEF\xBB\xBFUSB\r\n\xEF\xBB\xBF[K=1\r\n");
    // ini was built before this put, yet it sees the new content: outside beginRead each read goes
    // back to the file.
    EXPECT_EQ(ini.readString("TX", "V", ""), QChar(0xFEFF) + QStringLiteral("USB"));
    EXPECT_EQ(ini.readSection("TX"), QStringList({"V", QChar(0xFEFF) + QStringLiteral("[K")}));
    put(kTxIni);
    // A value that is no UTF-8 keeps its bytes when the same text is written back.
    const QByteArray before = bytes();
    ASSERT_TRUE(ini.writeString("TX", "Note", ini.readString("TX", "Note", "")));
    EXPECT_EQ(bytes(), before);
}

TEST_F(IniFileTest, BareCarriageReturnsEndLines)
{
    const struct {
        const char* what;
        QByteArray file, expected;
    } cases[] = {
        {"CR LF file whose last line ends in a bare CR", "[TX]\r\nA=1\r", "[TX]\r\nA=1\r\nB=2\r\n"},
        {"LF file whose last line ends in a bare CR", "[TX]\nA=1\r", "[TX]\nA=1\nB=2\n"},
        {"bare CR inside a CR LF file", "[TX]\r\nA=1\r[X]\r\n", "[TX]\r\nA=1\r\nB=2\r\n[X]\r\n"},
        {"a file of bare CRs keeps them", "[TX]\rA=1\r", "[TX]\rA=1\rB=2\r"},
        {"a bare CR first, CR LF later", "[TX]\rA=1\r\n", "[TX]\rA=1\r\nB=2\r\n"},
    };
    // In each case B goes in after A, and A=1's line break becomes the break used for the new
    // line. That break is CR LF or LF where the file has one, and a bare CR only where the file
    // has nothing else. Other lines keep their own breaks, as the "[TX]\r" of the last case shows.
    for (const auto& c : cases) {
        put(c.file);
        IniFile ini(path());
        EXPECT_EQ(ini.readString("TX", "A", ""), "1") << c.what;
        ASSERT_TRUE(ini.writeInteger("TX", "B", 2)) << c.what;
        EXPECT_EQ(bytes(), c.expected) << c.what;
        EXPECT_EQ(ini.readInteger("TX", "A", 0), 1) << c.what;
        EXPECT_EQ(ini.readInteger("TX", "B", 0), 2) << c.what;
    }
}

TEST_F(IniFileTest, UnreadableFileIsReportedAndNeverWrittenOver)
{
    // Root reads files without read permission, so the permission case can only fail as expected
    // for other users.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        std::function<void()> make;
        const char* cause;
        bool needsNonRoot;
    } cases[] = {
        {"a link to itself", [&] { ASSERT_TRUE(QFile::link(path(), path())); }, "Too many levels of symbolic links",
         false},
        {"a folder", [&] { ASSERT_TRUE(QDir(dir.path()).mkdir("TX.ini")); }, "Is a directory", false},
        {"a file without read permission",
         [&] {
             put("[TX]\nA=1\n");
             ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0200), 0);
         },
         "Permission denied", true},
    };
    for (const auto& c : cases) {
        if (c.needsNonRoot && root)
            continue; // root reads every file
        // Clears whatever the previous case left at TX.ini (a file, a link or an empty folder)
        // before making the next one.
        QFile::remove(path());
        QDir(dir.path()).rmdir("TX.ini");
        c.make();
        IniFile ini(path());
        EXPECT_EQ(ini.access(), IniFile::Access::Unreadable) << c.what;
        EXPECT_TRUE(ini.errorString().contains(c.cause)) << c.what << ": " << ini.errorString().toStdString();
        EXPECT_EQ(ini.readInteger("TX", "A", 7), 7) << c.what;
        EXPECT_FALSE(ini.writeInteger("TX", "A", 2)) << c.what;
        EXPECT_TRUE(ini.errorString().contains(c.cause)) << c.what << ": " << ini.errorString().toStdString();
        // beginUpdate is refused as well, so no batch of changes can start on a file that could
        // not be read.
        EXPECT_FALSE(ini.beginUpdate()) << c.what;
        // The mode is set back to 0600 so that bytes() can read the file. The chmod result is not
        // checked, because only the regular-file case has content to compare.
        const bool regular = S_ISREG(statOf(path()).st_mode);
        ::chmod(QFile::encodeName(path()).constData(), 0600);
        EXPECT_TRUE(!regular || bytes() == "[TX]\nA=1\n") << c.what;
    }
    // The other two access outcomes: no file at all, and a file that can be read.
    EXPECT_EQ(IniFile(path("none.ini")).access(), IniFile::Access::Missing);
    put("[TX]\n", "there.ini");
    EXPECT_EQ(IniFile(path("there.ini")).access(), IniFile::Access::Readable);
}

TEST_F(IniFileTest, ReplacedFileKeepsOwnerGroupAndModeAndReadOnlyIsRefused)
{
    put("[TX]\nA=1\n");
    const QByteArray file = QFile::encodeName(path());
    // Another user's file, as a run by root finds a station's file.
    const bool root = ::geteuid() == 0;
    // When run as root, the file is handed to another uid and gid, so the save must restore an
    // owner that is not its own; otherwise the test's own IDs are expected.
    const uid_t uid = root ? 65534 : ::geteuid();
    const gid_t gid = root ? 65534 : ::getegid();
    if (root) {
        ASSERT_EQ(::chown(file.constData(), uid, gid), 0);
    }
    ASSERT_EQ(::chmod(file.constData(), 0664), 0);
    IniFile ini(path());
    ASSERT_TRUE(ini.writeInteger("TX", "A", 2));
    struct stat st = statOf(path());
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, gid);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(bytes(), "[TX]\nA=2\n");

    // With mode 0444 the write is refused with a read-only message, though the writable folder
    // would let a new file replace the old one, and the content stays.
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);
    EXPECT_FALSE(ini.writeInteger("TX", "A", 3));
    EXPECT_TRUE(ini.errorString().contains("read-only")) << ini.errorString().toStdString();
    EXPECT_EQ(bytes(), "[TX]\nA=2\n");
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey)
{
    put("[TX]\r\nKeep=1\r\n");
    constexpr int kWriters = 4;
    constexpr int kKeys = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        // Four processes each add 25 distinct keys through their own IniFile, each write a
        // separate save, so any unguarded read-modify-write between them would drop keys.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child ends with _exit so that gtest's teardown and exit handlers do not run a second
        // time in the forked copy.
        if (pid == 0) {
            IniFile ini(path());
            bool ok = true;
            for (int k = 0; k < kKeys; ++k)
                ok = ini.writeInteger("TX", QStringLiteral("W%1K%2").arg(w).arg(k), k) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const IniFile ini(path());
    // 1 + 4 × 25 = 101 names: Keep plus every child's keys, each read back with its own value.
    EXPECT_EQ(ini.readSection("TX").size(), 1 + kWriters * kKeys);
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(ini.readInteger("TX", QStringLiteral("W%1K%2").arg(w).arg(k), -1), k);
}

TEST_F(IniFileTest, TemporariesOfAKilledSaveAreRemoved)
{
    put("[TX]\nA=1\n");
    // A process ID that is gone: a child that has ended and been reaped.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString stale = QStringLiteral(".TX.ini.%1.7.tmp").arg(gone);
    const QString running = QStringLiteral(".TX.ini.%1.0.tmp").arg(::getppid());
    const QString otherFile = QStringLiteral(".other.ini.%1.0.tmp").arg(gone);
    for (const QString& name : {stale, running, otherFile})
        put("half a save", name);
    ASSERT_TRUE(IniFile(path()).writeInteger("TX", "A", 2));
    EXPECT_FALSE(QFile::exists(path(stale)));
    EXPECT_TRUE(QFile::exists(path(running)));
    EXPECT_TRUE(QFile::exists(path(otherFile)));
}

TEST_F(IniFileTest, ReadingTakesTimeInProportionToTheFileSize)
{
    // 1.2 MB: many lines without '=' or ']', then one enormous line, then the key.
    QByteArray big = "[TX]\r\n";
    // About 600 KiB of lines that read as neither header nor key, then a 600 KiB value, so a
    // lookup that rescanned the rest of the file for each line would grow with the square of its
    // size.
    while (big.size() < 600 * 1024)
        big += "[no closing bracket and no equals sign on this line at all\r\n";
    big += "Huge=" + QByteArray(600 * 1024, 'x') + "\r\n";
    big += "Last=42\r\n";
    put(big);
    IniFile ini(path());
    // The 1500 ms bound covers one lookup, fifty writes batched in one update and reading back the
    // 600 KiB value.
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ini.readInteger("TX", "Last", 0), 42);
    ASSERT_TRUE(ini.beginUpdate());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(ini.writeInteger("TX", QStringLiteral("K%1").arg(i), i));
    ASSERT_TRUE(ini.endUpdate());
    EXPECT_EQ(ini.readString("TX", "Huge", "").size(), 600 * 1024);
    // The search to the end of the file for every line took seconds here.
    EXPECT_LT(t.elapsed(), 1500);
}

// Between beginRead and endRead the file is read once: reads see it as it was
// then, whatever happens to it meanwhile; a change works on the file as it is.
TEST_F(IniFileTest, OneReadServesEveryLookupUntilEndRead)
{
    put("[TX]\r\nA=1\r\nB=2\r\n");
    IniFile ini(path());
    ASSERT_EQ(ini.beginRead(), IniFile::Access::Readable);
    // A second IniFile changes A on disk while ini is inside its read, and only endRead lets ini
    // see the new value.
    ASSERT_TRUE(IniFile(path()).writeInteger("TX", "A", 7));
    EXPECT_EQ(ini.readInteger("TX", "A", 0), 1);
    EXPECT_EQ(ini.readSection("TX"), QStringList({"A", "B"}));
    ini.endRead();
    EXPECT_EQ(ini.readInteger("TX", "A", 0), 7);

    IniFile missing(path("none.ini"));
    // beginRead reports the same outcomes as access(): a missing file reads as defaults, and a
    // folder is Unreadable with a reason set.
    EXPECT_EQ(missing.beginRead(), IniFile::Access::Missing);
    EXPECT_EQ(missing.readString("TX", "A", "default"), "default");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    IniFile folder(path("folder.ini"));
    EXPECT_EQ(folder.beginRead(), IniFile::Access::Unreadable);
    EXPECT_FALSE(folder.errorString().isEmpty());
}

// The seam for a full disk: a save whose write fails leaves the file as it was
// and says why.
TEST_F(IniFileTest, AFailedWriteLeavesTheFileAndSaysWhy)
{
    put("[TX]\r\nA=1\r\n");
    // The probe is called at each step of a save with a path. A nonzero return is taken as that
    // step's errno, here ENOSPC at the write, as the errorString check below confirms.
    IniFile::setSaveProbe([](IniFile::SaveStep step, const QString&) {
        return step == IniFile::SaveStep::Write ? ENOSPC : 0;
    });
    IniFile ini(path());
    const bool saved = ini.writeInteger("TX", "A", 2);
    // Cleared right after the one save it is meant for, so later saves in this process run without
    // it.
    IniFile::setSaveProbe({});
    EXPECT_FALSE(saved);
    EXPECT_TRUE(ini.errorString().contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << ini.errorString().toStdString();
    EXPECT_EQ(bytes(), "[TX]\r\nA=1\r\n");
    // No .tmp file is left behind: the failed save removed its temporary as well.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
}

} // namespace
