#pragma once
// A window's modal boxes answered as an operator would, for tests that drive a
// main window in the process: the settings-lock prompt and message, and
// whatever else opens.

#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class QWidget;
class TForm2;

namespace testsupport {

// Runs action; each modal window it opens goes to answer or, without one, is
// closed, so a window nobody expected never hangs the test. Returns how many
// modal windows opened.
int modalsDuring(const std::function<void()>& action, const std::function<void(QWidget*)>& answer = {});

// The password prompt, opening empty, answered with OK.
std::function<void(QWidget*)> typePassword(const QString& text);

// The "Locked" message, answered with OK.
void answerLocked(QWidget* w);

// A double-click of the left button on the control.
void doubleClick(QWidget* w);

// The settings unlocked as a technician does it: five double-clicks on the logo,
// then the password typed into the prompt.
void unlockSettings(QWidget* logo);

// While it lives, answers the language chooser whenever it is shown modally:
// looks at it, then presses Enter on the control with the focus, as the user would.
class ChooserAnswer {
public:
    explicit ChooserAnswer(std::function<void(TForm2&)> look = {});
    int shown = 0;

private:
    std::function<void(TForm2&)> look_;
    QTimer timer_;
};

// While it lives, the user's registry is an empty one of its own.
class UserConfigHome {
public:
    UserConfigHome();
    ~UserConfigHome();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
