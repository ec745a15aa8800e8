#pragma once
// A main window's UI language: the first-run chooser, the language kept per
// user, the window's language list and its switches. Both builds hold one over
// their own text table; the window brings its own captions (apply).

#include "console/Lang.h"

#include <QString>

#include <functional>

class QWidget;
class TForm2;
class TVrlImageComboBox;

namespace console {

class WindowLanguage {
public:
    // Makes table the one the captions read. list is the window's language list;
    // apply sets the window's captions in the current language.
    WindowLanguage(LangTableRef table, TVrlImageComboBox& list, std::function<void()> apply);

    // The chooser window, owned by owner, showing the main window's caption.
    TForm2* CreateLanguageChooser(QWidget& owner, const QString& mainCaption);
    // The stored language, else the chooser's answer (kept); then the list and
    // the captions follow it.
    void LoadLanguage();
    void SaveLanguage();
    // The list's choice becomes the language: captions, then kept.
    void cbbLangChange();
    // Forgets the stored language: the next start asks again.
    void btnClearLngClick();
    // True while the chooser shows.
    bool ChooserShowing() const;

    TForm2* Chooser() const { return chooser_; }

private:
    TVrlImageComboBox& list_;
    std::function<void()> apply_;
    TForm2* chooser_ = nullptr;
};

} // namespace console
