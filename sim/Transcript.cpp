/*
 * Records each report transfer as an Entry stamped with the platform clock. The entry's text line
 * is written to an open file at once, and the entry is kept in memory unless that is turned off.
 * appendTo chooses the file, note writes free text to the file only, and lines rebuilds the text
 * from the kept entries.
 */
#include "sim/Transcript.h"

#include "platform/Clock.h"

namespace sim {

Transcript::~Transcript()
{
    if (file_)
        std::fclose(file_);
}

void Transcript::record(std::string path, bool isSet, bool ok, std::span<const std::uint8_t> bytes)
{
    Entry e{platform::tickCount(), std::move(path), isSet, ok, {bytes.begin(), bytes.end()}};
    if (file_) {
        const std::string text = line(e) + '\n';
        std::fputs(text.c_str(), file_);
        // Flushing after each line means the file already holds every line written so far if the
        // program then stops dead and is killed.
        std::fflush(file_);
    }
    if (keepEntries_)
        entries_.push_back(std::move(e));
}

void Transcript::note(const std::string& text)
{
    if (!file_)
        return;
    const std::string l = std::to_string(platform::tickCount()) + ' ' + text + '\n';
    std::fputs(l.c_str(), file_);
    std::fflush(file_);
}

std::vector<std::string> Transcript::lines() const
{
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(line(e));
    return out;
}

bool Transcript::appendTo(const std::string& fileName)
{
    // Reopening closes the earlier file first; if the new open fails, file_ stays null and later
    // lines and notes go nowhere.
    if (file_)
        std::fclose(file_);
    file_ = std::fopen(fileName.c_str(), "a");
    return file_ != nullptr;
}

std::string Transcript::hex(std::span<const std::uint8_t> bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : bytes) {
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 0x0F];
    }
    return s;
}

std::string Transcript::line(const Entry& e)
{
    // For a set of bytes 01 A0 at 1200 ms this gives "1200 set 01 A0"; the path is kept in the
    // entry but never written.
    std::string s = std::to_string(e.timeMs) + (e.isSet ? " set" : " get");
    if (!e.bytes.empty())
        s += ' ' + hex(e.bytes);
    if (!e.ok)
        s += " failed";
    return s;
}

} // namespace sim
