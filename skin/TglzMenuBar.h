#pragma once
// The flat bar under the title bar with one button per top-level item of the
// frame's main menu. The frame draws the bar and its buttons.

#include <QPointer>
#include <QWidget>

#include <vector>

class QAction;
class TglzForm;

class TglzMenuBar : public QWidget {
    Q_OBJECT
public:
    enum class ButtonState { Normal, Hot, Selected };

    struct Button {
        QPointer<QAction> item;
        QString caption;
        bool enabled = true;
        QRect rect;
    };

    explicit TglzMenuBar(TglzForm* frame);

    TglzForm* Frame() const { return frame_; }
    // One button per action, in order; widths follow the captions.
    void setItems(const QList<QAction*>& items);
    // Captions and enabled states from the bound items.
    void refreshItems();
    const std::vector<Button>& buttons() const { return buttons_; }
    int buttonAt(QPoint p) const;
    ButtonState stateOf(int index) const;
    QColor Color() const { return color_; }
    void setColor(const QColor& c);
    // The bar and its buttons as they are painted.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutButtons();

    TglzForm* frame_;
    std::vector<Button> buttons_;
    QColor color_;
    int hot_ = -1;
    int selected_ = -1;
};
