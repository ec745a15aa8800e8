/*
 * Builds the input window from the dialog's prompt, value, mask character and button captions,
 * runs it modally, and copies the edited text back into ValueText only when the modal result is 1.
 */
#include "skin/TglzInputDialog.h"

#include "skin/DialogGeometry.h"
#include "skin/TfrmInput.h"
#include "skin/TglzButton.h"
#include "skin/TglzEdit.h"
#include "skin/TglzForm.h"

#include <QLabel>

TglzInputDialog::TglzInputDialog(QObject* owner)
    : TglzDialog(owner)
{
}

std::unique_ptr<TfrmInput> TglzInputDialog::BuildForm() const
{
    auto form = std::make_unique<TfrmInput>();
    form->setFont(Font());
    form->lbl_prompt->setText(prompt_);
    form->lbl_prompt->adjustSize();
    form->edt_value->setText(value_);
    // A null PasswordChar leaves normal echo; any other character turns on password echo and sets
    // that character as the mask through the style sheet.
    if (!passwordChar_.isNull()) {
        form->edt_value->setEchoMode(QLineEdit::Password);
        form->edt_value->setStyleSheet(
            QStringLiteral("lineedit-password-character: %1;").arg(passwordChar_.unicode()));
    }
    form->btn1->SetCaption(okCaption_);
    form->btn1->SetDefault(true);
    form->btn2->SetCaption(cancelCaption_);
    form->btn2->SetCancel(true);
    // The OK and Cancel rectangles are worked out again from the form's width and their designed
    // positions before they are applied.
    const skin::InputDialogGeometry g =
        skin::inputDialogGeometry(form->width(), form->btn1->geometry(), form->btn2->geometry());
    form->btn1->setGeometry(g.ok);
    form->btn2->setGeometry(g.cancel);
    form->btn1->setCursor(ButtonCursor());
    form->btn2->setCursor(ButtonCursor());
    dressWindow(form.get(), form->glzForm1);
    return form;
}

int TglzInputDialog::Execute()
{
    std::unique_ptr<TfrmInput> form = BuildForm();
    const int result = runModal(form.get());
    if (result == 1)
        value_ = form->edt_value->text();
    return result;
}
