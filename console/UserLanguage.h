#pragma once
// The UI language the user keeps: the string value "LngSection" under the
// program's key of the user registry, holding the name of a TLanguateKind value.
// When no usable value is stored, the user is asked once, with the answer
// pre-selected from the system's code page, and the answer is kept.

#include "console/Lang.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform {
class UserRegistry;
}

namespace console {

inline constexpr const char* kLanguageValueName = "LngSection";

// "lkEng", "lkCht" or "lkChs": the value names exactly as declared.
QString LanguageName(TLanguateKind language);

// The language a stored value names. A value of three letters gets "lk" in front
// ("CHT" reads "lkCHT"); the names compare without regard to case. nullopt
// when it names none.
std::optional<TLanguateKind> LanguageFromStored(const QString& value);

// The language the chooser opens on for a system code page.
TLanguateKind LanguageOfCodePage(unsigned codePage);

// Asks the user; gets the language pre-selected and answers the one chosen.
using LanguageChooser = std::function<TLanguateKind(TLanguateKind preselected)>;

// The stored language; when there is none usable, the chooser's answer, which
// is then stored.
TLanguateKind LoadUserLanguage(platform::UserRegistry& registry, unsigned codePage, const LanguageChooser& choose);
// Keeps the language; false when the store cannot be written.
bool SaveUserLanguage(platform::UserRegistry& registry, TLanguateKind language);
// Forgets the stored language, so the next start asks again.
void ClearUserLanguage(platform::UserRegistry& registry);

} // namespace console
