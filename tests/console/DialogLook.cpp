/*
 * Checks a screenshot of a dialog against the look table and a reference image, and takes such
 * screenshots. dialogLookFaults samples the frame border first and only then compares every pixel,
 * returning early when the sizes differ. passwordPromptShot builds the library's prompt and grabs
 * it through shownShot, so both images of a comparison can come from the same grab path and pixel
 * format.
 */
#include "tests/console/DialogLook.h"

#include "skin/Colors.h"
#include "skin/TfrmInput.h"
#include "skin/TglzInputDialog.h"
#include "skin/ThemeItems.h"
#include "skin/Themes.h"

#include <QDialog>
#include <QTest>

#include <memory>
#include <string>

namespace testsupport {

namespace {

// Drops the alpha byte and pads to six lowercase hex digits, so 0xFF00A0FF prints as 00a0ff.
std::string hex(QRgb c) { return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toStdString(); }

} // namespace

std::vector<Fault> dialogLookFaults(const QImage& shot, TglzUIStyle look, const QImage& reference)
{
    std::vector<Fault> faults;
    const int w = shot.width();
    const int h = shot.height();
    // The frame's border: left, right and bottom edge, in the look's colour and width.
    const QRgb border = skin::toQColor(skin::GetBuiltinColor(look, skin::item::FormBorderColor)).rgb();
    const int width = skin::GetBuiltinInt(look, skin::item::FormBorderWidthInt);
    // One sample per border pixel row. With width 2 on a 100x80 shot, the left edge is read at
    // (0,40) and (1,40), the right at (99,40) and (98,40), and the bottom at (50,79) and (50,78);
    // the top edge is not read.
    for (int i = 0; i < width; ++i) {
        const std::pair<const char*, QPoint> edges[] = {
            {"left", {i, h / 2}}, {"right", {w - 1 - i, h / 2}}, {"bottom", {w / 2, h - 1 - i}}};
        for (const auto& [edge, at] : edges)
            if ((shot.pixel(at) & 0xFFFFFF) != (border & 0xFFFFFF))
                faults.push_back({std::string(edge) + " border at " + std::to_string(at.x()) + "," + std::to_string(at.y())
                                  + " is " + hex(shot.pixel(at)) + ", the look's border colour is " + hex(border)});
    }
    // Returns before the pixel loop, which reads reference at the shot's coordinates and so needs
    // equal sizes.
    if (shot.size() != reference.size()) {
        faults.push_back({"the window is " + std::to_string(w) + "x" + std::to_string(h) + ", the reference "
                          + std::to_string(reference.width()) + "x" + std::to_string(reference.height())});
        return faults;
    }
    // Title bar, caption, icon, text and buttons.
    int differ = 0;
    QRect where;
    // where starts as a null QRect, so the first differing pixel becomes the whole box and each
    // later one widens it to the bounding rectangle.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != (reference.pixel(x, y) & 0xFFFFFF)) {
                ++differ;
                where |= QRect(x, y, 1, 1);
            }
    if (differ > 0)
        faults.push_back({std::to_string(differ) + " pixels differ from the reference, within (" + std::to_string(where.x())
                          + "," + std::to_string(where.y()) + " " + std::to_string(where.width()) + "x"
                          + std::to_string(where.height()) + ")"});
    return faults;
}

QImage shownShot(QDialog& window)
{
    // Shows the window only if it is hidden, then waits for exposure without checking the result
    // and 20 ms more for painting; the RGB32 conversion gives every shot one pixel format.
    if (!window.isVisible())
        window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QTest::qWait(20);
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage passwordPromptShot(TglzUIStyle look)
{
    TglzInputDialog prompt;
    prompt.setUIStyle(look);
    prompt.setCaption(QStringLiteral("Setting"));
    prompt.setPromptText(QStringLiteral("PASSWORD:"));
    prompt.setPasswordChar(QLatin1Char('*'));
    const std::unique_ptr<TfrmInput> window = prompt.BuildForm();
    return shownShot(*window);
}

} // namespace testsupport
