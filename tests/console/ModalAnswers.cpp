/*
 * Answers modal windows for tests that drive real widgets. modalsDuring and ChooserAnswer each
 * start a 5 ms QTimer that looks at QApplication::activeModalWidget; the timer also fires inside
 * the nested event loop a modal exec() runs, while the action that opened the box is blocked.
 * typePassword and answerLocked are answer callbacks that check they got the expected box before
 * pressing OK, and unlockSettings chains doubleClick with typePassword. UserConfigHome points the
 * user-scope native QSettings path at its temporary directory for its lifetime.
 */
#include "tests/console/ModalAnswers.h"

#include "console/TForm2.h"
#include "skin/TfrmInput.h"
#include "skin/TglzButton.h"
#include "skin/TglzEdit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace testsupport {

int modalsDuring(const std::function<void()>& action, const std::function<void(QWidget*)>& answer)
{
    int seen = 0;
    QTimer poll;
    poll.setInterval(5);
    // The lambda captures seen by reference; poll is destroyed when the function returns, so it
    // never fires afterwards.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        ++seen;
        if (answer)
            answer(w);
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->done(-1);
    });
    poll.start();
    // The action runs synchronously. The result counts the ticks that found a visible modal, so a
    // box the answer leaves open is counted again on each later tick.
    action();
    return seen;
}

std::function<void(QWidget*)> typePassword(const QString& text)
{
    return [text](QWidget* w) {
        auto* prompt = qobject_cast<TfrmInput*>(w);
        // In a void lambda, ASSERT_NE returns only from the lambda, so the prompt is left
        // unanswered after a recorded failure.
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->edt_value->text().isEmpty());
        prompt->edt_value->setText(text);
        prompt->btn1->Click();
    };
}

void answerLocked(QWidget* w)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Locked");
    box->button(QMessageBox::Ok)->click();
}

void doubleClick(QWidget* w)
{
    const QPointF at(5, 5);
    QMouseEvent e(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void unlockSettings(QWidget* logo)
{
    // The first four double-clicks open nothing; the fifth opens the prompt, which is answered
    // with the password.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }), 0);
    EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }, typePassword(QStringLiteral("Dorvakine"))), 1);
}

ChooserAnswer::ChooserAnswer(std::function<void(TForm2&)> look) : look_(std::move(look))
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* chooser = qobject_cast<TForm2*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        ++shown;
        if (look_)
            look_(*chooser);
        // Enter goes to the focused control, so the button or list that has the focus reacts as it
        // would for a user; with no focus it goes to the chooser.
        QWidget* focus = chooser->focusWidget() ? chooser->focusWidget() : chooser;
        QTest::keyClick(focus, Qt::Key_Return);
        // If it is still open, it is rejected so the nested loop ends and the test cannot hang.
        if (chooser->isVisible()) {
            ADD_FAILURE() << "Enter did not close the chooser";
            chooser->reject();
        }
    });
    timer_.start();
}

UserConfigHome::UserConfigHome() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path()); }

UserConfigHome::~UserConfigHome()
{
    // Sets the path back to XDG_CONFIG_HOME, or to ~/.config under the home directory when that
    // variable is unset.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config"));
}

} // namespace testsupport
