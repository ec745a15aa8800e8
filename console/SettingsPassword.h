#pragma once
// The password that opens the settings lock. A station keeps it as a salted
// SHA-256 hash under the key "SettingPassword" of section "TX" in "TX.ini";
// without that key the built-in password holds, itself known here only as a
// salted hash. The typed text is compared exactly: letter case counts and
// blanks are not trimmed.

#include <QString>

#include <string_view>

namespace console {

class SettingsPassword {
public:
    static constexpr const char* Section = "TX";
    static constexpr const char* Key = "SettingPassword";
    // The built-in password's stored form: the salt in lower-case hex digits, a
    // colon, and the lower-case hex digits of SHA-256 over the salt's hex digits
    // followed by the password's UTF-8 bytes.
    static constexpr std::string_view BuiltIn =
        "bf95e0c852560bebf45e3ef6a0dfdbd2:9710152135cd2e1cb0a9fc75b0af236026694a2e0dfd9f987e0098fc1d28a1ae";

    explicit SettingsPassword(QString settingsFile = QStringLiteral("TX.ini"));

    // Whether the typed text is the station's password. A stored value that is
    // no salted hash matches nothing (and is logged): a damaged entry must not
    // fall back to the built-in password.
    [[nodiscard]] bool matches(const QString& typed) const;

    // The stored form of a password with the given salt (hex digits).
    static QString stored(const QString& saltHex, const QString& password);

private:
    QString settingsFile_;
};

} // namespace console
