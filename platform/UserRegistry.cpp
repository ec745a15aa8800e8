#include "platform/UserRegistry.h"

#include "platform/Log.h"

#include <QSettings>
#include <QStringList>

namespace platform {
namespace {

std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("VIRELON"), QStringLiteral("RF_BIND"));
}

// The QSettings group of a registry key path under the root key; nullopt for a
// path elsewhere in the registry, which this store does not hold.
std::optional<QString> groupOf(const QString& keyPath)
{
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    const QStringList root = UserRegistry::rootKey().split(u'\\');
    if (parts.size() < root.size())
        return std::nullopt;
    for (qsizetype i = 0; i < root.size(); ++i)
        if (parts[i].compare(root[i], Qt::CaseInsensitive) != 0)
            return std::nullopt;
    parts.remove(0, root.size());
    for (const QString& part : parts)
        if (part.contains(u'/'))
            return std::nullopt;
    return parts.join(u'/');
}

// Enters the group of keyPath, matching each level without regard to case.
// False when a level does not exist (and create is false) or the path is elsewhere.
bool enter(QSettings& s, const QString& keyPath, bool create)
{
    const auto group = groupOf(keyPath);
    if (!group)
        return false;
    for (const QString& level : group->split(u'/', Qt::SkipEmptyParts)) {
        QString found;
        for (const QString& child : s.childGroups())
            if (child.compare(level, Qt::CaseInsensitive) == 0) {
                found = child;
                break;
            }
        if (found.isEmpty() && !create)
            return false;
        s.beginGroup(found.isEmpty() ? level : found);
    }
    return true;
}

// The stored spelling of a value name; empty when there is none.
QString storedName(const QSettings& s, const QString& name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return {};
    for (const QString& key : s.childKeys())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return {};
}

bool saved(QSettings& s)
{
    s.sync();
    if (s.status() == QSettings::NoError)
        return true;
    qCWarning(lcPlatform) << "cannot save" << s.fileName();
    return false;
}

} // namespace

QString UserRegistry::rootKey() { return QStringLiteral("Software\\VIRELON\\RF_BIND"); }

std::optional<QString> UserRegistry::readString(const QString& keyPath, const QString& name) const
{
    const auto s = openStore();
    if (!enter(*s, keyPath, false))
        return std::nullopt;
    const QString key = storedName(*s, name);
    if (key.isEmpty())
        return std::nullopt;
    const QVariant value = s->value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool UserRegistry::writeString(const QString& keyPath, const QString& name, const QString& value)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return false;
    const auto s = openStore();
    if (!enter(*s, keyPath, true))
        return false;
    const QString key = storedName(*s, name);
    s->setValue(key.isEmpty() ? name : key, value);
    return saved(*s);
}

bool UserRegistry::deleteValue(const QString& keyPath, const QString& name)
{
    const auto s = openStore();
    if (!enter(*s, keyPath, false))
        return false;
    const QString key = storedName(*s, name);
    if (key.isEmpty())
        return false;
    s->remove(key);
    return saved(*s);
}

} // namespace platform
