#pragma once
// The controls of a window by name, found through one walk of the window made
// on first use: looking each name up by walking the window again costs a few
// hundred object visits per name, which start-up pays for every bound control.
// Meant for windows whose named controls do not change after they are built.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace console {

class NameIndex {
public:
    explicit NameIndex(const QObject& root) : root_(root) {}

    // The first object of that name below the root, as a walk of the window finds
    // it; none when there is none or it was deleted since.
    QObject* find(const QString& name) const;

    template <typename T>
    T* get(const QString& name) const
    {
        return qobject_cast<T*>(find(name));
    }

private:
    const QObject& root_;
    mutable QHash<QString, QPointer<QObject>> named_;
    mutable bool built_ = false;
};

} // namespace console
