/*
 * Builds the language chooser dialog lazily. The constructor makes only the image list and the
 * unbuilt form. ui() sets up the widgets, the frame, the globe picture, the language pictures and
 * the OK handler on its first call. setVisible calls ui() before showing, so a chooser shown
 * without its controls ever being asked for is still complete. OK sets modal result 1, which
 * closes it.
 */
#include "console/TForm2.h"
#include "console/WindowFrames.h"

#include "skin/FormModalResult.h"
#include "skin/ImageList.h"
#include "skin/LanguageFlags.h"

#include "console/ui_TForm2.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

// The chooser's picture: a globe, 32 x 32, on the window's background.
QImage globePicture()
{
    // Filled transparent, so the corners outside the circle show the window behind.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2E, 0x7D, 0xC8));
    p.setPen(QPen(QColor(0x1B, 0x4F, 0x86), 1.5));
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE8, 0xF2, 0xFC), 1.2));
    // A narrow ellipse and a vertical line at x 16 draw the meridians. The lines at y 16, 9.5 and
    // 22.5 draw the latitudes.
    p.drawEllipse(QRectF(10, 2.5, 12, 27));
    p.drawLine(QPointF(16, 2.5), QPointF(16, 29.5));
    p.drawLine(QPointF(2.5, 16), QPointF(29.5, 16));
    p.drawLine(QPointF(5, 9.5), QPointF(27, 9.5));
    p.drawLine(QPointF(5, 22.5), QPointF(27, 22.5));
    return img;
}

} // namespace

TForm2::TForm2(const QString& mainCaption, QWidget* owner)
    : QDialog(owner)
    , imgsLang(new skin::ImageList(skin::kLanguagePictureWidth, skin::kLanguagePictureHeight, this))
    , ui_(new Ui::TForm2)
    , mainCaption_(mainCaption)
{
    setWindowModality(Qt::ApplicationModal);
}

Ui::TForm2* TForm2::ui()
{
    if (built_)
        return ui_;
    // built_ is set before setup because FormCreate below calls ui() again. That nested call then
    // returns ui_ instead of building a second time.
    built_ = true;
    ui_->setupUi(this);

    // No title-bar buttons: the window closes only through OK.
    skin::applyFormFrameDefinition(*ui_->sfrm1, console::kTForm2Frame);

    QFont prompt = ui_->lbl1->font();
    prompt.setPixelSize(16);
    ui_->lbl1->setFont(prompt);
    ui_->lbl1->setAttribute(Qt::WA_TranslucentBackground);
    ui_->img1->SetPicture(globePicture());
    ui_->img1->SetTransparent(true);

    skin::addLanguagePictures(*imgsLang);
    ui_->cbbLang->setImageList(imgsLang);
    ui_->btnOK->OnClick = [this](QObject* sender) { btnOKClick(sender); };
    ui_->cbbLang->setFocus();

    // The caption passed at construction is shown once the controls exist.
    FormCreate(mainCaption_);
    return ui_;
}

void TForm2::setVisible(bool visible)
{
    if (visible)
        ui();
    QDialog::setVisible(visible);
}

// ui_ is a plain object, not a Qt child of the dialog, so it is deleted here.
TForm2::~TForm2() { delete ui_; }

void TForm2::FormCreate(const QString& mainCaption)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centres on the primary screen. For example, on a 1920 x 1080 screen at 0,0, a window 400
        // wide gets x = 960 - 200 = 760.
        move(s.x() + s.width() / 2 - width() / 2, s.y() + s.height() / 2 - height() / 2);
    }
    ui()->sfrm1->setCaption(mainCaption);
}

void TForm2::btnOKClick(QObject*)
{
    // Result 1 ends the modal run of the dialog.
    skin::SetFormModalResult(this, 1);
}
