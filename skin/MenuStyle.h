#pragma once
// The one style every skinned menu is drawn and measured through. It asks each
// menu for the component that owns it and draws the items in that component's
// look, so two menus in two looks never mix.

#include <QProxyStyle>

class QMenu;

namespace skin {

class MenuLookSource;

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    MenuStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* opt, QPainter* p,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* opt, const QWidget* widget) const override;

    // The look source a menu was hooked to, nullptr for a foreign menu.
    static const MenuLookSource* lookSourceOf(const QWidget* menu);
};

MenuStyle* sharedMenuStyle();

// Draws menu and every sub-menu, now and as they are added, through the shared
// style in the look of source (which must outlive menu).
void hookMenuTree(QMenu* menu, QObject* source);

} // namespace skin
