// PairlineStd's main window for README.md.
#include "console_std/TForm1.h"
#include "console_std/ui_TForm1.h"
#include "tests/console_std/StdWindowStation.h"
#include "tests/docs/DocsImages.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// PairlineStd after a passing unit, as the program starts without a settings file:
// the receiver of that unit is forgotten, and both lamps wait for the next.
TEST(DocsImages, PairlineStdAfterAPassingUnit)
{
    stdwindowtest::Station st;
    console_std::TForm1& f = *st.form;
    // The number drawn at each start, fixed for the picture.
    QString caption = f.ui->glzForm1->Caption();
    caption.replace(QRegularExpression(QStringLiteral(" TempID=\\d+$")), QStringLiteral(" TempID=27"));
    f.ui->glzForm1->setCaption(caption);
    f.show();
    st.rx.transmitter().powered = true;
    st.tick();
    ASSERT_TRUE(st.ui().btnGo->isEnabled());
    st.ui().btnGo->Click();
    ASSERT_EQ(st.ui().lblResult->text(), QStringLiteral("PASS"));
    docsimages::expectCommitted(f.grab().toImage(), QStringLiteral("pairline-std.png"));
}

} // namespace
