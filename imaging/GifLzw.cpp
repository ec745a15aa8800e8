#include "imaging/GifLzw.h"

#include "imaging/GraphicErrors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace imaging {

namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kTableSize = 1 << kMaxCodeWidth;

// Tells the listener about progress, once per whole percent.
class ProgressReporter {
public:
    explicit ProgressReporter(const ProgressFn& fn) : fn_(fn) {}
    void start()
    {
        if (fn_)
            fn_(TProgressStage::psStarting, 0, {});
    }
    void running(std::int64_t done, std::int64_t total)
    {
        if (!fn_ || total <= 0)
            return;
        const int percent = static_cast<int>(done * 100 / total);
        if (percent != last_) {
            last_ = percent;
            fn_(TProgressStage::psRunning, percent, {});
        }
    }
    void end()
    {
        if (fn_)
            fn_(TProgressStage::psEnding, 100, {});
    }
    void failed(const char* what)
    {
        if (fn_)
            fn_(TProgressStage::psEnding, 0, QString::fromUtf8(what));
    }

private:
    const ProgressFn& fn_;
    int last_ = -1;
};

// Runs body between the start and end reports; a failure reports its message and passes on.
template <typename Body>
auto withProgress(const ProgressFn& fn, Body body)
{
    ProgressReporter reporter(fn);
    reporter.start();
    try {
        auto result = body(reporter);
        reporter.end();
        return result;
    } catch (const std::exception& e) {
        reporter.failed(e.what());
        throw;
    }
}

// Collects one image row in natural pixel order and stores it into the bottom-up
// bitmap, packing 1- and 4-bit pixels. 8-bit rows are written in place.
class RowWriter {
public:
    // Row y of the picture at firstRow + y * stride (a bottom-up bitmap has the
    // last row first and a negative stride).
    // With unpacked, 4-bit rows are stored one byte a pixel; like packed ones,
    // each only once it is complete.
    RowWriter(std::uint8_t* firstRow, std::int64_t stride, int width, int height, int bitCount, bool interlaced,
              bool unpacked = false)
        : firstRow_(firstRow), stride_(stride), width_(width), bitCount_(bitCount), unpacked_(unpacked),
          order_(height, interlaced)
    {
        if (bitCount_ != 8)
            line_.resize(static_cast<std::size_t>(width_));
        cur_ = target();
    }

    bool done() const { return order_.done(); }
    std::uint8_t* cur() const { return cur_; }
    int width() const { return width_; }

    void finishRow()
    {
        if (bitCount_ != 8)
            pack(rowAt(order_.row()));
        order_.advance();
        cur_ = done() ? nullptr : target();
    }

private:
    std::uint8_t* rowAt(int row) const { return firstRow_ + static_cast<std::int64_t>(row) * stride_; }
    std::uint8_t* target() { return bitCount_ == 8 ? rowAt(order_.row()) : line_.data(); }

    void pack(std::uint8_t* out) const
    {
        const std::uint8_t* in = line_.data();
        if (unpacked_) {
            std::memcpy(out, in, static_cast<std::size_t>(width_));
        } else if (bitCount_ == 4) {
            int x = 0;
            for (; x + 1 < width_; x += 2)
                *out++ = static_cast<std::uint8_t>((in[x] << 4) | (in[x + 1] & 0x0F));
            if (x < width_)
                *out = static_cast<std::uint8_t>(in[x] << 4);
        } else {
            for (int x = 0; x < width_; x += 8) {
                std::uint8_t byte = 0;
                const int n = std::min(8, width_ - x);
                for (int i = 0; i < n; ++i)
                    byte |= static_cast<std::uint8_t>((in[x + i] & 1) << (7 - i));
                *out++ = byte;
            }
        }
    }

    std::uint8_t* firstRow_;
    std::int64_t stride_;
    int width_;
    int bitCount_;
    bool unpacked_;
    RowOrder order_;
    std::vector<std::uint8_t> line_;
    std::uint8_t* cur_ = nullptr;
};

// Reads codes least-significant bit first from the data sub-blocks behind the code
// size byte. Stops at a zero-length block or at the end of the data, whichever comes
// first, and never reads past either.
class CodeReader {
public:
    explicit CodeReader(std::span<const std::uint8_t> raw)
        : begin_(raw.data()), p_(raw.data() + 1), end_(raw.data() + raw.size())
    {
    }

