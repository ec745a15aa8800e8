/*
 * Builds the log line for a change to a generator key that storing the program's own generator
 * would lose. Both lostChange overloads feed one template, and each supplies the
 * numbering::losesChange variant for its generator type. The template compares the text the
 * program knows with the file's text. Only when they differ and the file's generator reads does
 * the template ask whether storing over it loses the change.
 */
#include "console/StoredGenerator.h"

#include "numbering/Continuation.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

namespace console {

namespace {

QString shown(const QString& text) { return text.isEmpty() ? QStringLiteral("nothing") : u'"' + text + u'"'; }

// losesChange: whether own, stored over after, loses a change since before
// (null: the known text is none or cannot be read).
template <class T, class LosesChange>
std::optional<QString> lostChangeOf(const QString& key, const QString& file, const GeneratorKeyTexts* texts,
                                    const StoredGenerator<T>& stored, LosesChange losesChange)
{
    const std::optional<QString> known = texts ? texts->known(key) : std::nullopt;
    // With no known text, or a file text equal to what the program loaded or last wrote, nothing
    // can have been lost.
    if (!known || *known == stored.text)
        return std::nullopt;
    // A key gone since is an edit: no program deletes one.
    if (stored.generator) {
        // The known text is parsed as the before state, which may come back null. A file text that
        // did not read (deleted or damaged) skips this test and is always reported.
        const std::unique_ptr<T> before = TextToComponent<T>(IniValueToComponentText(*known));
        if (!losesChange(before.get(), *stored.generator))
            return std::nullopt;
    }
    return QStringLiteral("%1 in %2 changed while the program ran: the program loaded or last wrote %3 there, the "
                          "file holds %4. The program's own generator is stored there, going on after the file's "
                          "counts where they are further on")
        .arg(key, file, shown(*known), shown(stored.text));
}

} // namespace

std::optional<QString> lostChange(const QString& key, const QString& file, const GeneratorKeyTexts* texts,
                                  const StoredGenerator<TProdSN>& stored, const TProdSN& own)
{
    return lostChangeOf(key, file, texts, stored, [&](const TProdSN* before, const TProdSN& after) {
        return numbering::losesChange(before, after, own);
    });
}

std::optional<QString> lostChange(const QString& key, const QString& file, const GeneratorKeyTexts* texts,
                                  const StoredGenerator<TProdRFID>& stored, const TProdRFID& own,
                                  const numbering::HandedOutRfids& handedOut)
{
    return lostChangeOf(key, file, texts, stored, [&](const TProdRFID* before, const TProdRFID& after) {
        return numbering::losesChange(before, after, own, handedOut);
    });
}

} // namespace console
