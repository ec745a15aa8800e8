/*
 * Checks typed text against a salted SHA-256 form that is read from the settings file on each call
 * to matches, with the built-in form used when the key is absent.
 */
#include "console/SettingsPassword.h"

#include "console/ConsoleLog.h"
#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace console {

SettingsPassword::SettingsPassword(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

QString SettingsPassword::stored(const QString& saltHex, const QString& password)
{
    // The salt's hex text itself, not its decoded bytes, is hashed ahead of the password; toHex
    // gives lower-case digits, as the form check requires.
    const QByteArray digest =
        QCryptographicHash::hash((saltHex + password).toUtf8(), QCryptographicHash::Sha256).toHex();
    return saltHex + QLatin1Char(':') + QString::fromLatin1(digest);
}

bool SettingsPassword::matches(const QString& typed) const
{
    const QString builtIn = QString::fromLatin1(BuiltIn.data(), static_cast<qsizetype>(BuiltIn.size()));
    const QString value = platform::IniFile(settingsFile_)
                              .readString(QLatin1String(Section), QLatin1String(Key), builtIn);
    static const QRegularExpression form(QStringLiteral("^([0-9a-f]+):([0-9a-f]{64})$"));
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch()) {
        qCWarning(lcConsole) << settingsFile_ << Key << "holds no salted password hash; no password opens the lock";
        return false;
    }
    // The typed text is hashed with the stored salt, and the whole stored forms are compared.
    return stored(m.captured(1), typed) == value;
}

} // namespace console
