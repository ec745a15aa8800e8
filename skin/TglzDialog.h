#pragma once
// Base of the two dialog components: a window holds one like any component and
// runs it with Execute, which builds a fresh skinned dialog window, shows it
// modally and frees it.

#include "skin/Colors.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzUIStyle.h"

#include <QFont>
#include <QObject>
#include <QPointer>

class QDialog;
class TglzForm;

// Where the dialog window opens (the platform's form positions this system uses).
enum class TPosition { poDesigned, poScreenCenter, poMainFormCenter };

class TglzDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
public:
    explicit TglzDialog(QObject* owner = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    TPosition Position() const { return position_; }
    void setPosition(TPosition p) { position_ = p; }
    // Until a look is set, the dialog has its owner window's look, as that
    // window's frame has it now: a dialog made before the frame, or shown after
    // the window changed its look, still draws as its window does.
    TglzUIStyle UIStyle() const;
    // Stores the look and colours the caption font for it.
    void setUIStyle(TglzUIStyle style);
    TglzFileTheme* FileTheme() const { return fileTheme_.data(); }
    void setFileTheme(TglzFileTheme* theme);
    // Font of the dialog window: message, prompt, field and buttons.
    QFont Font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    QFont CaptionFont() const { return captionFont_; }
    void setCaptionFont(const QFont& font) { captionFont_ = font; }
    // The look's caption colour, unless one was set after the look.
    skin::TColor CaptionFontColor() const;
    void setCaptionFontColor(skin::TColor c)
    {
        captionFontColor_ = c;
        captionColorFromLook_ = false;
    }
    Qt::CursorShape ButtonCursor() const { return buttonCursor_; }
    void setButtonCursor(Qt::CursorShape c) { buttonCursor_ = c; }

    // The modal result of the window.
    virtual int Execute() = 0;

    // What both stored dialog windows hold: minimum width 150, "MS Sans Serif"
    // of 11 pixels, and a frame in Meadow (border $C82C00 of 3 pixels, colour
    // $DEEBEF, corners of 13) with one Close button and a white Tahoma title.
    static TglzForm* BuildDialogFrame(QDialog* window);

protected:
    // Caption, look, file theme and title font on the window's frame, and its
    // place on the screen, as every dialog window gets them before it shows.
    void dressWindow(QDialog* window, TglzForm* frame) const;
    // Runs the window modally and answers its result.
    static int runModal(QDialog* window);

private:
    // The caption colour the look gives.
    skin::TColor lookCaptionColor() const;

    QString caption_ = QStringLiteral("glzDialog");
    TPosition position_ = TPosition::poScreenCenter;
    TglzUIStyle uiStyle_ = TglzUIStyle::Marine;
    bool ownerLook_ = true;
    bool captionColorFromLook_ = true;
    QPointer<TglzFileTheme> fileTheme_;
    QMetaObject::Connection fileThemeGone_;
    QFont font_;
    QFont captionFont_;
    skin::TColor captionFontColor_ = skin::clWhite;
    Qt::CursorShape buttonCursor_ = Qt::PointingHandCursor;
};
