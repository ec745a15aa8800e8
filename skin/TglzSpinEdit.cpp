/*
 * An integer edit that keeps its number only as text: Value parses the text, while SetValue and
 * the steps write it back. The spin buttons and the arrow keys call StepUp and StepDown, which
 * move the value by Increment within the limits. The key handler, focus-out and the context menu
 * enforce EditorEnabled and ReadOnly, and the look is passed on to the buttons in StyleChanged.
 */
#include "skin/TglzSpinEdit.h"

#include "skin/KeyCharacter.h"
#include "skin/SpinMath.h"
#include "skin/TglzSpinButtons.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

TglzSpinEdit::TglzSpinEdit(QWidget* parent) : TglzEdit(parent)
{
    buttons_ = new TglzSpinButtons(this);
    buttons_->resize(15, 20);
    buttons_->show();
    buttons_->OnUpClick = [this](QObject* s) { StepUp(s); };
    buttons_->OnDownClick = [this](QObject* s) { StepDown(s); };
    setText(QStringLiteral("0"));
    StyleChanged();
}

std::int32_t TglzSpinEdit::Value() const
{
    // Text that is not a decimal number counts as MinValue.
    return skin::ParseDecimalInt32(text()).value_or(minValue_);
}

void TglzSpinEdit::SetValue(std::int32_t value)
{
    setText(QString::number(skin::ClampSpinValue(value, minValue_, maxValue_)));
}

bool TglzSpinEdit::AcceptsKey(QChar key) const
{
    return skin::SpinAcceptsKey(key.unicode(), editorEnabled_);
}

void TglzSpinEdit::step(std::int64_t delta)
{
    if (isReadOnly()) {
        // A read-only edit beeps instead of stepping.
        QApplication::beep();
        return;
    }
    // The 64-bit delta lets StepSpinValue stop at the 32-bit ends without overflowing.
    setText(QString::number(skin::StepSpinValue(Value(), delta, minValue_, maxValue_)));
}

void TglzSpinEdit::StepUp(QObject*) { step(increment_); }
// Widening before negating keeps an increment of INT32_MIN from overflowing.
void TglzSpinEdit::StepDown(QObject*) { step(-std::int64_t{increment_}); }

void TglzSpinEdit::StyleChanged()
{
    if (!buttons_)
        return; // the edit's own constructor sets the look before the buttons exist
    buttons_->setUIStyle(UIStyle());
    buttons_->setFileTheme(FileTheme());
}

void TglzSpinEdit::resizeEvent(QResizeEvent* e)
{
    TglzEdit::resizeEvent(e);
    // Inside the ring, against the right edge; the text stops short of it.
    buttons_->setGeometry(width() - buttons_->width() - BorderWidth, BorderWidth, buttons_->width(),
                          height() - 2 * BorderWidth);
    setTextMargins(BorderWidth, BorderWidth, buttons_->width() + 2 + BorderWidth, BorderWidth);
}

void TglzSpinEdit::keyPressEvent(QKeyEvent* e)
{
    // After stepping, the arrow key still goes on to the checks below and to the base edit.
    if (e->key() == Qt::Key_Up) {
        StepUp(this);
    } else if (e->key() == Qt::Key_Down) {
        StepDown(this);
    }
    if ((e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste)) && !cutPasteAllowed()) {
        e->accept();
        return;
    }
    const char16_t ch = skin::TypedCharacter(*e);
    // Typed characters the spin edit rejects beep and go no further; dialog keys and keys that
    // produce no character pass through.
    if (ch != 0 && !skin::IsDialogKey(e->key()) && !AcceptsKey(QChar(ch))) {
        QApplication::beep();
        e->accept();
        return;
    }
    TglzEdit::keyPressEvent(e);
}

void TglzSpinEdit::focusInEvent(QFocusEvent* e)
{
    TglzEdit::focusInEvent(e);
    // Focus gained by keyboard selects everything; a left-button click keeps the caret where the
    // user clicked.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
}

void TglzSpinEdit::focusOutEvent(QFocusEvent* e)
{
    const std::int32_t v = Value();
    // The text is rewritten only when it lies outside the limits. Example: with limits 0 to 10, a
    // value of 15 becomes 10.
    if (skin::ClampSpinValue(v, minValue_, maxValue_) != v)
        SetValue(v);
    TglzEdit::focusOutEvent(e);
}

void TglzSpinEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    if (!cutPasteAllowed()) {
        for (QAction* a : menu->actions()) {
            if (a->objectName() == u"edit-cut" || a->objectName() == u"edit-paste")
                a->setEnabled(false);
        }
    }
    // The menu is deleted when it closes, since nothing else holds it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}
