/*
 * Maps the three TAlignment values onto a Qt horizontal alignment, always combined with vertical
 * centring.
 */
#include "skin/TVrlEdit.h"

TVrlEdit::TVrlEdit(QWidget* parent) : TglzEdit(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TVrlEdit::SetAlignment(TAlignment alignment)
{
    // The constructor already set Qt's left alignment, which matches the default alignment_, so an
    // unchanged value needs no work.
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    const Qt::Alignment h = alignment == taRightJustify ? Qt::AlignRight
                            : alignment == taCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}
