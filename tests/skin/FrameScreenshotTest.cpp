// Pictures of a frame in each look, for a person to look at: written as PNG
// files to the build folder (screenshots/), window region applied.
#include "skin/TglzButton.h"
#include "skin/TglzEdit.h"
#include "skin/TglzForm.h"
#include "skin/TglzInputDialog.h"
#include "skin/TglzMainMenu.h"
#include "skin/TglzMessageDialog.h"
#include "skin/TfrmInput.h"
#include "skin/TfrmMsg.h"
#include "skin/TglzTitleBar.h"
#include "skin/TglzTitleBarPopupMenu.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Creates the screenshot folder on each call (mkpath also succeeds when it already exists) and
// returns the name plus .png inside it; the folder macro is joined as a string literal, so it must
// expand to one.
QString shotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
    return QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

// The window as the screen shows it: outside its region nothing.
QImage shapedGrab(QWidget* window)
{
    // ARGB32 gives each pixel an alpha byte, so writing 0 below makes pixels outside the region
    // fully transparent in the saved PNG rather than black.
    QImage img = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A window with no mask is taken as its whole rectangle, so an unshaped window comes out
    // unchanged.
    const QRegion region = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!region.contains(QPoint(x, y)))
                img.setPixel(x, y, 0);
    return img;
}

void save(const QImage& img, const QString& name)
{
    const QString path = shotPath(name);
    EXPECT_TRUE(img.save(path)) << path.toStdString();
}

TEST(FrameScreenshot, FrameInEachLook)
{
    const std::pair<TglzUIStyle, const char*> looks[] = {{TglzUIStyle::Pearl, "Pearl"},
                                                         {TglzUIStyle::Meadow, "Meadow"},
                                                         {TglzUIStyle::Marine, "Marine"},
                                                         {TglzUIStyle::Amber, "Amber"},
                                                         {TglzUIStyle::Glacier, "Glacier"}};
    for (const auto& [style, name] : looks) {
        // A fresh host for each look: the frame, menu and controls below are its children and go
        // with it when it leaves scope at the end of the pass.
        QWidget host;
        host.resize(420, 240);
        auto* frame = new TglzForm(&host);
        frame->setUIStyle(style);
        frame->setUIStyleAutoUpdateSub(true);
        frame->setCaption(QStringLiteral("PairlineBind - %1 look with a caption long enough to be cut").arg(name));
        // Shows the maximise button (index 2), so every title bar button appears in the picture.
        frame->TitleBar()->Buttons().Items(2)->setVisible(true);
        auto* menu = new TglzMainMenu(&host);
        QMenu* file = menu->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Open"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        QAction* log = file->addAction(QStringLiteral("Result &log"));
        log->setCheckable(true);
        log->setChecked(true);
        file->addSeparator();
        file->addAction(QStringLiteral("E&xit"))->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
        menu->addMenu(QStringLiteral("&Settings"));
        menu->addMenu(QStringLiteral("&Help"));
        // Handing the menu to the frame gives the frame a menu bar under its title bar.
        frame->setMenu(menu);
        auto* label = new QLabel(QStringLiteral("VID / PID:"), frame);
        label->move(20, 80);
        auto* edit = new TglzEdit(frame);
        edit->setGeometry(100, 76, 120, 21);
        edit->setText(QStringLiteral("248A 5B2F"));
        auto* go = new TglzButton(frame);
        go->setGeometry(20, 130, 90, 27);
        go->SetCaption(QStringLiteral("Go"));
        frame->setUIStyle(style); // hand the look to the controls made after it
        host.show();
        // A grab made before the window is exposed could catch it unpainted or without its region.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        const QImage shot = shapedGrab(&host);
        // The border colour frames the window (bottom-left corner pixel).
        EXPECT_EQ(shot.pixel(0, shot.height() - 1) & 0xFFFFFF, skin::toQColor(frame->BorderColor()).rgb() & 0xFFFFFF)
            << name;
        // File names come out as frame_pearl, frame_meadow and so on.
        save(shot, QStringLiteral("frame_%1").arg(QString::fromLatin1(name).toLower()));

        // The menu is never shown, so its first item (Open) is highlighted to picture the selected
        // look, and adjustSize lays out its items before the grab.
        file->setActiveAction(file->actions().first());
        file->adjustSize();
        save(file->grab().toImage(), QStringLiteral("menu_%1").arg(QString::fromLatin1(name).toLower()));

        TglzTitleBarPopupMenu* sys = frame->TitleBar()->SystemMenu();
        // updateItems sets which items are enabled from the visible title bar buttons before
        // Minimize is highlighted and the menu grabbed.
        sys->updateItems();
        sys->setActiveAction(sys->minimizeItem());
        sys->adjustSize();
        save(sys->grab().toImage(), QStringLiteral("systemmenu_%1").arg(QString::fromLatin1(name).toLower()));
    }
}

TEST(FrameScreenshot, Dialogs)
{
    TglzMessageDialog msg;
    msg.setCaption(QStringLiteral("PairlineStd"));
    msg.setIconType(TglzIconType::glzWarning);
    msg.setButtonCount(2);
    msg.setText(QStringLiteral("The receiver did not answer. Check the USB cable and try again."));
    msg.setUIStyle(TglzUIStyle::Meadow);
    // BuildForm builds the window from the settings made above; the returned pointer owns it, so
    // it is deleted when it leaves scope at the end of the test.
    auto form = msg.BuildForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    save(shapedGrab(form.get()), QStringLiteral("dialog_message"));

    TglzInputDialog input;
    input.setCaption(QStringLiteral("Setting"));
    input.setPromptText(QStringLiteral("PASSWORD:"));
    // With a password character set, the picture shows how the masked value is drawn.
    input.setPasswordChar(QLatin1Char('*'));
    input.setValueText(QStringLiteral("secret"));
    input.setUIStyle(TglzUIStyle::Meadow);
    auto inputForm = input.BuildForm();
    inputForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inputForm.get()));
    save(shapedGrab(inputForm.get()), QStringLiteral("dialog_input"));
}

} // namespace
