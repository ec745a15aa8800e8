#pragma once
// The skinned push button: the look's button picture stretched over the
// control, an optional glyph beside the caption.

#include "skin/TglzCustomButton.h"

class TglzButton : public TglzCustomButton {
    Q_OBJECT
    Q_PROPERTY(QImage Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(uint ResHandle READ ResHandle WRITE SetResHandle)

public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    explicit TglzButton(QWidget* parent = nullptr);

    QImage Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    // Kept for window definitions that store it; always 0.
    uint ResHandle() const { return 0; }
    void SetResHandle(uint) {}

protected:
    void UIStyleChanged() override;
    void DrawBackground(QImage& canvas, const QImage& picture) override;
    void DrawCaption(QImage& canvas) override;
    void DrawFocus(QImage& canvas) override;

private:
    QImage glyph_;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
    QPoint textPos_;
};
