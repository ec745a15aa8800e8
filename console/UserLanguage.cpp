/*
 * Keeps the UI language in the user registry as a name string and resolves it at start-up.
 * LoadUserLanguage reads the stored name, and a name that matches a language wins. Otherwise the
 * code page picks a pre-selection, the chooser (when one is given) picks the answer, and that
 * answer is written back so that the next start does not ask. LanguageName and LanguageFromStored
 * convert between TLanguateKind and the stored names. Each name's index in kLanguageNames is its
 * enum value.
 */
#include "console/UserLanguage.h"

#include "console/ConsoleLog.h"
#include "platform/UserRegistry.h"

#include <algorithm>
#include <array>

namespace console {
namespace {

// The order must match the TLanguateKind values, because the values index this array.
constexpr std::array<const char*, kLanguageCount> kLanguageNames{"lkEng", "lkCht", "lkChs"};

// The system code pages of each Chinese script; every other one means English.
constexpr std::array<unsigned, 5> kSimplifiedCodePages{936, 10008, 50935, 51936, 52936};
constexpr std::array<unsigned, 5> kTraditionalCodePages{950, 10002, 20000, 20002, 50937};

template <std::size_t N> constexpr bool contains(const std::array<unsigned, N>& set, unsigned value)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

} // namespace

QString LanguageName(TLanguateKind language)
{
    // A value out of range is named as English.
    return QString::fromLatin1(kLanguageNames[language < kLanguageCount ? language : lkEng]);
}

std::optional<TLanguateKind> LanguageFromStored(const QString& value)
{
    // For example, "Chs" becomes "lkChs". Values of other lengths are compared as they are.
    const QString name = value.size() == 3 ? QStringLiteral("lk") + value : value;
    for (int i = 0; i < kLanguageCount; ++i)
        if (name.compare(QLatin1String(kLanguageNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TLanguateKind>(i);
    return std::nullopt;
}

TLanguateKind LanguageOfCodePage(unsigned codePage)
{
    if (contains(kSimplifiedCodePages, codePage))
        return lkChs;
    if (contains(kTraditionalCodePages, codePage))
        return lkCht;
    return lkEng;
}

TLanguateKind LoadUserLanguage(platform::UserRegistry& registry, unsigned codePage, const LanguageChooser& choose)
{
    // A value of another type reads as none: the chooser settles it.
    const std::optional<QString> stored =
        registry.readString(platform::UserRegistry::rootKey(), QLatin1String(kLanguageValueName));
    // A stored name that matches returns at once, with no write.
    if (const std::optional<TLanguateKind> language = stored ? LanguageFromStored(*stored) : std::nullopt)
        return *language;
    if (stored)
        qCInfo(lcConsole) << "stored language" << *stored << "names none; asking";
    const TLanguateKind preselected = LanguageOfCodePage(codePage);
    // With no chooser, the pre-selection is used. An answer out of range falls back to the
    // pre-selection.
    TLanguateKind chosen = choose ? choose(preselected) : preselected;
    if (chosen >= kLanguageCount)
        chosen = preselected;
    // The result of the write is not checked. A failure is only logged inside SaveUserLanguage,
    // and the language is still returned.
    SaveUserLanguage(registry, chosen);
    return chosen;
}

bool SaveUserLanguage(platform::UserRegistry& registry, TLanguateKind language)
{
    if (registry.writeString(platform::UserRegistry::rootKey(), QLatin1String(kLanguageValueName),
                             LanguageName(language)))
        return true;
    qCWarning(lcConsole) << "the UI language could not be kept";
    return false;
}

void ClearUserLanguage(platform::UserRegistry& registry)
{
    (void)registry.deleteValue(platform::UserRegistry::rootKey(), QLatin1String(kLanguageValueName));
}

} // namespace console
