#include "console/NameIndex.h"

namespace console {

QObject* NameIndex::find(const QString& name) const
{
    // The index is built once, so objects named later are never found. For a shared name, only the
    // first object in the walk is kept.
    if (!built_) {
        const QList<QObject*> all = root_.findChildren<QObject*>();
        named_.reserve(all.size());
        for (QObject* o : all)
            if (!o->objectName().isEmpty() && !named_.contains(o->objectName()))
                named_.insert(o->objectName(), o);
        built_ = true;
    }
    return named_.value(name).data();
}

} // namespace console
