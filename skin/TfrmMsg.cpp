/*
 * Builds the message window: a dialog frame holding a word-wrapped message label and an icon
 * label. Buttons are found later as direct children of the frame. Ctrl+C copies a ruled text made
 * of caption, message and button captions; Escape with no taker does nothing, and closing answers
 * 2.
 */
#include "skin/TfrmMsg.h"

#include "skin/TglzButton.h"
#include "skin/TglzDialog.h"
#include "skin/TglzForm.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int kCancelResult = 2;

} // namespace

// The stored window: client 336 x 130 inside the 3-pixel bands, minimum width
// 150, "MS Sans Serif" 11 pixels; the frame in Meadow with one Close button.
TfrmMsg::TfrmMsg(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMsg"));
    resize(342, 136);
    glzForm1 = TglzDialog::BuildDialogFrame(this);

    lbl = new QLabel(glzForm1);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setGeometry(88, 64, 225, 13);
    // The fixed width gives word wrapping a constant line length of 225 pixels.
    lbl->setFixedWidth(225);
    lbl->setWordWrap(true);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl->setAttribute(Qt::WA_TranslucentBackground);

    Image1 = new QLabel(glzForm1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 64, 40, 40);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
}

QList<TglzButton*> TfrmMsg::buttons() const
{
    // Only direct children of the frame count, so buttons nested deeper are not listed.
    return glzForm1->findChildren<TglzButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QString TfrmMsg::clipboardText() const
{
    const QString rule = QString::fromLatin1(kRule);
    const QString crlf = QStringLiteral("\r\n");
    QStringList captions;
    for (const TglzButton* b : buttons())
        captions << b->Caption();
    // Rule lines separate frame caption, message and the button captions joined by three spaces,
    // all with CRLF breaks and no trailing CRLF; OK and Cancel give "OK   Cancel".
    return rule + crlf + glzForm1->Caption() + crlf + rule + crlf + lbl->text() + crlf + rule + crlf
           + captions.join(QStringLiteral("   ")) + crlf + rule;
}

void TfrmMsg::reject()
{
    done(kCancelResult);
}

void TfrmMsg::keyPressEvent(QKeyEvent* e)
{
    // FormKeyDown accepts only Ctrl+C, so isAccepted tells whether it consumed the key.
    FormKeyDown(e);
    if (e->isAccepted())
        return;
    // Escape belongs to the Cancel button alone: without one it does nothing.
    if (e->key() == Qt::Key_Escape)
        return;
    // Remaining keys, such as Enter for the default button, go to QDialog.
    QDialog::keyPressEvent(e);
}

void TfrmMsg::FormKeyDown(QKeyEvent* e)
{
    // Qt delivers key events already accepted, so the event is ignored first and the accept below
    // is the only sign of use.
    e->ignore();
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        QApplication::clipboard()->setText(clipboardText());
        e->accept();
    }
}
