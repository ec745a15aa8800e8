#pragma once
// A panel that shows a picture (as it is, stretched or tiled) and a one-line
// caption, optionally over its parent's background.

#include "skin/Colors.h"
#include "skin/SkinDraw.h"

#include <QImage>
#include <QWidget>

class TglzCustomPanel : public QWidget, public skin::BackgroundSource {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(TglzDrawStyle DrawStyle READ DrawStyle WRITE SetDrawStyle)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(skin::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    enum TglzDrawStyle { glzNormal, glzStretch, glzTile };
    Q_ENUM(TglzDrawStyle)
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    // Which edge of the parent the panel is docked to; AutoSize leaves the
    // docked dimensions alone.
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

    explicit TglzCustomPanel(QWidget* parent = nullptr);

    QImage Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    TglzDrawStyle DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(TglzDrawStyle style);
    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }
    skin::TColor Color() const { return color_; }
    void SetColor(skin::TColor colour);
    QString Text() const { return text_; }
    void SetText(const QString& text);

    // The pixels the next paint copies to the screen.
    virtual QImage Render();
    void PaintOwnLook(QPainter& painter) override;

protected:
    // Fills the background when a foreign window hosts the panel; the
    // programs' panels always sit on their own windows, so there is nothing to do.
    virtual void FillBackground() {}
    virtual void TextChanged() {}
    virtual void PictureChanged();

    // Parent background (when Transparent) and the picture, or Color.
    void renderPicture(QImage& canvas) const;
    void paintEvent(QPaintEvent* e) override;

private:
    void adjustToPicture();

    QImage picture_;
    TglzDrawStyle drawStyle_ = glzNormal;
    TAlignment alignment_ = taCenter;
    TAlign align_ = alNone;
    bool transparent_ = false;
    bool autoSize_ = false;
    skin::TColor color_ = skin::clBtnFace;
    QString text_;
};
