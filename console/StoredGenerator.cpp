#include "console/StoredGenerator.h"

namespace console {

namespace {

QString shown(const QString& text) { return text.isEmpty() ? QStringLiteral("nothing") : u'"' + text + u'"'; }

} // namespace

QString changedGeneratorText(const QString& key, const QString& file, const QString& known, const QString& now)
{
    return QStringLiteral("%1 in %2 changed while the program ran: the program loaded or last wrote %3 there, the "
                          "file holds %4. The program's own generator is stored there, going on after the file's "
                          "counts where they are further on")
        .arg(key, file, shown(known), shown(now));
}

} // namespace console
