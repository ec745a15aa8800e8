/*
 * Copies a stored frame definition onto a skinned window with one setter per field, in the
 * definition's reading order, and rebuilds the title bar's buttons partway through.
 */
#include "skin/FormFrameDefinition.h"

#include "skin/TglzForm.h"
#include "skin/TglzTitleBar.h"

namespace skin {

void applyFormFrameDefinition(TglzForm& frame, const FormFrameDefinition& d)
{
    frame.setTitleBarCustom(d.titleBarCustom);
    frame.setUIStyle(d.uiStyle);
    frame.setUIStyleAutoUpdateSub(d.uiStyleAutoUpdateSub);
    frame.setBorderColor(d.borderColor);
    frame.setBorderWidth(d.borderWidth);
    frame.setTitleBarVisible(d.titleBarVisible);
    frame.setColor(d.color);
    // Without a title bar the button definitions are skipped, but every other field still applies.
    if (TglzTitleBar* bar = frame.TitleBar()) {
        TglzTitleBarButtons& buttons = bar->Buttons();
        // Cleared first, so applying a definition twice leaves one set of buttons, in stored
        // order.
        buttons.Clear();
        for (const TitleBarButtonDefinition& stored : d.titleBarButtons) {
            TglzTitleBarButton* button = buttons.Add();
            button->setButtonType(stored.type);
            button->setVisible(stored.visible);
            if (stored.top >= 0)
                button->setTop(stored.top);
        }
        // The new buttons take their pictures from the bar's look.
        bar->setUIStyle(bar->UIStyle());
    }
    frame.setTitleBarDrawAppIcon(d.titleBarDrawAppIcon);
    // The family text is read as Latin-1.
    QFont font(QString::fromLatin1(d.font.family));
    font.setPixelSize(d.font.pixelHeight);
    font.setBold(d.font.bold);
    frame.setFont(font);
    frame.setFontColor(d.font.color);
    frame.setMenuBarColor(d.menuBarColor);
    frame.setMenuBarHeight(d.menuBarHeight);
    frame.setRoundCorner(d.roundCorner);
    frame.setRoundCornerBottom(d.roundCornerBottom);
}

} // namespace skin
