// The settings lock without a window: which double-clicks ask for the password,
// which answers unlock, and how the station's stored password replaces the
// built-in one.
#include "console/SettingsLock.h"
#include "console/SettingsPassword.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// The one password the tests know: the built-in one.
const QString kBuiltInPassword = QStringLiteral("Dorvakine");

class FakeLockWindow : public console::SettingsLockWindow {
public:
    // Answers of the prompt, in order; none is Cancel.
    std::deque<std::optional<QString>> answers;
    int prompts = 0;
    int lockedMessages = 0;
    int layouts = 0;
    bool groupEnabled = false;
    std::vector<bool> controlsEnabled; // one entry per double-click
    // Order of the calls of one double-click.
    std::string calls;

    std::optional<QString> askPassword() override
    {
        ++prompts;
        calls += "ask ";
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    }
    void showLocked() override
    {
        ++lockedMessages;
        calls += "message ";
    }
    void setSettingsGroupEnabled(bool enabled) override
    {
        groupEnabled = enabled;
        calls += enabled ? "enable " : "disable ";
    }
    void layoutForLock() override
    {
        ++layouts;
        calls += "layout ";
    }
    void setSettingControlsEnabled(bool enabled) override
    {
        controlsEnabled.push_back(enabled);
        calls += "controls";
    }
};

using Follow = console::SettingsLock::ControlsFollow;

struct Lock {
    Lock(const QString& dir, Follow follow)
        : lock(window, locked, count, console::SettingsPassword(dir + "/TX.ini"), follow)
    {
    }
    FakeLockWindow window;
    bool locked = true; // as start-up leaves it
    int count = 0;
    console::SettingsLock lock;
};

// The bind build sets the controls after every double-click, the standard build
// only after one that locked or unlocked; the clicks and prompts are the same.
class SettingsLockByBuild : public ::testing::TestWithParam<Follow> {};

TEST_P(SettingsLockByBuild, EveryFifthLockedDoubleClickAsks)
{
    const Follow follow = GetParam();
    const bool everyClick = follow == Follow::EveryDoubleClick;
    QTemporaryDir dir;
    Lock l(dir.path(), follow);
    const std::optional<QString> none;
    struct Step {
        int clicks;                    // double-clicks made in this step
        std::optional<QString> answer; // of the prompt at the step's last click, if it asks
        bool asks;
        bool lockedAfter;
        int countAfter;
        const char* lastCalls; // of the step's last double-click
    } steps[] = {
        {4, none, false, true, 4, "controls"},
        {1, QStringLiteral("dorvakine"), true, true, 5, "ask controls"}, // wrong case
        {4, none, false, true, 9, "controls"},
        {1, kBuiltInPassword, true, false, 10, "ask enable layout controls"},
        {1, none, false, true, 10, "disable message layout controls"}, // locks; the count stays
        {4, none, false, true, 14, "controls"},
        {1, none, true, true, 15, "ask controls"}, // Cancel
        {4, none, false, true, 19, "controls"},
        {1, QStringLiteral(" Dorvakine"), true, true, 20, "ask controls"}, // not trimmed
        {4, none, false, true, 24, "controls"},
        {1, kBuiltInPassword, true, false, 25, "ask enable layout controls"},
    };
    int step = 0;
    std::size_t controlSettings = 0;
    for (const Step& s : steps) {
        const int promptsBefore = l.window.prompts;
        const bool lockedBefore = l.locked;
        for (int i = 0; i < s.clicks; ++i) {
            if (s.asks && i == s.clicks - 1)
                l.window.answers.push_back(s.answer);
            l.window.calls.clear();
            l.lock.doubleClick();
        }
        EXPECT_EQ(l.window.prompts - promptsBefore, s.asks ? 1 : 0) << "step " << step;
        EXPECT_EQ(l.locked, s.lockedAfter) << "step " << step;
        EXPECT_EQ(l.window.groupEnabled, !s.lockedAfter) << "step " << step;
        EXPECT_EQ(l.count, s.countAfter) << "step " << step;
        const bool changed = lockedBefore != s.lockedAfter;
        std::string expected = s.lastCalls;
        if (!everyClick && !changed)
            expected.erase(expected.find("controls"));
        EXPECT_EQ(l.window.calls, expected) << "step " << step;
        controlSettings += everyClick ? static_cast<std::size_t>(s.clicks) : (changed ? 1 : 0);
        ASSERT_EQ(l.window.controlsEnabled.size(), controlSettings) << "step " << step;
        // The controls set last follow the lock state.
        if (!l.window.controlsEnabled.empty()) {
            EXPECT_EQ(l.window.controlsEnabled.back(), !s.lockedAfter) << "step " << step;
        }
        ++step;
    }
    EXPECT_EQ(l.window.controlsEnabled.size(), everyClick ? 26u : 3u);
    EXPECT_EQ(l.window.lockedMessages, 1);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, SettingsLockByBuild,
                         ::testing::Values(Follow::EveryDoubleClick, Follow::ChangeOnly),
                         [](const auto& info) {
                             return info.param == Follow::EveryDoubleClick ? std::string("Bind")
                                                                           : std::string("Standard");
                         });

TEST(SettingsPassword, TheStationsStoredPasswordReplacesTheBuiltInOne)
{
    const QString other = console::SettingsPassword::stored(QStringLiteral("0a1b2c3d"), QStringLiteral("Line 7!"));
    struct Case {
        const char* name;
        QString iniText; // empty: no file
        QString typed;
        bool matches;
    } cases[] = {
        {"no file, built-in", {}, kBuiltInPassword, true},
        {"no file, other case", {}, QStringLiteral("DORVAKINE"), false},
        {"no file, trailing blank", {}, kBuiltInPassword + QLatin1Char(' '), false},
        {"no file, empty", {}, QString(), false},
        {"stored, its password", "[TX]\r\nSettingPassword=" + other + "\r\n", QStringLiteral("Line 7!"), true},
        {"stored, built-in no more", "[TX]\r\nSettingPassword=" + other + "\r\n", kBuiltInPassword, false},
        {"other keys only", QStringLiteral("[TX]\r\nBindMode=1\r\n"), kBuiltInPassword, true},
        {"damaged value", QStringLiteral("[TX]\r\nSettingPassword=Dorvakine\r\n"), kBuiltInPassword, false},
        {"empty value", QStringLiteral("[TX]\r\nSettingPassword=\r\n"), kBuiltInPassword, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("TX.ini"));
        if (!c.iniText.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.iniText.toLatin1());
        }
        EXPECT_EQ(console::SettingsPassword(file).matches(c.typed), c.matches) << c.name;
    }
    // The stored form never holds the password itself.
    EXPECT_FALSE(other.contains(QStringLiteral("Line 7!")));
    EXPECT_EQ(console::SettingsPassword::stored(QStringLiteral("bf95e0c852560bebf45e3ef6a0dfdbd2"), kBuiltInPassword),
              QLatin1String(console::SettingsPassword::BuiltIn.data(),
                            static_cast<qsizetype>(console::SettingsPassword::BuiltIn.size())));
}

} // namespace
