#pragma once
// A prompt, one text field (optionally masked) and OK / Cancel; OK keeps the
// typed text in ValueText, anything else leaves ValueText as it was.

#include "skin/TglzDialog.h"

#include <QChar>

#include <memory>

class TfrmInput;

class TglzInputDialog : public TglzDialog {
    Q_OBJECT
    Q_PROPERTY(QString PromptText READ PromptText WRITE setPromptText)
    Q_PROPERTY(QString ValueText READ ValueText WRITE setValueText)
public:
    explicit TglzInputDialog(QObject* owner = nullptr);

    QString PromptText() const { return prompt_; }
    void setPromptText(const QString& t) { prompt_ = t; }
    QString ValueText() const { return value_; }
    void setValueText(const QString& t) { value_ = t; }
    // #0 shows the text as typed.
    QChar PasswordChar() const { return passwordChar_; }
    void setPasswordChar(QChar c) { passwordChar_ = c; }
    QString ButtonOKCaption() const { return okCaption_; }
    void setButtonOKCaption(const QString& c) { okCaption_ = c; }
    QString ButtonCancelCaption() const { return cancelCaption_; }
    void setButtonCancelCaption(const QString& c) { cancelCaption_ = c; }

    // The window as Execute shows it, built and placed but not yet shown.
    std::unique_ptr<TfrmInput> BuildForm() const;
    int Execute() override;

private:
    QString prompt_ = QStringLiteral("Prompt text:");
    QString value_;
    QChar passwordChar_;
    QString okCaption_ = QStringLiteral("OK");
    QString cancelCaption_ = QStringLiteral("Cancel");
};
