#include "console/NameIndex.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Controls are found by name and type anywhere below the window; a name that
// is not there, a control of another type and one deleted since are none.
TEST(NameIndex, FindsByNameAndTypeAndForgetsDeletedControls)
{
    QWidget window;
    auto* group = new QWidget(&window);
    group->setObjectName("gbRX");
    auto* label = new QLabel(group);
    label->setObjectName("lblRX_Date");
    auto* button = new QPushButton(group);
    button->setObjectName("btnGo");
    console::NameIndex names(window);

    EXPECT_EQ(names.get<QLabel>("lblRX_Date"), label);
    EXPECT_EQ(names.get<QWidget>("gbRX"), group);
    EXPECT_EQ(names.get<QLabel>("btnGo"), nullptr);
    EXPECT_EQ(names.find("lblTX_Date"), nullptr);
    delete button;
    EXPECT_EQ(names.find("btnGo"), nullptr);
}

} // namespace
