#pragma once
// The first-run language chooser: a small window in the Amber look asking the
// user for the UI language, with the flag list pre-selected by the caller and
// OK as the default button. Both builds use it; it lives as long as the main
// window that creates it. Its controls are made the first time they are asked
// for or the window is shown: a station with its language stored never shows
// it, and its start-up need not pay for it.

#include <QDialog>

namespace Ui {
class TForm2;
}
namespace skin {
class ImageList;
}

class TForm2 : public QDialog {
    Q_OBJECT

public:
    // mainCaption: the caption of the main window's frame, which the chooser shows too.
    explicit TForm2(const QString& mainCaption, QWidget* owner = nullptr);
    ~TForm2() override;

    // The chooser's controls (made on first use).
    Ui::TForm2* ui();
    // The language pictures of cbbLang.
    skin::ImageList* const imgsLang;

    void setVisible(bool visible) override;

    // Centred on the screen, with the main window's caption.
    void FormCreate(const QString& mainCaption);
    // Modal result 1: the chooser closes.
    void btnOKClick(QObject* Sender);

private:
    Ui::TForm2* const ui_;
    const QString mainCaption_;
    bool built_ = false;
};
