#include "resources/console/ConsolePictures.h"

#include "resources/skin/PictureKit.h"

#include <QPainterPath>

#include <functional>

namespace consolepictures {
namespace {

using skin::pictures::canvas;
using skin::pictures::flattenKeyed;
using skin::pictures::painterOn;

// The light grey the windows' backgrounds are near, for the antialiased edges.
const QColor kMatte(231, 231, 231);
const QColor kOutline(90, 96, 104);
const QColor kBody(200, 204, 210);
const QColor kConnector(154, 160, 168);
const QColor kHole(51, 56, 62);
const QColor kGreen(26, 154, 58);
const QColor kRed(208, 32, 32);

// A USB receiver standing upright: its body, and the plug below it with its two contacts.
void drawReceiver(QPainter& p)
{
    p.setPen(QPen(kOutline, 2));
    p.setBrush(kConnector);
    p.drawRect(QRectF(39, 69, 18, 21));
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(32, 9, 32, 60), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kHole);
    p.drawRect(QRectF(42, 74, 5, 5));
    p.drawRect(QRectF(50, 74, 5, 5));
}

// The receiver with a mark over it, drawn as one stroke with a clean point where
// it turns and square ends.
QImage receiverMarked(const QPainterPath& mark, QColor colour, double width)
{
    QImage img = canvas(96, 96);
    auto p = painterOn(img);
    drawReceiver(*p);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p->drawPath(mark);
    p->end();
    return flattenKeyed(img, kMatte);
}

// Connected: a check mark.
QImage connected()
{
    QPainterPath check;
    check.moveTo(24, 49);
    check.lineTo(40, 65);
    check.lineTo(74, 26);
    return receiverMarked(check, kGreen, 9);
}

// No receiver: a cross.
QImage noDevice()
{
    QPainterPath cross;
    cross.moveTo(17, 22);
    cross.lineTo(79, 80);
    cross.moveTo(79, 22);
    cross.lineTo(17, 80);
    return receiverMarked(cross, kRed, 8);
}

// The small pictures are drawn pixel by pixel: at 16 x 16 an antialiased edge is
// half the picture.
QImage small(const std::function<void(QPainter&)>& draw)
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    draw(p);
    p.end();
    return flattenKeyed(img, kMatte);
}

// The run is over: a chequered finishing flag on its pole.
QImage unitDone()
{
    return small([](QPainter& p) {
        p.fillRect(2, 1, 2, 15, kOutline);
        p.fillRect(4, 1, 12, 10, kOutline);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                p.fillRect(5 + 2 * col, 2 + 2 * row, 2, 2, (row + col) % 2 ? QColor(Qt::black) : QColor(Qt::white));
    });
}

// Waiting for the keyboard: a keyboard, three rows of keys and the space bar.
QImage keyboardWait()
{
    return small([](QPainter& p) {
        p.fillRect(0, 3, 16, 10, kOutline);
        p.fillRect(1, 4, 14, 8, kBody);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 6; ++col)
                p.fillRect(2 + 2 * col + row, 5 + 2 * row, 1, 1, kHole);
        p.fillRect(2, 9, 1, 1, kHole);
        p.fillRect(4, 9, 8, 1, kHole);
        p.fillRect(13, 9, 1, 1, kHole);
    });
}

struct Named {
    const char* name;
    QImage (*draw)();
};

constexpr Named kPictures[] = {
    {"connected", connected},
    {"keyboard_wait", keyboardWait},
    {"no_device", noDevice},
    {"unit_done", unitDone},
};

} // namespace

QStringList consolePictureNames()
{
    QStringList names;
    for (const Named& n : kPictures)
        names.append(QLatin1String(n.name));
    return names;
}

QImage drawConsolePicture(const QString& name)
{
    for (const Named& n : kPictures)
        if (name == QLatin1String(n.name))
            return n.draw();
    return {};
}

} // namespace consolepictures
