/*
 * A right-aligned edit that holds a double and shows it formatted by the mask with the locale's
 * separators. Keys are filtered to digits, backspace, one decimal separator and a leading minus as
 * the mask allows; the text is parsed on each change, and unparseable text is replaced by the last
 * good value. Leaving the field turns empty text or a lone minus into 0 and reformats the value.
 */
#include "skin/TglzNumberEdit.h"

#include "skin/FormatFloat.h"
#include "skin/KeyCharacter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace {

QChar decimalSeparator() { return QLocale().decimalPoint().front(); }
QChar thousandSeparator() { return QLocale().groupSeparator().front(); }

} // namespace

TglzNumberEdit::TglzNumberEdit(QWidget* parent) : TglzEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValue(0);
}

void TglzNumberEdit::SetValue(double value)
{
    value_ = value;
    setText(skin::FormatFloat(value, mask_, decimalSeparator(), thousandSeparator()));
}

// Group separators are removed first, then the text is tried in the current locale and, failing
// that, in the C format; in an English locale "1,234.5" becomes "1234.5" and parses to 1234.5.
bool TglzNumberEdit::parseText(double& out) const
{
    QString t = text();
    t.remove(thousandSeparator());
    bool ok = false;
    out = QLocale().toDouble(t, &ok);
    if (!ok)
        out = t.toDouble(&ok);
    return ok;
}

void TglzNumberEdit::TextChanged()
{
    // Stops the restore below from being handled again through its own text change.
    if (rewriting_)
        return;
    const QString t = text();
    // Empty text and a lone minus are in-between states while typing; value_ keeps its last value.
    if (t.isEmpty() || t == u"-")
        return;
    double v = 0;
    if (parseText(v)) {
        value_ = v;
        return;
    }
    // Not a number: back to the last good value. The caller learns nothing
    // more than the restored text; no error leaves the edit.
    rewriting_ = true;
    setText(skin::FormatFloat(value_, mask_, decimalSeparator(), thousandSeparator()));
    rewriting_ = false;
}

void TglzNumberEdit::selectLastSigns()
{
    if (autoSelectSigns_ > 0) {
        const int len = static_cast<int>(text().size());
        // With autoSelectSigns_ 2 and text "12.50" of length 5, the selection starts at 3 and
        // covers "50"; a count above the length selects everything.
        const int start = std::max(len - autoSelectSigns_, 0);
        setSelection(start, len - start);
    }
}

void TglzNumberEdit::focusInEvent(QFocusEvent* e)
{
    TglzEdit::focusInEvent(e);
    selectLastSigns();
}

void TglzNumberEdit::mouseReleaseEvent(QMouseEvent* e)
{
    TglzEdit::mouseReleaseEvent(e);
    selectLastSigns();
}

void TglzNumberEdit::focusOutEvent(QFocusEvent* e)
{
    if (text().isEmpty() || text() == u"-")
        setText(QStringLiteral("0"));
    double v = 0;
    if (parseText(v))
        SetValue(v);
    TglzEdit::focusOutEvent(e);
}

void TglzNumberEdit::keyPressEvent(QKeyEvent* e)
{
    const char16_t ch = skin::TypedCharacter(*e);
    if (ch == 0 || skin::IsDialogKey(e->key())) {
        TglzEdit::keyPressEvent(e); // navigation and editing keys type nothing
        return;
    }
    const QChar c(ch);
    const QChar dec = decimalSeparator();
    // A separator is refused once the text has one, and a minus is taken only at the start when
    // the mask has '-'; a refused key beeps and is swallowed.
    const bool accepted =
        (c >= u'0' && c <= u'9') || c == u'\b' ||
        (c == dec && mask_.contains(u'.') && !text().contains(dec, Qt::CaseInsensitive)) ||
        (c == u'-' && mask_.contains(u'-') && cursorPosition() == 0 && !text().contains(u'-'));
    if (!accepted) {
        QApplication::beep();
        e->accept();
        return;
    }
    TglzEdit::keyPressEvent(e);
}
