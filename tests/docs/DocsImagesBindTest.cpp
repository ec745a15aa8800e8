// PairlineBind's main window for README.md.
#include "console/TForm1.h"
#include "console/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "tests/docs/DocsImages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// PairlineBind after a mouse bound in "Bind Only" mode, as the program starts
// without a settings file.
TEST(DocsImages, PairlineBindAfterAPassingUnit)
{
    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    clock.setPumpQtEvents(true);
    sim::SimulatedReceiver rx;
    platform::setHidTransport(&rx);
    QTemporaryDir station;
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(station.path());
    {
        TForm1 form(nullptr, [] {});
        form.Halt = nullptr;
        form.show();
        clock.runFor(2500);
        ASSERT_NE(form.Link.DeviceHandle, -1);
        form.btnGoClick(&form);
        ASSERT_EQ(form.ui->lblResult->text(), QStringLiteral("Mouse PASS"));
        docsimages::expectCommitted(form.grab().toImage(), QStringLiteral("pairline-bind.png"));
    }
    QDir::setCurrent(previousDir);
    platform::setHidTransport(nullptr);
}

} // namespace
