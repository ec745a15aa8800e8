#include "platform/IniFile.h"

#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("TX.ini")) const { return dir.filePath(name); }

    void put(const QByteArray& bytes, const QString& name = QStringLiteral("TX.ini"))
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray bytes(const QString& name = QStringLiteral("TX.ini")) const
    {
        QFile f(path(name));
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
    for (const Step& step : steps) {
        ASSERT_TRUE(step.change()) << step.what;
        if (!step.from.isEmpty()) {
            ASSERT_EQ(expected.count(step.from), 1) << step.what;
            expected.replace(step.from, step.to);
        }
        EXPECT_EQ(bytes(), expected) << step.what;
    }
    EXPECT_EQ(ini.readInteger("TX", "MouseOnly", 9), 0);
    EXPECT_EQ(ini.readString("tx", "Hidden", "none"), "none");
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

    EXPECT_EQ(ini.readSection("SETTINGS"),
              QStringList({"Name", "quoted", "single", "half", "Empty", "name", "Text"}));
    EXPECT_EQ(ini.readSectionValues("Settings").first(), "Name=spaced value");
    EXPECT_TRUE(ini.sectionExists("settings"));
    EXPECT_FALSE(ini.sectionExists("Empty")); // a section without keys does not exist
    EXPECT_FALSE(ini.sectionExists("Missing"));
    EXPECT_TRUE(ini.valueExists("Settings", "EMPTY"));
    EXPECT_FALSE(ini.valueExists("Settings", "Later"));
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
    for (const auto& c : cases) {
        put(QByteArray("[TX]\nN=") + c.text + "\n");
        EXPECT_EQ(IniFile(path()).readInteger("TX", "N", -99), c.expected) << c.text;
    }

    put("[TX]\nOne=1\nZero=0\nTwo=2\nWord=true\n");
    const IniFile ini(path());
    EXPECT_TRUE(ini.readBool("TX", "One", false));
    EXPECT_FALSE(ini.readBool("TX", "Zero", true));
    EXPECT_TRUE(ini.readBool("TX", "Two", false));
    EXPECT_FALSE(ini.readBool("TX", "Word", false)); // no number: the default
    EXPECT_TRUE(ini.readBool("TX", "Missing", true));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    IniFile ini(path());
    EXPECT_EQ(ini.readString("TX", "PName", "dflt"), "dflt");
    EXPECT_EQ(ini.readInteger("TX", "BTY", 6), 6);
    EXPECT_TRUE(ini.readSection("TX").isEmpty());
    EXPECT_TRUE(ini.eraseKey("TX", "VID"));
    EXPECT_TRUE(ini.eraseSection("TX"));
    EXPECT_FALSE(QFile::exists(path()));

    ASSERT_TRUE(ini.writeString("TX", "RXSNINFO", "object TProdSN;  IsSN = True;end;"));
    ASSERT_TRUE(ini.writeInteger("TX", "Delay", -3));
    EXPECT_EQ(bytes(), "[TX]\r\nRXSNINFO=object TProdSN;  IsSN = True;end;\r\nDelay=-3\r\n");
    EXPECT_EQ(ini.readString("TX", "RXSNINFO", ""), "object TProdSN;  IsSN = True;end;");
}

TEST_F(IniFileTest, FollowsTheFilesLineBreaks)
{
    put("[TX]\nA=1\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("TX", "B", "2"));
    EXPECT_EQ(bytes(), "[TX]\nA=1\nB=2\n");
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAlone)
{
    put(kTxIni);
    IniFile ini(path());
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
    EXPECT_FALSE(folder.writeString("TX", "A", "1"));
    EXPECT_FALSE(folder.eraseSection("TX"));
    EXPECT_TRUE(QFileInfo(path("folder.ini")).isDir());
}

TEST_F(IniFileTest, MalformedFileReadsAsFarAsItCan)
{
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
    EXPECT_EQ(left, QStringList({"TX.ini", "real.ini"}));
}

} // namespace
