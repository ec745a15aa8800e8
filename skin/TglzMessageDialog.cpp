/*
 * Builds the message window from the dialog's text, icon type and up to three button settings,
 * sizing the label to its wrapped text and taking the window and button rectangles from
 * messageDialogGeometry. The icon is one of kIconFrames frames cut from a built-in picture, picked
 * by the icon type's value. Execute builds the window, runs it modally and returns runModal's
 * result.
 */
#include "skin/TglzMessageDialog.h"

#include "skin/BuiltinPictures.h"
#include "skin/DialogGeometry.h"
#include "skin/SkinDraw.h"
#include "skin/TfrmMsg.h"
#include "skin/TglzButton.h"
#include "skin/TglzForm.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int kIconFrames = 4;
constexpr int kOk = 1;
constexpr int kCancel = 2;

// Icon frame k of the dialog icons with the see-through key made transparent.
QPixmap iconFrame(int k)
{
    QImage frame = skin::copyBitmapFrame(skin::toSkinBitmap(skin::builtinPicture(QStringLiteral("MSGDLG"))),
                                         kIconFrames, k)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (skin::rgbOf(frame.pixel(x, y)) == skin::kFuchsiaRgb)
                frame.setPixel(x, y, 0);
    return QPixmap::fromImage(frame);
}

} // namespace

TglzMessageDialog::TglzMessageDialog(QObject* owner)
    : TglzDialog(owner)
{
}

void TglzMessageDialog::setButtonCount(int count)
{
    buttonCount_ = std::clamp(count, 1, 3);
}

std::unique_ptr<TfrmMsg> TglzMessageDialog::BuildForm() const
{
    auto form = std::make_unique<TfrmMsg>();
    form->setFont(Font());
    form->lbl->setText(text_);
    // The height for the fixed label width lets long text wrap, and that height drives the form
    // height in the geometry.
    form->lbl->setFixedHeight(form->lbl->heightForWidth(skin::MessageDialogMetrics::kLabelWidth));
    const bool hasIcon = iconType_ != TglzIconType::glzNone;
    const skin::MessageDialogGeometry g =
        skin::messageDialogGeometry(form->lbl->height(), hasIcon, buttonCount_);
    form->lbl->move(g.labelLeft, form->lbl->y());
    if (hasIcon)
        form->Image1->setPixmap(iconFrame(static_cast<int>(iconType_)));
    else
        form->Image1->hide();
    form->resize(g.formWidth, g.formHeight);
    // Created right to left; the last one created, button 1, holds the focus
    // and comes first in the tab order.
    QList<TglzButton*> created;
    // With three buttons k = 0, 1, 2 gives n = 3, 2, 1; each prepend puts the newest in front, so
    // created ends as Button1, Button2, Button3.
    for (int k = 0; k < g.buttonCount; ++k) {
        const int n = g.buttonCount - k;
        auto* b = new TglzButton(form->glzForm1);
        b->setObjectName(QStringLiteral("Button%1").arg(n));
        b->setGeometry(g.buttons[static_cast<std::size_t>(n - 1)]);
        b->setCursor(ButtonCursor());
        b->SetCaption(captions_[n - 1]);
        b->SetModalResult(results_[n - 1]);
        // Cancel and default follow the modal result, not the position: with the results {1, 2,
        // 2}, the button holding 1 is the default and each button holding 2 is marked Cancel.
        b->SetCancel(results_[n - 1] == kCancel);
        b->SetDefault(results_[n - 1] == kOk);
        b->show();
        b->setFocus();
        created.prepend(b);
    }
    for (int i = 0; i + 1 < created.size(); ++i)
        QWidget::setTabOrder(created[i], created[i + 1]);
    dressWindow(form.get(), form->glzForm1);
    return form;
}

int TglzMessageDialog::Execute()
{
    std::unique_ptr<TfrmMsg> form = BuildForm();
    return runModal(form.get());
}
