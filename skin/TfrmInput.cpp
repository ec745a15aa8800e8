#include "skin/TfrmInput.h"

#include "skin/TglzButton.h"
#include "skin/TglzEdit.h"
#include "skin/TglzDialog.h"
#include "skin/TglzForm.h"

#include <QKeyEvent>
#include <QLabel>

// The stored window: client 254 x 177 inside the 3-pixel bands; the frame in
// Meadow with one Close button; prompt, field and the two buttons.
TfrmInput::TfrmInput(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInput"));
    resize(260, 183);
    glzForm1 = TglzDialog::BuildDialogFrame(this);

    lbl_prompt = new QLabel(QStringLiteral("User name:"), glzForm1);
    lbl_prompt->setObjectName(QStringLiteral("lbl_prompt"));
    lbl_prompt->move(24, 56);
    lbl_prompt->setAttribute(Qt::WA_TranslucentBackground);

    edt_value = new TglzEdit(glzForm1);
    edt_value->setObjectName(QStringLiteral("edt_value"));
    edt_value->setGeometry(24, 78, 201, 19);
    edt_value->setUIStyle(TglzUIStyle::Marine);
    edt_value->SetBorderColor(skin::clBlack);

    btn1 = new TglzButton(glzForm1);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setGeometry(40, 128, 73, 25);
    btn1->SetDefault(true);
    btn1->SetModalResult(1);

    btn2 = new TglzButton(glzForm1);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn2->setGeometry(129, 128, 73, 25);
    btn2->SetCancel(true);
    btn2->SetModalResult(2);

    setTabOrder(edt_value, btn1);
    setTabOrder(btn1, btn2);
    edt_value->setFocus();
}

void TfrmInput::reject()
{
    done(2);
}

void TfrmInput::keyPressEvent(QKeyEvent* e)
{
    // Enter and Escape belong to the default and Cancel buttons.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}
