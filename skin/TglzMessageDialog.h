/*
 * Declares the message dialog's settings, kept as plain fields until BuildForm turns them into a
 * window: the text, the icon type and three parallel slots of caption and modal result, of which
 * only the first ButtonCount are used.
 */
#pragma once
// A message with an optional icon and one to three buttons; Execute answers
// the modal result of the button pressed.

#include "skin/TglzDialog.h"

#include <memory>

class TfrmMsg;

// The numeric values matter: BuildForm uses the value as the icon frame index, and glzNone shows
// no icon.
enum class TglzIconType { glzNone = 0, glzWarning = 1, glzStop = 2, glzInformation = 3, glzHelp = 4 };

class TglzMessageDialog : public TglzDialog {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit TglzMessageDialog(QObject* owner = nullptr);

    int ButtonCount() const { return buttonCount_; }
    // Clamps to 1..3, so 0 gives one button and 5 gives three.
    void setButtonCount(int count);
    QString Button1Caption() const { return captions_[0]; }
    void setButton1Caption(const QString& c) { captions_[0] = c; }
    QString Button2Caption() const { return captions_[1]; }
    void setButton2Caption(const QString& c) { captions_[1] = c; }
    QString Button3Caption() const { return captions_[2]; }
    void setButton3Caption(const QString& c) { captions_[2] = c; }
    int Button1ModalResult() const { return results_[0]; }
    void setButton1ModalResult(int r) { results_[0] = r; }
    int Button2ModalResult() const { return results_[1]; }
    void setButton2ModalResult(int r) { results_[1] = r; }
    int Button3ModalResult() const { return results_[2]; }
    void setButton3ModalResult(int r) { results_[2] = r; }
    TglzIconType IconType() const { return iconType_; }
    void setIconType(TglzIconType t) { iconType_ = t; }
    QString Text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    // The window as Execute shows it, built and placed but not yet shown.
    std::unique_ptr<TfrmMsg> BuildForm() const;
    int Execute() override;

private:
    int buttonCount_ = 1;
    QString captions_[3] = {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Cancel")};
    // Slot n holds the result of Button n+1; in BuildForm a result of 1 makes a button the default
    // and 2 marks it Cancel.
    int results_[3] = {1, 2, 2};
    TglzIconType iconType_ = TglzIconType::glzNone;
    QString text_ = QStringLiteral("Hello world!");
};
