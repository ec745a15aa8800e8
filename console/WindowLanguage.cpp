/*
 * Links the window's language list, an optional modal chooser and the per-user registry record to
 * the shared current language. The chooser is shown only when CreateLanguageChooser has run before
 * LoadLanguage. Without it, the language the loader preselects is taken as it is. Loading and list
 * changes both end by calling apply, and a list change then also writes the choice to the
 * registry.
 */
#include "console/WindowLanguage.h"

#include "console/TForm2.h"
#include "console/UserLanguage.h"
#include "platform/CodePage.h"
#include "platform/UserRegistry.h"
#include "skin/TVrlImageComboBox.h"

#include "console/ui_TForm2.h"

namespace console {

WindowLanguage::WindowLanguage(LangTableRef table, TVrlImageComboBox& list, std::function<void()> apply)
    : list_(list), apply_(std::move(apply))
{
    CurrentLangTable = table;
}

TForm2* WindowLanguage::CreateLanguageChooser(QWidget& owner, const QString& mainCaption)
{
    chooser_ = new TForm2(mainCaption, &owner);
    return chooser_;
}

void WindowLanguage::LoadLanguage()
{
    platform::UserRegistry registry;
    CurrentLanguage = LoadUserLanguage(registry, platform::GetACP(), [this](TLanguateKind preselected) {
        if (!chooser_)
            return preselected;
        // The chooser opens on the loader's preselected language, and whatever the user leaves
        // selected when exec returns becomes the answer.
        chooser_->ui()->cbbLang->setItemIndex(preselected);
        chooser_->exec();
        return static_cast<TLanguateKind>(chooser_->ui()->cbbLang->ItemIndex());
    });
    list_.setItemIndex(CurrentLanguage);
    if (apply_)
        apply_();
}

void WindowLanguage::SaveLanguage()
{
    platform::UserRegistry registry;
    SaveUserLanguage(registry, CurrentLanguage);
}

void WindowLanguage::cbbLangChange()
{
    const int index = list_.ItemIndex();
    // An index of -1 (nothing selected) or past the last language leaves the language, the
    // captions and the registry untouched.
    if (index < 0 || index >= kLanguageCount)
        return;
    CurrentLanguage = static_cast<TLanguateKind>(index);
    if (apply_)
        apply_();
    SaveLanguage();
}

void WindowLanguage::btnClearLngClick()
{
    platform::UserRegistry registry;
    ClearUserLanguage(registry);
}

bool WindowLanguage::ChooserShowing() const { return chooser_ && chooser_->isVisible(); }

} // namespace console
