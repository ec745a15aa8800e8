/*
 * Tests how LoadUserLanguage, SaveUserLanguage and ClearUserLanguage read and write the user's
 * language through a UserRegistry whose files the fixture moves into a temporary folder.
 * LoadUserLanguage gets the registry, a code page and a chooser callback. The tests record whether
 * the chooser ran and which language it was opened on, then read the stored value straight from
 * the backing file. A recognised stored name is returned and left untouched; anything else opens
 * the chooser, and the chooser's answer is written back.
 */
#include "console/UserLanguage.h"
#include "platform/UserRegistry.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace console;

namespace {

const QString kKey = platform::UserRegistry::rootKey();

// The user registry in a folder of the test's own.
class UserLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Points user-scope native settings at the temporary folder, so the registry writes there
        // instead of the real user configuration.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    }
    void TearDown() override
    {
        // Restores the default location, XDG_CONFIG_HOME or else ~/.config, so later tests don't
        // write into the deleted temporary folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config"));
    }
    // Reads the backing file directly rather than through the registry, so the exact stored type
    // and letter case can be checked.
    QSettings store() const { return QSettings(home.filePath("VIRELON/RF_BIND.conf"), QSettings::IniFormat); }

    QTemporaryDir home;
    platform::UserRegistry registry;
};

TEST_F(UserLanguageTest, StoredValueOrChooser)
{
    // Example row {"CHS ", 1252, ...}: the trailing space makes the name unrecognised, so the
    // chooser opens on lkEng, the answer lkChs is returned, and "lkChs" is stored.
    const struct {
        std::optional<QString> stored; // nullopt: no value
        unsigned codePage;
        std::optional<TLanguateKind> chooserOpensOn; // nullopt: no chooser
        TLanguateKind answer;
        TLanguateKind language;
        QString storedAfter;
    } cases[] = {
        {"CHT", 1252, std::nullopt, lkEng, lkCht, "CHT"},
        {"lkchs", 950, std::nullopt, lkEng, lkChs, "lkchs"},
        {"LKENG", 936, std::nullopt, lkChs, lkEng, "LKENG"},
        {"eng", 950, std::nullopt, lkChs, lkEng, "eng"},
        {"lkCht", 1252, std::nullopt, lkEng, lkCht, "lkCht"},
        {"Chinese", 950, lkCht, lkCht, lkCht, "lkCht"},
        {"", 936, lkChs, lkChs, lkChs, "lkChs"},
        {"CHS ", 1252, lkEng, lkChs, lkChs, "lkChs"},
        {"lkEngX", 1252, lkEng, lkEng, lkEng, "lkEng"},
        {"xyz", 1252, lkEng, lkCht, lkCht, "lkCht"},
        {std::nullopt, 950, lkCht, lkEng, lkEng, "lkEng"},
        {std::nullopt, 936, lkChs, lkCht, lkCht, "lkCht"},
        {std::nullopt, 1252, lkEng, lkChs, lkChs, "lkChs"},
        {std::nullopt, 10002, lkCht, lkCht, lkCht, "lkCht"},
        {std::nullopt, 52936, lkChs, lkEng, lkEng, "lkEng"},
        {std::nullopt, 949, lkEng, lkEng, lkEng, "lkEng"},
    };
    for (const auto& c : cases) {
        const QString label = (c.stored ? *c.stored : QStringLiteral("<none>")) + " " + QString::number(c.codePage);
        // Clearing first keeps the rows independent; otherwise a value left by an earlier row
        // would be read.
        registry.deleteValue(kKey, kLanguageValueName);
        if (c.stored) {
            ASSERT_TRUE(registry.writeString(kKey, kLanguageValueName, *c.stored));
        }
        // Stays nullopt unless the chooser runs, so a single comparison checks both whether it ran
        // and what it preselected.
        std::optional<TLanguateKind> openedOn;
        const TLanguateKind language = LoadUserLanguage(registry, c.codePage, [&](TLanguateKind preselected) {
            openedOn = preselected;
            return c.answer;
        });
        EXPECT_EQ(openedOn, c.chooserOpensOn) << label.toStdString();
        EXPECT_EQ(language, c.language) << label.toStdString();
        // The exact letter case: only what the chooser settles is written.
        EXPECT_EQ(store().value(kLanguageValueName).toString(), c.storedAfter) << label.toStdString();
    }
}

TEST_F(UserLanguageTest, AValueOfAnotherTypeIsSettledByTheChooser)
{
    // A list is stored instead of a string; the callback returns the preselection, lkEng for 1252,
    // which then replaces the list.
    store().setValue(kLanguageValueName, QStringList{"lkCht", "lkChs"});
    bool asked = false;
    EXPECT_EQ(LoadUserLanguage(registry, 1252, [&](TLanguateKind p) { asked = true; return p; }), lkEng);
    EXPECT_TRUE(asked);
    EXPECT_EQ(store().value(kLanguageValueName).toString(), "lkEng");
}

TEST_F(UserLanguageTest, SavedClearedAndAskedAgain)
{
    for (TLanguateKind language : {lkCht, lkChs, lkEng}) {
        ASSERT_TRUE(SaveUserLanguage(registry, language));
        EXPECT_EQ(store().value(kLanguageValueName).toString(), LanguageName(language));
    }
    ClearUserLanguage(registry);
    EXPECT_FALSE(store().contains(kLanguageValueName));
    // Clearing when nothing is stored must not fail.
    ClearUserLanguage(registry); // nothing stored: nothing happens
    int asked = 0;
    // The first load asks and stores the answer; the second finds it, so the count stays at 1.
    LoadUserLanguage(registry, 950, [&](TLanguateKind p) { ++asked; return p; });
    LoadUserLanguage(registry, 950, [&](TLanguateKind p) { ++asked; return p; });
    EXPECT_EQ(asked, 1);
}

} // namespace
