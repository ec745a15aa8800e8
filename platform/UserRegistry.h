#pragma once
// String values of the user's registry, kept per user as the native QSettings
// store of organisation "VIRELON", application "RF_BIND" (on Linux an INI file in
// the user's configuration folder). That store stands for the registry key
// HKEY_CURRENT_USER\Software\VIRELON\RF_BIND; key paths name it, or a key below
// it, the way the registry does ("Software\VIRELON\RF_BIND"). As in the registry,
// key paths and value names match without regard to case.

#include <QString>

#include <optional>

namespace platform {

class UserRegistry {
public:
    // The key this store stands for.
    static QString rootKey();

    // nullopt when the key or the value does not exist, or the value is no string.
    std::optional<QString> readString(const QString& keyPath, const QString& name) const;
    // Creates the key when it does not exist; false when the store cannot be saved
    // or the path is not under the root key.
    bool writeString(const QString& keyPath, const QString& name, const QString& value);
    // False when there was no such value.
    bool deleteValue(const QString& keyPath, const QString& name);
};

} // namespace platform
