/*
 * Tests a per-user store of string values addressed by backslash key paths and value names, kept
 * in a settings file. The fixture points the user-scope settings path at a temporary directory, so
 * each test starts with an empty store. The tests cover round trips, case-insensitive matching,
 * subkeys, refused paths and names, and values that are not strings.
 */
#include "platform/UserRegistry.h"

#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::UserRegistry;

namespace {

class UserRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The store is written under the temporary directory, where storeFile() expects it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    }
    // The last two parts of key become the directory and the file name.
    QString storeFile() const { return home.filePath("VIRELON/RF_BIND.conf"); }

    QTemporaryDir home;
    UserRegistry registry;
    const QString key = QStringLiteral("Software\\VIRELON\\RF_BIND");
};

TEST_F(UserRegistryTest, StringValuesRoundTripInTheUsersStore)
{
    EXPECT_EQ(registry.readString(key, "LngSection"), std::nullopt);
    EXPECT_FALSE(registry.deleteValue(key, "LngSection"));
    EXPECT_FALSE(QFile::exists(storeFile())); // reading and deleting create nothing

    ASSERT_TRUE(registry.writeString(key, "LngSection", "lkCht"));
    EXPECT_TRUE(QFile::exists(storeFile()));
    EXPECT_EQ(registry.readString(key, "LngSection"), "lkCht");
    // Key paths and value names match without regard to case, and a write under
    // another spelling replaces the value instead of adding one.
    EXPECT_EQ(registry.readString("software\\virelon\\rf_bind\\", "LNGSECTION"), "lkCht");
    ASSERT_TRUE(registry.writeString(key, "lngsection", "lkEng"));
    EXPECT_EQ(registry.readString(key, "LngSection"), "lkEng");
    // The file still holds one key under its first spelling, even after the write as "lngsection".
    EXPECT_EQ(QSettings(storeFile(), QSettings::IniFormat).allKeys(), QStringList({"LngSection"}));

    EXPECT_TRUE(registry.deleteValue(key, "LNGSECTION"));
    EXPECT_EQ(registry.readString(key, "LngSection"), std::nullopt);
}

TEST_F(UserRegistryTest, SubkeysAndPathsElsewhere)
{
    // Separators and a backslash in the value survive the round trip unchanged.
    ASSERT_TRUE(registry.writeString(key + "\\Sub", "Value", "text with ; and = and \\"));
    EXPECT_EQ(registry.readString(key + "\\sub", "value"), "text with ; and = and \\");
    EXPECT_EQ(registry.readString(key, "Value"), std::nullopt);
    EXPECT_EQ(registry.readString(key + "\\Other", "Value"), std::nullopt);

    // Writes are refused for paths outside key, and for value names that are empty or contain a
    // slash.
    EXPECT_FALSE(registry.writeString("Software\\Other", "Value", "x"));
    EXPECT_EQ(registry.readString("Software\\VIRELON", "Value"), std::nullopt);
    EXPECT_FALSE(registry.writeString(key, "a/b", "x"));
    EXPECT_FALSE(registry.writeString(key, "", "x"));
}

TEST_F(UserRegistryTest, ValueThatIsNoStringReadsAsMissing)
{
    QDir(home.path()).mkpath("VIRELON");
    QFile f(storeFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In this format an unquoted comma makes LngSection a string list, so it reads as missing,
    // while Plain stays a string.
    f.write("[General]\nLngSection=lkEng, lkCht\nPlain=lkChs\n");
    f.close();
    EXPECT_EQ(registry.readString(key, "LngSection"), std::nullopt);
    EXPECT_EQ(registry.readString(key, "Plain"), "lkChs");
}

} // namespace
