// Writes every built-in picture as <name>.png into the folder given (default "."),
// and one preview per look that puts the pictures together the way the controls do.
#include "skin/BuiltinPictures.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

using namespace skin;

namespace {

QImage preview(TglzUIStyle look)
{
    // The canvas starts filled with the look's form background colour; Pearl and Amber then tile
    // their own background picture over it.
    const int W = 420, H = 230;
    QImage img = newBitmap(W, H, GetBuiltinColor(look, item::FormBackgroundColor));
    if (look == TglzUIStyle::Pearl || look == TglzUIStyle::Amber)
        TileDraw(img, builtinPicture(look == TglzUIStyle::Pearl ? "PEARL_FORM_BACKGROUND" : "AMBER_FORM_BACKGROUND"),
                 img.rect());
    QImage left, client, right, buttons;
    LoadBuiltinBitmap(look, item::TitleBarLeftImage, &left);
    LoadBuiltinBitmap(look, item::TitleBarClientImage, &client);
    LoadBuiltinBitmap(look, item::TitleBarRightImage, &right);
    LoadBuiltinBitmap(look, item::TitleBarButtonImage, &buttons);
    // Title bar as the window shows it (its pictures start at the window's corner).
    DrawBitmap(img, 0, 0, left);
    DrawBitmap(img, W - right.width(), 0, right);
    StretchBitmap(img, rectLTRB(left.width(), 0, W - right.width(), client.height()), client, client.rect());
    const int top = GetBuiltinInt(look, item::TitleBarButtonTopInt);
    const bool keyed = GetBuiltinBool(look, item::TitleBarButtonTransparentBool);
    // The title button strip holds 18 frames side by side, so one frame is a 1/18 slice of its
    // width.
    const int fw = buttons.width() / 18;
    // Buttons are placed right to left: x begins at the right edge plus the look's offset and
    // moves left one frame width plus a 1-pixel gap before each button.
    int x = W + GetBuiltinInt(look, item::TitleBarButtonRightOffsetInt);
    for (int first : {16, 13, 7}) {
        x -= fw + 1;
        const QImage f = copyBitmapFrame(buttons, 18, first);
        // When the look asks for transparency, each frame is drawn with a key colour that
        // autoTransparentKey picks from that frame.
        DrawBitmap(img, x, top, f, keyed ? std::optional<std::uint32_t>(autoTransparentKey(f)) : std::nullopt);
    }
    const QImage box = copyBitmapFrame(buttons, 18, 1);
    DrawBitmap(img, GetBuiltinInt(look, item::TitleBarButtonLeftOffsetInt) + 1, top - 1, box,
               keyed ? std::optional<std::uint32_t>(autoTransparentKey(box)) : std::nullopt);
    {
        QPainter p(&img);
        p.setPen(look == TglzUIStyle::Pearl ? Qt::black : Qt::white);
        QFont font("Tahoma");
        font.setBold(true);
        font.setPixelSize(12);
        p.setFont(font);
        // The caption is centred vertically in a box one frame width tall, starting level with the
        // buttons.
        p.drawText(QRect(26, top, 300, fw), Qt::AlignVCenter, QString("Pairline - ") + styleName(look));
    }
    // Border.
    const TColor border = GetBuiltinColor(look, item::FormBorderColor);
    const int bw = GetBuiltinInt(look, item::FormBorderWidthInt);
    // The border is bw pixels thick on the left, right and bottom edges; the sides start at y 3
    // and do not reach the top.
    for (int i = 0; i < bw; ++i)
        for (int y = 3; y < H; ++y) {
            img.setPixel(i, y, toQColor(border).rgb());
            img.setPixel(W - 1 - i, y, toQColor(border).rgb());
        }
    for (int i = 0; i < bw; ++i)
        for (int xx = 0; xx < W; ++xx)
            img.setPixel(xx, H - 1 - i, toQColor(border).rgb());

    // Buttons: normal, hot, pressed at 80 x 27.
    QImage button;
    LoadBuiltinBitmap(look, item::ButtonImage, &button);
    const bool transparentButton = GetBuiltinBool(look, item::ButtonTransparentBool);
    for (int f = 1; f <= 3; ++f) {
        // Each 80 x 27 button is drawn onto a copy of the canvas beneath it, so transparent parts
        // show the real background, then pasted back in place.
        QImage b = img.copy(20 + (f - 1) * 95, 50, 80, 27);
        DrawSkinBitmapStretched(copyBitmapFrame(button, 3, f), b, b.rect(), transparentButton);
        QPainter p(&b);
        p.setPen(Qt::black);
        p.drawText(b.rect(), Qt::AlignCenter, f == 1 ? "Go" : f == 2 ? "Set TX" : "Pressed");
        p.end();
        DrawBitmap(img, 20 + (f - 1) * 95, 50, b);
    }
    // Check and radio boxes, all four frames.
    QImage check, radio;
    LoadBuiltinBitmap(look, item::CheckBoxImage, &check);
    LoadBuiltinBitmap(look, item::RadioButtonImage, &radio);
    // Check and radio pictures hold four frames each, 30 pixels apart; only the radio frames are
    // drawn with a key colour.
    for (int f = 1; f <= 4; ++f) {
        DrawBitmap(img, 20 + (f - 1) * 30, 95, copyBitmapFrame(check, 4, f));
        const QImage r = copyBitmapFrame(radio, 4, f);
        DrawBitmap(img, 150 + (f - 1) * 30, 95, r, autoTransparentKey(r));
    }
    // Progress bar at 60 %.
    QImage progress;
    LoadBuiltinBitmap(look, item::ProgressBarImage, &progress);
    const int pw = 200, ph = 14, px = 20, py = 125;
    QImage bar = newBitmap(pw, ph, GetBuiltinColor(look, item::ControlBackgroundColor));
    // The fill stops at (200 - 1) * 60 / 100 = 119 inside a 1-pixel inset, and the control border
    // is painted over the edge afterwards.
    StretchBitmap(bar, rectLTRB(1, 1, (pw - 1) * 60 / 100, ph - 1), progress, progress.rect());
    {
        QPainter p(&bar);
        DrawControlBorder(p, bar.rect(), GetBuiltinColor(look, item::ControlBorderColor), 0, false);
    }
    DrawBitmap(img, px, py, bar);
    // Tab strip: line, an active and two inactive tabs, scroll arrows.
    QImage tab, line, arrows;
    LoadBuiltinBitmap(look, item::TabControlTabImage, &tab);
    LoadBuiltinBitmap(look, item::TabControlBarImage, &line);
    LoadBuiltinBitmap(look, item::ScrollButtonImage, &arrows);
    const QImage active = copyBitmapFrame(tab, 2, 1), inactive = copyBitmapFrame(tab, 2, 2);
    const int ty = 155, ih = inactive.height();
    // The tab line is stretched just below the tabs, from x 20 to 400.
    StretchBitmap(img, rectLTRB(20, ty + ih, 400, ty + ih + line.height()), line, line.rect());
    DrawThreePartHorizontal(inactive, img, QRect(30, ty, 70, ih), false, false);
    // The active tab is drawn after both neighbours at the same x positions, one pixel lower and
    // wider, so it overlaps their edges.
    DrawThreePartHorizontal(active, img, QRect(100, ty + 1, 80, ih), false, false);
    DrawThreePartHorizontal(inactive, img, QRect(180, ty, 70, ih), false, false);
    // The arrow picture has four frames; frames 3 and 1 sit side by side at the right end of the
    // strip.
    DrawBitmap(img, 400 - 2 * (arrows.width() / 4) - 2, ty, copyBitmapFrame(arrows, 4, 3));
    DrawBitmap(img, 400 - arrows.width() / 4, ty, copyBitmapFrame(arrows, 4, 1));
    // Doubled in size with Qt's default fast transformation, so pixels are repeated rather than
    // smoothed.
    return img.scaled(img.width() * 2, img.height() * 2);
}

} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication must exist before images can be painted with text or fonts.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The output folder is created if needed; a failure here shows up as failed saves below.
    QDir().mkpath(dir);
    int failed = 0;
    for (const QString& name : builtinPictureNames()) {
        // Every picture is attempted even after a failure, and each failed write is reported and
        // counted.
        if (!builtinPicture(name).save(QDir(dir).filePath(name + ".png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            ++failed;
        }
    }
    for (TglzUIStyle look : {TglzUIStyle::Pearl, TglzUIStyle::Meadow, TglzUIStyle::Marine, TglzUIStyle::Amber,
                             TglzUIStyle::Glacier})
        if (!preview(look).save(QDir(dir).filePath(QString("preview_") + styleName(look) + ".png")))
            ++failed;
    // The exit code is 1 if any picture or preview could not be written.
    return failed ? 1 : 0;
}