    // Next code of width bits, or -1 when the data has run out.
    int read(int width, ProgressReporter& progress)
    {
        if (nbits_ < width) {
            refill(progress);
            if (nbits_ < width)
                return -1;
        }
        const int code = static_cast<int>(acc_ & ((1u << width) - 1));
        acc_ >>= width;
        nbits_ -= width;
        return code;
    }

private:
    void refill(ProgressReporter& progress)
    {
        while (nbits_ <= 56) {
            if (blockLeft_ == 0) {
                if (p_ >= end_ || *p_ == 0)
                    return;
                blockLeft_ = *p_++;
                progress.running(p_ - begin_, end_ - begin_);
                continue;
            }
            if (p_ >= end_)
                return;
            // Take as much of the current block as the accumulator holds at once.
            int take = std::min<int>({blockLeft_, (64 - nbits_) / 8, static_cast<int>(end_ - p_)});
            for (int i = 0; i < take; ++i) {
                acc_ |= static_cast<std::uint64_t>(*p_++) << nbits_;
                nbits_ += 8;
            }
            blockLeft_ -= take;
        }
    }

    const std::uint8_t* begin_;
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint64_t acc_ = 0;
    int nbits_ = 0;
    int blockLeft_ = 0;
};

struct DecodeTables {
    std::array<std::uint16_t, kTableSize> prefix;
    std::array<std::uint8_t, kTableSize> suffix; // last pixel of the code's string
    std::array<std::uint8_t, kTableSize> first;  // first pixel of the code's string
    std::array<std::uint16_t, kTableSize> length;
    std::array<std::uint8_t, kTableSize + 1> stack;
};

bool decode(std::span<const std::uint8_t> raw, int bitCount, int frameBits, bool tolerant,
            RowWriter& rows, ProgressReporter& progress)
{
    bool corrupt = false;
    int codeSize = raw[0];
    const bool sizeOutOfRange = codeSize < 2 || codeSize > 9;
    if (sizeOutOfRange) {
        if (!tolerant)
            throw EInvalidGraphicOperation(msg::CodeSizeRange);
        corrupt = true;
        codeSize = std::clamp(codeSize, 2, 9);
    }

    auto t = std::make_unique<DecodeTables>();
    const int clear = 1 << codeSize;
    const int endCode = clear + 1;
    const int firstFree = clear + 2;
    const int pixelMask = (1 << std::clamp(std::min(frameBits, bitCount), 1, 8)) - 1;
    // Roots are the codes below the clear code, whatever the colour table's depth: a
    // code size below the table's bit depth is legal and its roots stay roots.
    for (int r = 0; r < clear; ++r) {
        t->suffix[r] = t->first[r] = static_cast<std::uint8_t>(r & pixelMask);
        t->length[r] = 1;
    }

    CodeReader reader(raw);
    int width = codeSize + 1;
    int limit = 1 << width;
    int next = firstFree;
    bool open = true;
    int prev = -1; // no previous code: at the start and after a clear code
    bool afterClear = false;
    const int rowWidth = rows.width();
    int x = 0;

    while (!rows.done()) {
        const int code = reader.read(width, progress);
        if (code < 0) {
            corrupt = true; // the data ends before the frame is full
            break;
        }
        if (code == clear) {
            width = codeSize + 1;
            limit = 1 << width;
            next = firstFree;
            open = true;
            prev = -1;
            afterClear = true;
            continue;
        }
        if (code == endCode) {
            corrupt = true; // only a full frame may end
            break;
        }
        // A code size out of range lets at most the pixel right after a clear code through.
        if (sizeOutOfRange && !(afterClear && prev < 0))
            break;
        if (prev < 0) {
            if (code > endCode) {
                corrupt = true; // a table code with nothing in the table
                break;
            }
        } else {
            if (code > next || (code == next && !open)) {
                if (!tolerant)
                    throw EInvalidGraphicOperation(msg::CorruptData);
                corrupt = true;
                break;
            }
            if (open) {
                // The new string is the previous one plus the first pixel of this one; for
                // the code that is being defined right now that is the previous one's first.
                t->prefix[next] = static_cast<std::uint16_t>(prev);
                t->suffix[next] = code < next ? t->first[code] : t->first[prev];
                t->first[next] = t->first[prev];
                t->length[next] = static_cast<std::uint16_t>(t->length[prev] + 1);
                if (++next == limit) {
                    if (width == kMaxCodeWidth)
                        open = false;
                    else
                        limit = 1 << ++width;
                }
            }
        }
        prev = code;

        // Write the code's string: straight into the row when it fits, else through the
        // stack across row ends.
        const int len = t->length[code];
        std::uint8_t* row = rows.cur();
        if (x + len <= rowWidth) {
            std::uint8_t* p = row + x + len - 1;
            int k = code;
            while (k >= clear) {
                *p-- = t->suffix[k];
                k = t->prefix[k];
            }
            *p = t->suffix[k];
            x += len;
            if (x == rowWidth) {
                rows.finishRow();
                x = 0;
            }
        } else {
            std::uint8_t* s = t->stack.data() + len;
            int k = code;
            while (k >= clear) {
                *--s = t->suffix[k];
                k = t->prefix[k];
            }
            *--s = t->suffix[k];
            for (int i = 0; i < len && !rows.done(); ++i) {
                rows.cur()[x++] = s[i];
                if (x == rowWidth) {
                    rows.finishRow();
                    x = 0;
                }
            }
        }
    }
    return corrupt;
}

