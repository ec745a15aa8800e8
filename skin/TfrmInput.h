#pragma once
// The input dialog's window: a prompt, one text field and OK / Cancel in a
// frame in the Meadow look.

#include <QDialog>

class QLabel;
class TglzButton;
class TglzEdit;
class TglzForm;

class TfrmInput : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInput(QWidget* owner = nullptr);

    TglzForm* glzForm1 = nullptr;
    QLabel* lbl_prompt = nullptr;
    TglzEdit* edt_value = nullptr;
    TglzButton* btn1 = nullptr;
    TglzButton* btn2 = nullptr;

    // Closing through the title bar or the platform answers Cancel (2).
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
