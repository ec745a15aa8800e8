/*
 * Formats a number by a picture mask. The mask is split at unquoted semicolons, a section is
 * chosen by the value's sign, and that section is parsed into literals and digit placeholders. The
 * placeholders are then filled from a fixed-point rendering of the absolute value.
 */
#include "skin/FormatFloat.h"

#include <QStringList>

#include <cmath>

namespace skin {
namespace {

// Quote characters stay in the section text for formatSection to strip, so a semicolon inside
// quotes splits nothing.
QStringList splitSections(const QString& mask)
{
    QStringList out{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out.append(QString());
            continue;
        }
        out.back().append(c);
    }
    return out;
}

QString formatSection(double absValue, const QString& section, QChar dec, QChar thou)
{
    // Parse: literal prefix, placeholders, literal suffix.
    QString prefix, suffix;
    // intZeros counts the 0s before the point, fracAll counts every fraction placeholder, and
    // fracZeros is the position of the last 0 among them: "0.0#" gives 1, 2 and 1.
    int intZeros = 0, fracZeros = 0, fracAll = 0;
    bool seenDigit = false, afterPoint = false, grouping = false, done = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? suffix : prefix).append(c);
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#';
        if (!done && (placeholder || (c == u'.' && !afterPoint) || (c == u',' && seenDigit && !afterPoint))) {
            if (c == u'.') {
                afterPoint = true;
                seenDigit = true;
            } else if (c == u',') {
                grouping = true;
            } else {
                seenDigit = true;
                if (afterPoint) {
                    ++fracAll;
                    if (c == u'0')
                        fracZeros = fracAll;
                } else if (c == u'0') {
                    ++intZeros;
                }
            }
            continue;
        }
        // Any other character after a placeholder ends the number, so later placeholders are
        // copied into the suffix as plain text.
        if (seenDigit)
            done = true;
        (seenDigit ? suffix : prefix).append(c);
    }
    if (!seenDigit)
        return prefix;
    // Rounded to every fraction placeholder, then trailing zeros past the last 0 are dropped: 2.5
    // under "0.##" renders as 2.50 and shows as 2.5.
    const QString fixed = QString::number(absValue, 'f', fracAll);
    QString intPart = fixed.section(u'.', 0, 0);
    QString fracPart = fracAll > 0 ? fixed.section(u'.', 1, 1) : QString();
    while (fracPart.size() > fracZeros && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    // Without a 0 before the point, a zero integer part vanishes: 0.25 under "#.##" gives .25.
    if (intPart == u"0" && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend(u'0');
    if (grouping) {
        // Separators go in every three digits counting from the right: 1234567 becomes 1,234,567.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, thou);
    }
    QString out = prefix + intPart;
    if (!fracPart.isEmpty())
        out += dec + fracPart;
    return out + suffix;
}

} // namespace

QString FormatFloat(double value, const QString& mask, QChar decimalSeparator, QChar thousandSeparator)
{
    // An empty mask gives up to 15 significant digits.
    if (mask.isEmpty())
        return QString::number(value, 'g', 15);
    const QStringList sections = splitSections(mask);
    QString section = sections[0];
    // A chosen negative section carries its own sign marks, so no minus is added. The zero section
    // needs the value to be exactly 0 before rounding.
    bool sign = value < 0;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        sign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    QString s = formatSection(std::fabs(value), section, decimalSeparator, thousandSeparator);
    // A negative value that rounds to nothing shows no sign.
    bool allZero = true;
    // For example, -0.001 under "0.00" gives 0.00 with no minus.
    for (const QChar c : s)
        if (c.isDigit() && c != u'0')
            allZero = false;
    return sign && !allZero ? u'-' + s : s;
}

} // namespace skin
