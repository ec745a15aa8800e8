#pragma once
// Test helpers: hand-built LZW code streams and GIF files, and giflib as an
// independent decoder and encoder to compare ours with.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace giftest {

// Packs codes LSB first into sub-blocks, tracking the code width the way a GIF
// decoder grows it (one table entry per code after the first since a clear).
class LzwStreamBuilder {
public:
    explicit LzwStreamBuilder(int codeSize);
    LzwStreamBuilder& clear();
    LzwStreamBuilder& code(int c);
    LzwStreamBuilder& codes(std::initializer_list<int> cs);
    LzwStreamBuilder& end();
    // The code size byte, the sub-blocks and the terminator.
    QByteArray bytes(bool terminator = true) const;
    int clearCode() const { return 1 << codeSize_; }
    int width() const { return width_; }

private:
    void put(int c, int width);
    int codeSize_;
    int width_;
    int next_;
    bool first_ = true;
    std::vector<std::uint8_t> data_;
    std::uint32_t acc_ = 0;
    int nbits_ = 0;
};

// A GIF file written field by field.
class GifBuilder {
public:
    GifBuilder& header(const char* sig = "GIF89a");
    GifBuilder& screen(int w, int h, int globalBits /* 0 = no table */, int background = 0);
    GifBuilder& graphicControl(int delay, int disposal, int transparent /* -1 none */);
    GifBuilder& comment(const std::vector<QByteArray>& lines);
    GifBuilder& plainText();
    GifBuilder& loop(int b1, int b2, int b3, const char* id = "NETSCAPE2.0");
    // A frame with the given raw data (code size byte and sub-blocks).
    GifBuilder& frame(int left, int top, int w, int h, const QByteArray& raw, int localBits = 0, bool interlaced = false);
    GifBuilder& raw(const QByteArray& bytes);
    GifBuilder& trailer();
    QByteArray bytes() const { return data_; }

private:
    void word(int v);
    QByteArray data_;
};

// Encodes top-down 8-bit indices with our encoder as raw frame data.
QByteArray encodeIndices(const std::vector<std::uint8_t>& indices, int w, int h, int bitCount, bool interlaced = false);
// A photo-like picture: smooth gradients with noise, values below colors.
std::vector<std::uint8_t> photoLike(int w, int h, int colors, std::mt19937& rng);

// What giflib makes of a GIF, frame by frame.
struct OracleFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> indices; // top-down, width x height
    int delayCs = -1;      // from the graphic control block, -1 without one
    int disposal = 0;
    int transparent = -1;
    std::vector<std::uint8_t> colors; // the table in force, RGB triples
};
struct OracleImage {
    int width = 0, height = 0;
    std::vector<OracleFrame> frames;
    int loopCount = -1; // -1 without a loop extension
    std::vector<std::string> comments;
};
// nullopt when giflib rejects the data.
std::optional<OracleImage> giflibDecode(const QByteArray& gif, std::string* error = nullptr);

// Writes frames with giflib: one global 2^bits colour table, optional loop and
// graphic control blocks.
struct OracleWriteFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> indices;
    int delayCs = -1;
    int disposal = 0;
    int transparent = -1;
    int localBits = 0; // 0 = use the global table
};
QByteArray giflibEncode(int w, int h, int bits, const std::vector<OracleWriteFrame>& frames, int loopCount = -1,
                        const std::string& comment = {});

QString testDataPath(const QString& name);

} // namespace giftest
