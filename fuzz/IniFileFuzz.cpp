// Settings files come from stations and from other tools: whatever the bytes, what
// is read from a file, written to a new file and read again gives the same
// sections, keys and values, and writing every value back into the file itself
// and adding a key changes no value that was there.
#include "ScratchFolder.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <vector>

using platform::IniFile;

namespace {

struct Entry {
    QString section, key, value;
    bool operator==(const Entry&) const = default;
};

// What reading sees: each section once, each key of it once (the first one wins).
// Read inside an update, so the file is parsed once and not for every key.
std::vector<Entry> contents(IniFile& ini)
{
    if (!ini.beginUpdate())
        std::abort();
    std::vector<Entry> out;
    for (const QString& section : ini.readSections()) {
        QStringList seen;
        for (const QString& entry : ini.readSectionValues(section)) {
            const qsizetype eq = entry.indexOf(u'=');
            const QString key = entry.left(eq);
            if (seen.contains(key, Qt::CaseInsensitive))
                continue;
            seen.push_back(key);
            const QString value = entry.mid(eq + 1);
            if (ini.readString(section, key, QStringLiteral("<not found>")) != value)
                std::abort();
            out.push_back({section, key, value});
        }
    }
    ini.cancelUpdate();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString folder = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("pairline.platform.*=false"));
        return fuzzsupport::scratchFolder("fuzz_ini");
    }();
    const QString path = folder + QStringLiteral("/TX.ini");
    const QString copy = folder + QStringLiteral("/copy.ini");
    QFile::remove(copy);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    IniFile ini(path);
    std::vector<Entry> read = contents(ini);
    // A section without a name can be read but never written.
    std::erase_if(read, [](const Entry& e) { return e.section.isEmpty(); });

    IniFile written(copy);
    if (!written.beginUpdate())
        std::abort();
    for (const Entry& e : read)
        if (!written.writeString(e.section, e.key, e.value))
            std::abort();
    if (!written.endUpdate())
        std::abort();
    IniFile reread(copy);
    if (contents(reread) != read)
        std::abort();

    // Back into the file itself, with one key added to its first section.
    const QString added = read.empty() ? QStringLiteral("Fuzz") : read.front().section;
    if (!ini.beginUpdate())
        std::abort();
    for (const Entry& e : read)
        if (!ini.writeString(e.section, e.key, e.value))
            std::abort();
    if (!ini.writeString(added, QStringLiteral("FuzzAdded"), QStringLiteral("1")) || !ini.endUpdate())
        std::abort();
    IniFile again(path);
    if (!again.beginUpdate())
        std::abort();
    for (const Entry& e : read) {
        const bool replaced = e.section.compare(added, Qt::CaseInsensitive) == 0
                              && e.key.compare(QLatin1String("FuzzAdded"), Qt::CaseInsensitive) == 0;
        if (!replaced && again.readString(e.section, e.key, QStringLiteral("<lost>")) != e.value)
            std::abort();
    }
    if (again.readString(added, QStringLiteral("FuzzAdded"), QString()) != QLatin1String("1"))
        std::abort();
    return 0;
}
