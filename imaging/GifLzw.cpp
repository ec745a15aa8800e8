#include "imaging/GifLzw.h"

#include "imaging/GraphicErrors.h"

#include <algorithm>
#include <array>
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
    RowWriter(std::span<std::uint8_t> pixels, int width, int height, int bitCount, bool interlaced)
        : pixels_(pixels), width_(width), height_(height), bitCount_(bitCount),
          rowBytes_(DibRowBytes(width, bitCount)), order_(height, interlaced)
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
            pack(dibRow(order_.row()));
        order_.advance();
        cur_ = done() ? nullptr : target();
    }

private:
    std::uint8_t* dibRow(int row) const
    {
        return pixels_.data() + static_cast<std::int64_t>(height_ - 1 - row) * rowBytes_;
    }
    std::uint8_t* target() { return bitCount_ == 8 ? dibRow(order_.row()) : line_.data(); }

    void pack(std::uint8_t* out) const
    {
        const std::uint8_t* in = line_.data();
        if (bitCount_ == 4) {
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

    std::span<std::uint8_t> pixels_;
    int width_;
    int height_;
    int bitCount_;
    std::int64_t rowBytes_;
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

// Packs codes least-significant bit first into sub-blocks of at most 255 bytes.
class BitPacker {
public:
    explicit BitPacker(QByteArray& out) : out_(out) {}
    void put(int code, int width)
    {
        acc_ |= static_cast<std::uint64_t>(code) << nbits_;
        nbits_ += width;
        while (nbits_ >= 8) {
            block_[len_++] = static_cast<char>(acc_ & 0xFF);
            acc_ >>= 8;
            nbits_ -= 8;
            if (len_ == 255)
                writeBlock();
        }
    }
    void finish()
    {
        if (nbits_ > 0) {
            block_[len_++] = static_cast<char>(acc_ & 0xFF);
            acc_ = 0;
            nbits_ = 0;
        }
        if (len_ > 0)
            writeBlock();
        out_.append('\0');
    }

private:
    void writeBlock()
    {
        out_.append(static_cast<char>(len_));
        out_.append(block_.data(), len_);
        len_ = 0;
    }
    QByteArray& out_;
    std::uint64_t acc_ = 0;
    int nbits_ = 0;
    std::array<char, 255> block_{};
    int len_ = 0;
};

constexpr int kHashSlots = 17777;
constexpr int kLastCodeBeforeReset = 4093;

struct StringRecord {
    std::uint16_t prefix;
    std::uint16_t code;
    std::uint8_t suffix;
};

int readPixel(const std::uint8_t* row, int x, int bitCount)
{
    switch (bitCount) {
    case 8:
        return row[x];
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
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
        RowWriter rows(pixels, width, height, bitCount, interlaced);
        return decode(raw, bitCount, frameBits, tolerant, rows, reporter);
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

        std::vector<StringRecord> records(kTableSize);
        std::vector<std::int16_t> hashSlots(kHashSlots, -1);
        BitPacker packer(out);
        int codeWidth = initialWidth;
        int limit = 1 << codeWidth;
        int nextCode = endCode + 1;
        int used = 0; // records in use since the last reset
        bool haveCurrent = false;
        int current = 0;
        int hash = 0;
        int run = 0;

        packer.put(clear, codeWidth);
        std::vector<std::uint8_t> line(bitCount == 8 ? 0 : static_cast<std::size_t>(width));
        RowOrder order(height, interlaced);
        for (int n = 0; !order.done(); ++n, order.advance()) {
            const std::uint8_t* row = pixels.data() + static_cast<std::int64_t>(height - 1 - order.row()) * rowBytes;
            if (bitCount != 8) {
                for (int x = 0; x < width; ++x)
                    line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(readPixel(row, x, bitCount));
                row = line.data();
            }
            for (int x = 0; x < width; ++x) {
                const int pixel = row[x];
                if (!haveCurrent) {
                    current = pixel;
                    hash = (pixel + 3) * 301;
                    run = 1;
                    haveCurrent = true;
                    continue;
                }
                ++run;
                // Below 2^32: run stays under 4096 and hash under kHashSlots.
                hash = static_cast<int>(static_cast<std::uint32_t>(pixel + run + 4) * static_cast<std::uint32_t>(hash) %
                                        kHashSlots);
                int slot = hash;
                while (hashSlots[slot] >= 0) {
                    const StringRecord& r = records[hashSlots[slot]];
                    if (r.prefix == current && r.suffix == pixel)
                        break;
                    slot = slot + 1 == kHashSlots ? 0 : slot + 1;
                }
                if (hashSlots[slot] >= 0) {
                    current = records[hashSlots[slot]].code;
                    continue;
                }
                packer.put(current, codeWidth);
                const int assigned = nextCode++;
                records[used] = {static_cast<std::uint16_t>(current), static_cast<std::uint16_t>(assigned),
                                 static_cast<std::uint8_t>(pixel)};
                hashSlots[slot] = static_cast<std::int16_t>(used++);
                current = pixel;
                hash = (pixel + 3) * 301;
                run = 1;
                if (assigned >= limit) {
                    limit <<= 1;
                    ++codeWidth;
                } else if (assigned > kLastCodeBeforeReset) {
                    packer.put(current, codeWidth);
                    packer.put(clear, codeWidth);
                    haveCurrent = false;
                    run = 0;
                    nextCode = endCode + 1;
                    codeWidth = initialWidth;
                    limit = 1 << codeWidth;
                    used = 0;
                    std::fill(hashSlots.begin(), hashSlots.end(), std::int16_t(-1));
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
        packer.finish();
        return 0;
    });
}

} // namespace imaging
