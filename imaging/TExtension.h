#pragma once
// One GIF extension block as read from a file: its kind, the fixed header bytes that
// follow the label (starting with the block-size byte) and its data sub-blocks.

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace imaging {

class TExtension {
public:
    enum Kind : std::uint8_t { ekGraphicControl = 0, ekPlainText = 1, ekApplication = 2, ekComment = 3 };

    TExtension() = default;
    explicit TExtension(Kind kind);

    Kind kind = ekGraphicControl;
    QByteArray header;           // 6 bytes graphic control, 13 plain text, 12 application, none comment
    QList<QByteArray> subBlocks; // one entry per data sub-block

    static std::uint8_t LabelOf(Kind kind);
    // The header length that follows the label for the kind.
    static int HeaderSizeOf(Kind kind);
    void Assign(const TExtension& source) { *this = source; }
};

} // namespace imaging
