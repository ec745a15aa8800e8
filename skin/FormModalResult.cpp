/*
 * Keeps a window's modal result as its ModalResult property; a plain dialog is ended here only
 * when its class declares no such property.
 */
#include "skin/FormModalResult.h"

#include <QDialog>
#include <QMetaObject>
#include <QVariant>

namespace skin {

void SetFormModalResult(QWidget* form, int result)
{
    if (!form)
        return;
    const bool declared = form->metaObject()->indexOfProperty("ModalResult") >= 0;
    form->setProperty("ModalResult", result);
    if (!declared && result != 0) {
        if (auto* dialog = qobject_cast<QDialog*>(form))
            dialog->done(result);
    }
}

int FormModalResult(const QWidget* form)
{
    // An unset property reads as 0.
    return form ? form->property("ModalResult").toInt() : 0;
}

} // namespace skin
