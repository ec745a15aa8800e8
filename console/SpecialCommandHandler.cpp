/*
 * Runs the special command whose number is the last character of the sender's name (a digit) and
 * writes the seven answer bytes into the window's hex fields, skipping any field the window lacks.
 */
#include "console/SpecialCommandHandler.h"

#include "skin/THexEdit.h"

#include <QWidget>

namespace console {

std::optional<SpecialAnswer> runSpecialCommand(QWidget& form, devicelink::DeviceLink& link, QObject* Sender)
{
    const QString name = Sender ? Sender->objectName() : QString();
    if (name.isEmpty() || !name.back().isDigit())
        return std::nullopt;
    const int n = name.back().digitValue();
    const auto answer = specialCommand(link, static_cast<std::uint8_t>(n));
    if (!answer)
        return std::nullopt;
    for (int k = 0; k < 7; ++k) {
        auto* field = form.findChild<THexEdit*>(QStringLiteral("edtSC0%1_0%2").arg(n).arg(k));
        if (!field)
            continue;
        const std::uint8_t b = (*answer)[static_cast<std::size_t>(k)];
        // A zero byte is shown as the text specialAnswerText gives, not as a hex value.
        if (b != 0)
            field->SetValue(b);
        else
            field->setText(specialAnswerText(b));
    }
    return answer;
}

} // namespace console
