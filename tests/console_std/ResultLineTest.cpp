// Every text either program shows on its result line, in each UI language,
// measured with the line's own font on the real window against the room the
// line gives it: a text cut at the line's end leaves the operator half of what
// happened, and the line is all a station shows of a unit's end.
#include "console/EraseRun.h"
#include "console/Lang.h"
#include "console/LangTable.h"
#include "console/RunTexts.h"
#include "console/SetTxRun.h"
#include "console/TForm1.h"
#include "console_std/StdLang.h"
#include "console_std/StdSetTxRun.h"
#include "console_std/StdTextKeys.h"
#include "console_std/TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/DefinitionFonts.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using console::EraseRun;
using console::EraseTarget;

enum class Program { Bind, Std };

// One text a result line shows: a text-table key, looked up in the current
// language, or a text the run composes (the same in every language).
struct ResultText {
    Program program;
    const char* label;
    std::optional<std::uint8_t> key;
    std::string composed;
};

ResultText bindKey(const char* label, std::uint8_t key) { return {Program::Bind, label, key, {}}; }
ResultText bindText(const char* label, std::string text)
{
    return {Program::Bind, label, std::nullopt, std::move(text)};
}
ResultText stdKey(std::uint8_t key) { return {Program::Std, "lblResult", key, {}}; }
ResultText stdText(std::string text) { return {Program::Std, "lblResult", std::nullopt, std::move(text)}; }

// The erase runs' texts, both builds, with the widest numbers they give.
std::vector<std::string> eraseTexts()
{
    return {EraseRun::TxErasedText,
            EraseRun::RxErasedText,
            EraseRun::TxFailedText,
            EraseRun::RxFailedText,
            EraseRun::txFailedAt(EraseRun::TxBytes - 1),
            EraseRun::receiverLostAt(EraseTarget::Transmitter, EraseRun::TxBytes),
            EraseRun::receiverLostAt(EraseTarget::Receiver, EraseRun::RxWords)};
}

std::vector<ResultText> resultTexts()
{
    namespace key = console::textkey;
    std::vector<ResultText> texts = {
        // PairlineBind: the prompts and ends of its binds, mouse line and keyboard line.
        bindKey("lblResult", key::PressMouseBindKeys),
        bindKey("lblResult", key::MousePass),
        bindKey("lblResult", key::ConnectFail),
        bindKey("lblResult1", key::PressKeyboardBindKeys),
        bindKey("lblResult1", key::KeyboardPass),
        bindKey("lblResult1", key::ConnectFail),
        // Its Set TX that configured nothing, and its transmitter erase without a receiver.
        bindText("lblResult", console::SetTxRun::FailedText),
        bindText("lblResult", console::SetTxRun::HalfIdResultText),
        bindText("lblResult", EraseRun::NoReceiverText),
        // PairlineStd: its run's prompts and verdicts, and its Connect cut short.
        stdText(console_std::runtext::Move),
        stdText(console_std::runtext::Wait),
        stdText(console_std::runtext::Pass),
        stdText(console_std::runtext::Fail),
        stdKey(console_std::stdkey::ConnectFail),
    };
    for (const std::string& text : eraseTexts()) {
        texts.push_back(bindText("lblResult", text));
        texts.push_back(stdText(text));
    }
    return texts;
}

// Both windows on virtual time with no receiver, in a folder of their own, with
// the fonts the programs register.
class Windows {
public:
    Windows()
    {
        EXPECT_TRUE(skin::registerDefinitionFonts()) << "the Tahoma of the fonts-wine package is missing";
        rx.unplug();
        platform::setHidTransport(&rx);
        QDir::setCurrent(dir.path());
        bind.emplace(nullptr, [] {});
        bind->Halt = [] {};
        standard.emplace(QStringList{}, nullptr, [] {});
        standard->Halt = [] {};
    }
    ~Windows()
    {
        standard.reset();
        bind.reset();
        console::CurrentLanguage = console::lkEng;
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
    }
    QLabel* label(const ResultText& t)
    {
        QWidget& window = t.program == Program::Bind ? static_cast<QWidget&>(*bind) : *standard;
        return window.findChild<QLabel*>(QLatin1String(t.label));
    }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    const QString previousDir = QDir::currentPath();
    std::optional<TForm1> bind;
    std::optional<console_std::TForm1> standard;
};

QString textOf(const ResultText& t)
{
    if (!t.key)
        return QString::fromStdString(t.composed);
    // Each program's own table, whichever window made its table the current one.
    QString text;
    console::GetLangText(t.program == Program::Bind ? console::LangTableRef(console::LangTable)
                                                    : console::LangTableRef(console_std::StdLangTable),
                         console::CurrentLanguage, *t.key, text);
    return text;
}

// The room the label gives a text, and what the text needs of it laid out as the
// label lays it out (its alignment, its word wrap), with its font and the fonts
// that font falls back on for the characters it lacks.
struct Fit {
    QSize room;
    QSize needed;
    bool fits() const { return needed.width() <= room.width() && needed.height() <= room.height(); }
};

Fit fitOf(const QLabel& label, const QString& text)
{
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return {room.size(), label.fontMetrics().boundingRect(room, flags, text).size()};
}

TEST(ResultLine, EveryTextFitsItsLineInEachLanguage)
{
    Windows windows;
    const char* const languages[] = {"English", "Traditional Chinese", "Simplified Chinese"};
    for (const console::TLanguateKind language : {console::lkEng, console::lkCht, console::lkChs}) {
        console::CurrentLanguage = language;
        for (const ResultText& t : resultTexts()) {
            const QLabel* label = windows.label(t);
            ASSERT_NE(label, nullptr) << t.label;
            const QString text = textOf(t);
            ASSERT_FALSE(text.isEmpty()) << "no text for key " << int(t.key.value_or(0));
            const Fit fit = fitOf(*label, text);
            EXPECT_TRUE(fit.fits()) << (t.program == Program::Bind ? "PairlineBind " : "PairlineStd ") << t.label
                                    << ", " << languages[language] << ": '" << text.toStdString() << "' needs "
                                    << fit.needed.width() << "x" << fit.needed.height() << " of "
                                    << fit.room.width() << "x" << fit.room.height();
        }
    }
}

} // namespace
