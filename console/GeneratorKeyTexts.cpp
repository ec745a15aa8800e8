/*
 * Keeps, per generator key, the last text loaded or written and a kept-aside mark. wrote records a
 * save's texts and collects their log lines, and keptAside matches only while the known text is
 * still the same.
 */
#include "console/GeneratorKeyTexts.h"

namespace console {

std::optional<QString> GeneratorKeyTexts::known(const QString& key) const
{
    const auto found = texts_.find(key);
    return found == texts_.end() ? std::nullopt : std::optional<QString>(found->second.text);
}

// Storing a text clears any kept-aside mark, so keptAside fails for the key until keepAside is
// called again.
void GeneratorKeyTexts::setKnown(const QString& key, const QString& text) { texts_[key] = {text, false}; }

QStringList GeneratorKeyTexts::wrote(const Written& written)
{
    QStringList said;
    for (const Write& w : written) {
        setKnown(w.key, w.text);
        if (!w.said.isEmpty())
            said.push_back(w.said);
    }
    return said;
}

void GeneratorKeyTexts::keepAside(const QString& key) { texts_[key].keptAside = true; }

bool GeneratorKeyTexts::keptAside(const QString& key, const QString& text) const
{
    const auto found = texts_.find(key);
    return found != texts_.end() && found->second.keptAside && found->second.text == text;
}

} // namespace console