// Packs codes least-significant bit first into one growing byte stream; finish() cuts
// it into sub-blocks of at most 255 bytes. The code bits run on across sub-block
// boundaries, so packing first and framing afterwards writes the same bytes as framing
// while packing, without a length check per byte.
class BitPacker {
public:
    // Room for at least n more bytes of codes before the next reserve.
    void reserve(std::size_t n)
    {
        if (bytes_.size() - len_ < n + sizeof(std::uint64_t))
            bytes_.resize(std::max(bytes_.size() * 2, len_ + n + sizeof(std::uint64_t)));
    }
    // Callers reserve 2 bytes per code: a code adds at most 12 bits, a flush writes 4 bytes
    // and leaves fewer than 32 bits behind.
    void put(int code, int width)
    {
        acc_ |= static_cast<std::uint64_t>(code) << nbits_;
        nbits_ += width;
        if (nbits_ >= 32) {
            const auto word = static_cast<std::uint32_t>(acc_);
            const std::uint8_t b[4] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                       static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
            std::memcpy(bytes_.data() + len_, b, 4);
            len_ += 4;
            acc_ >>= 32;
            nbits_ -= 32;
        }
    }
    void finish(QByteArray& out)
    {
        reserve(8);
        for (; nbits_ > 0; nbits_ -= 8) {
            bytes_[len_++] = static_cast<std::uint8_t>(acc_ & 0xFF);
            acc_ >>= 8;
        }
        const auto* data = reinterpret_cast<const char*>(bytes_.data());
        out.reserve(out.size() + static_cast<qsizetype>(len_ + len_ / 255 + 2));
        for (std::size_t at = 0; at < len_; at += 255) {
            const auto n = std::min<std::size_t>(255, len_ - at);
            out.append(static_cast<char>(n));
            out.append(data + at, static_cast<qsizetype>(n));
        }
        out.append('\0');
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t len_ = 0;
    std::uint64_t acc_ = 0;
    int nbits_ = 0;
};

constexpr int kHashSlots = 17777;
constexpr int kLastCodeBeforeReset = 4093;

// hash * factor mod kHashSlots without a division: the fraction of the product over
// kHashSlots, held in kModBits bits, times kHashSlots gives the remainder (Lemire's
// direct remainder). Exact for every product below 2^29, checked exhaustively; the
// encoder's products stay below that: the factor is under 4356 (pixel + run + 4, a run
// never reaching 4096) and the hash under 77658 ((255 + 3) * 301 at a string's start).
// kModScale * factor is taken out of the hash's dependency chain, which leaves two
// multiplies on it instead of a multiply and a division.
constexpr int kModBits = 48;
constexpr std::uint64_t kModMask = (std::uint64_t{1} << kModBits) - 1;
constexpr std::uint64_t kModScale = kModMask / kHashSlots + 1;

std::uint64_t nextHash(std::uint64_t hash, std::uint64_t scaledFactor)
{
    return ((scaledFactor * hash) & kModMask) * kHashSlots >> kModBits;
}

struct StringRecord {
    std::uint16_t prefix;
    std::uint16_t code;
    std::uint8_t suffix;
};

// Pixels of each possible source byte, one byte per pixel: 1-bit pixels most
// significant bit first, 4-bit pixels high nibble first.
constexpr auto kUnpackBits = [] {
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            t[b][i] = static_cast<std::uint8_t>((b >> (7 - i)) & 1);
    return t;
}();
constexpr auto kUnpackNibbles = [] {
    std::array<std::array<std::uint8_t, 2>, 256> t{};
    for (int b = 0; b < 256; ++b) {
        t[b][0] = static_cast<std::uint8_t>(b >> 4);
        t[b][1] = static_cast<std::uint8_t>(b & 0x0F);
    }
    return t;
}();

// Unpacks a 1- or 4-bit row into one byte per pixel, a whole source byte per step;
// out holds width rounded up to a multiple of 8.
void unpackRow(const std::uint8_t* row, int width, int bitCount, std::uint8_t* out)
{
    if (bitCount == 4) {
        for (int x = 0; x < width; x += 2)
            std::memcpy(out + x, kUnpackNibbles[*row++].data(), 2);
    } else {
        for (int x = 0; x < width; x += 8)
            std::memcpy(out + x, kUnpackBits[*row++].data(), 8);
    }
}

} // namespace

