#pragma once
// The message dialog's window: a frame in the Meadow look holding the message
// label and the icon; the dialog component adds its buttons.

#include <QDialog>

class QLabel;
class TglzButton;
class TglzForm;

class TfrmMsg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kRule = "---------------------------";

    explicit TfrmMsg(QWidget* owner = nullptr);

    TglzForm* glzForm1 = nullptr;
    QLabel* lbl = nullptr;
    QLabel* Image1 = nullptr;

    // The buttons the dialog created, in the order it created them.
    QList<TglzButton*> buttons() const;
    // The text Ctrl+C puts on the clipboard.
    QString clipboardText() const;

    // Closing through the title bar or the platform answers Cancel (2).
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void FormKeyDown(QKeyEvent* e);
};
