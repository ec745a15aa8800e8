/*
 * Entries are queued by the typed adders, each with a kind byte and its payload. bytes() lays them
 * out as a 24-byte header, one 77-byte record per entry plus an all-zero closing record, and then
 * the payloads in order. Any field left at -1 keeps the computed offset, size or link, and setting
 * it forges a broken header or chain.
 */
#pragma once
// Builds skin files in memory for the tests: a header and a chain of entries, with
// knobs to break each part on purpose.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace skintest {

// An override of -1 means bytes() writes the computed value; kind 1 is the kind that integer()
// uses.
struct Entry {
    QByteArray name;
    std::uint8_t kind = 1;
    QByteArray data;
    // Overrides of what the writer would store (for broken files).
    std::int64_t dataOffset = -1;
    std::int64_t dataSize = -1;
    std::int64_t next = -1;
};

// Writes v little-endian over four bytes that already exist from at onward, so b must hold at
// least at + 4 bytes.
inline void putU32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Encodes the image as a BMP file, which is what image() stores as an entry's payload.
inline QByteArray bmpOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

inline QByteArray i32(std::int32_t v)
{
    QByteArray b(4, 0);
    putU32(b, 0, static_cast<std::uint32_t>(v));
    return b;
}

struct SkinFileWriter {
    QByteArray tag = "Glazkit_TB";
    std::uint32_t headerLength = 24;
    std::int64_t firstEntry = -1;
    std::vector<Entry> entries;

    SkinFileWriter& integer(const char* name, std::int32_t v) { entries.push_back({name, 1, i32(v)}); return *this; }
    SkinFileWriter& boolean(const char* name, std::uint8_t v) { entries.push_back({name, 2, QByteArray(1, char(v))}); return *this; }
    SkinFileWriter& text(const char* name, const QByteArray& v) { entries.push_back({name, 3, v}); return *this; }
    SkinFileWriter& image(const char* name, const QImage& img) { entries.push_back({name, 0, bmpOf(img)}); return *this; }

    // Header, then every entry (the last one closing the chain), then the data blocks.
    QByteArray bytes() const
    {
        // One record more than there are entries, for the closing record. With one entry the
        // buffer starts at 24 + 77 * 2 = 178 bytes, so that entry's payload lands at offset 178.
        const int n = static_cast<int>(entries.size()) + 1;
        QByteArray out(24 + 77 * n, 0);
        for (int i = 0; i < tag.size() && i < 12; ++i)
            out[i] = tag[i];
        putU32(out, 12, headerLength);
        // Bytes 16 to 19 stay zero, and the first-entry offset defaults to 24, right after the
        // header.
        putU32(out, 20, static_cast<std::uint32_t>(firstEntry >= 0 ? firstEntry : 24));
        for (int i = 0; i < n; ++i) {
            const int at = 24 + 77 * i;
            if (i == n - 1)
                break; // the closing entry stays all zero
            const Entry& e = entries[static_cast<std::size_t>(i)];
            for (int k = 0; k < e.name.size() && k < 64; ++k)
                out[at + k] = e.name[k];
            out[at + 64] = static_cast<char>(e.kind);
            // Payloads follow all records in entry order, so each offset is the size before
            // appending. A lone entry's next link defaults to 101, the closing record.
            const auto offset = static_cast<std::uint32_t>(out.size());
            out.append(e.data);
            putU32(out, at + 65, static_cast<std::uint32_t>(e.dataOffset >= 0 ? e.dataOffset : offset));
            putU32(out, at + 69, static_cast<std::uint32_t>(e.dataSize >= 0 ? e.dataSize : e.data.size()));
            putU32(out, at + 73, static_cast<std::uint32_t>(e.next >= 0 ? e.next : at + 77));
        }
        return out;
    }
};

// A view over b's bytes, usable only while b lives and is unchanged.
inline std::span<const std::uint8_t> spanOf(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

} // namespace skintest