std::int64_t DibRowBytes(std::int64_t width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

void RowOrder::advance()
{
    static constexpr int start[4] = {0, 4, 2, 1};
    static constexpr int step[4] = {8, 8, 4, 2};
    if (!interlaced_) {
        ++row_;
        return;
    }
    row_ += step[pass_];
    while (row_ >= height_ && pass_ < 3)
        row_ = start[++pass_];
}

bool DecodeLzw(std::span<const std::uint8_t> raw, int width, int height, int bitCount, bool interlaced,
               int frameBits, bool tolerant, std::span<std::uint8_t> pixels, const ProgressFn& progress)
{
    if (bitCount != 1 && bitCount != 4 && bitCount != 8)
        throw std::invalid_argument("DecodeLzw: bit count must be 1, 4 or 8");
    if (width < 0 || height < 0 ||
        static_cast<std::int64_t>(pixels.size()) < DibRowBytes(width, bitCount) * height)
        throw std::invalid_argument("DecodeLzw: pixel buffer too small");
    return withProgress(progress, [&](ProgressReporter& reporter) {
        if (raw.empty())
            return true;
        if (width == 0 || height == 0)
            return false;
        const std::int64_t rowBytes = DibRowBytes(width, bitCount);
        RowWriter rows(pixels.data() + (height - 1) * rowBytes, -rowBytes, width, height, bitCount, interlaced);
        return decode(raw, bitCount, frameBits, tolerant, rows, reporter);
    });
}

bool DecodeLzwRows(std::span<const std::uint8_t> raw, int width, int height, int bitCount, bool interlaced,
                   int frameBits, bool tolerant, std::uint8_t* rows, std::int64_t stride, const ProgressFn& progress)
{
    if (bitCount != 1 && bitCount != 4 && bitCount != 8)
        throw std::invalid_argument("DecodeLzwRows: bit count must be 1, 4 or 8");
    if (width < 0 || height < 0 || stride < (bitCount == 1 ? (static_cast<std::int64_t>(width) + 7) / 8 : width))
        throw std::invalid_argument("DecodeLzwRows: rows too short");
    return withProgress(progress, [&](ProgressReporter& reporter) {
        if (raw.empty())
            return true;
        if (width == 0 || height == 0)
            return false;
        RowWriter writer(rows, stride, width, height, bitCount, interlaced, bitCount == 4);
        return decode(raw, bitCount, frameBits, tolerant, writer, reporter);
    });
}

void EncodeLzw(QByteArray& out, int width, int height, int bitCount, bool interlaced,
               std::span<const std::uint8_t> pixels, const ProgressFn& progress)
{
    if (bitCount != 1 && bitCount != 4 && bitCount != 8)
        throw std::invalid_argument("EncodeLzw: bit count must be 1, 4 or 8");
    const std::int64_t rowBytes = DibRowBytes(width, bitCount);
    if (width < 0 || height < 0 || static_cast<std::int64_t>(pixels.size()) < rowBytes * height)
        throw std::invalid_argument("EncodeLzw: pixel buffer too small");

    withProgress(progress, [&](ProgressReporter& reporter) {
        // One-bit pixels still take the smallest code size GIF allows.
        const int initialWidth = bitCount == 1 ? 3 : bitCount + 1;
        const int clear = 1 << (initialWidth - 1);
        const int endCode = clear + 1;
        out.append(static_cast<char>(initialWidth - 1));

        // Records are written before any slot refers to them, so they need no clearing.
        const auto recordBlock = std::make_unique_for_overwrite<StringRecord[]>(kTableSize);
        const auto slotBlock = std::make_unique_for_overwrite<std::int16_t[]>(kHashSlots);
        StringRecord* const records = recordBlock.get();
        std::int16_t* const hashSlots = slotBlock.get();
        std::fill_n(hashSlots, kHashSlots, std::int16_t(-1));
        BitPacker packer;
        packer.reserve(16);
        int codeWidth = initialWidth;
        int limit = 1 << codeWidth;
        int nextCode = endCode + 1;
        int used = 0; // records in use since the last reset
        bool haveCurrent = false;
        int current = 0;
        std::uint64_t hash = 0;
        std::uint64_t run = 0;

        packer.put(clear, codeWidth);
        std::vector<std::uint8_t> line(bitCount == 8 ? 0 : static_cast<std::size_t>(width + 8));
        // Each pixel emits at most one code, a reset two more, the end two; at 2 bytes each.
        const std::size_t rowReserve = 2 * static_cast<std::size_t>(width) + 64;
        RowOrder order(height, interlaced);
        for (int n = 0; !order.done(); ++n, order.advance()) {
            const std::uint8_t* row = pixels.data() + static_cast<std::int64_t>(height - 1 - order.row()) * rowBytes;
            if (bitCount != 8) {
                unpackRow(row, width, bitCount, line.data());
                row = line.data();
            }
            packer.reserve(rowReserve);
            const std::uint8_t* const rowEnd = row + width;
            if (!haveCurrent && row < rowEnd) {
                current = *row++;
                hash = static_cast<std::uint64_t>(current + 3) * 301;
                run = 1;
                haveCurrent = true;
            }
            while (row < rowEnd) {
                const int pixel = *row++;
                ++run;
                hash = nextHash(hash, kModScale * (static_cast<std::uint64_t>(pixel) + run + 4));
                auto slot = static_cast<std::uint32_t>(hash);
                int found;
                for (;;) {
                    found = hashSlots[slot];
                    if (found < 0)
                        break;
                    const StringRecord& r = records[found];
                    if (r.prefix == current && r.suffix == pixel)
                        break;
                    slot = slot + 1 == kHashSlots ? 0 : slot + 1;
                }
                if (found >= 0) {
                    current = records[found].code;
                    continue;
                }
                packer.put(current, codeWidth);
                const int assigned = nextCode++;
                records[used] = {static_cast<std::uint16_t>(current), static_cast<std::uint16_t>(assigned),
                                 static_cast<std::uint8_t>(pixel)};
                hashSlots[slot] = static_cast<std::int16_t>(used++);
                current = pixel;
                hash = static_cast<std::uint64_t>(pixel + 3) * 301;
                run = 1;
                if (assigned >= limit) {
                    limit <<= 1;
                    ++codeWidth;
                } else if (assigned > kLastCodeBeforeReset) {
                    packer.put(current, codeWidth);
                    packer.put(clear, codeWidth);
                    nextCode = endCode + 1;
                    codeWidth = initialWidth;
                    limit = 1 << codeWidth;
                    used = 0;
                    std::fill_n(hashSlots, kHashSlots, std::int16_t(-1));
                    // The pixel after a reset starts the next string on its own.
                    haveCurrent = false;
                    if (row < rowEnd) {
                        current = *row++;
                        hash = static_cast<std::uint64_t>(current + 3) * 301;
                        run = 1;
                        haveCurrent = true;
                    }
                }
            }
            reporter.running(n + 1, height);
        }
        if (haveCurrent) {
            packer.put(current, codeWidth);
            // A decoder enters the last string's code as it reads this one; when that fills
            // the width, it reads the end code one bit wider.
            if (nextCode >= limit && codeWidth < kMaxCodeWidth)
                ++codeWidth;
        }
        packer.put(endCode, codeWidth);
        packer.finish(out);
        return 0;
    });
}

} // namespace imaging
