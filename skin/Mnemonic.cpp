/*
 * Swaps a control's window shortcut for its caption's accelerator, releasing the earlier grab
 * first so grabs do not pile up.
 */
#include "skin/Mnemonic.h"

#include <QKeySequence>
#include <QWidget>

namespace skin {

int RegrabMnemonic(QWidget* control, int id, const QString& caption)
{
    if (id)
        control->releaseShortcut(id);
    const QKeySequence seq = QKeySequence::mnemonic(caption);
    return seq.isEmpty() ? 0 : control->grabShortcut(seq);
}

} // namespace skin
