#pragma once
// Number formatting by a picture mask, the way the numeric edit shows its value:
// "0" a digit always shown, "#" a digit shown when significant, the first "."
// the decimal point, "," anywhere before it groups thousands, text in quotes
// and other characters are copied; "pos;neg;zero" sections choose by sign.

#include <QChar>
#include <QString>

namespace skin {

QString FormatFloat(double value, const QString& mask, QChar decimalSeparator = u'.',
                    QChar thousandSeparator = u',');

} // namespace skin
