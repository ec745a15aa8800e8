/*
 * Declares the pair of spin arrows, whose two callbacks let the owner react to a step without
 * knowing about the buttons.
 */
#pragma once
// The up and down arrow buttons of a spin edit, one above the other, each
// repeating while held.

#include "skin/NotifyEvent.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"
#include "skin/TglzUIStyle.h"

#include <QWidget>

class TglzArrowButton;
class TglzFileTheme;

class TglzSpinButtons : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)

public:
    explicit TglzSpinButtons(QWidget* parent = nullptr);

    TglzUIStyle UIStyle() const;
    void setUIStyle(TglzUIStyle style);
    TglzFileTheme* FileTheme() const;
    void setFileTheme(TglzFileTheme* theme);

    TglzArrowButton* UpButton() const { return up_; }
    TglzArrowButton* DownButton() const { return down_; }

    // Each callback receives this widget as the sender; when no callback is set, a click does
    // nothing.
    skin::NotifyEvent OnUpClick;
    skin::NotifyEvent OnDownClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void RouteButtonClick(QObject* sender);
    void FitButtons(int width, int height);

    TglzArrowButton* up_;
    TglzArrowButton* down_;
};
