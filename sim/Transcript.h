#pragma once
// Every report the simulator receives (set) and answers (get), with the time it
// happened on the platform clock. Lines read "<ms> set|get <nine hex bytes>",
// with " failed" after a transfer that failed.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace sim {

class Transcript {
public:
    struct Entry {
        std::uint32_t timeMs = 0;
        std::string path;
        bool isSet = true;
        bool ok = true;
        std::vector<std::uint8_t> bytes;
    };

    Transcript() = default;
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    void record(std::string path, bool isSet, bool ok, std::span<const std::uint8_t> bytes);
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> lines() const;
    void clear() { entries_.clear(); }
    // Also appends every line to this file as it happens; false when it does not open.
    bool appendTo(const std::string& fileName);
    // A line that is no report ("<ms> <text>"), to the file only: what the
    // station did beside the transfers.
    void note(const std::string& text);
    // A long-running program keeps only the file, not every entry in memory.
    void setKeepEntries(bool on) { keepEntries_ = on; }

    static std::string line(const Entry& e);
    // Bytes as upper-case hex pairs with a blank between them.
    static std::string hex(std::span<const std::uint8_t> bytes);

private:
    std::vector<Entry> entries_;
    std::FILE* file_ = nullptr;
    bool keepEntries_ = true;
};

} // namespace sim
