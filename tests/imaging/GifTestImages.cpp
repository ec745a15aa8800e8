/*
 * Supplies the pictures the animation tests use: a GIF from the source tree, any GIF loaded from a
 * path, and a one-frame GIF built from bytes held in the binary. It also supplies reference frames
 * composed by ImageMagick's convert, which runs in a temporary directory. Each loader builds a
 * fresh TGIFImage and hands ownership to the caller.
 */
#include "GifTestImages.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QString gifBindPath() { return QStringLiteral(PAIRLINE_SOURCE_DIR "/resources/animation/gifBind.gif"); }

std::unique_ptr<imaging::TGIFImage> loadGif(const QString& path)
{
    auto image = std::make_unique<imaging::TGIFImage>();
    image->LoadFromFile(path);
    return image;
}

std::unique_ptr<imaging::TGIFImage> singleFrameGif()
{
    // Red left half, blue right half; no graphic control block.
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0x80, 0x00, 0x00,
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
        0x04, 0x00, 0x00, 0x02, 0x06, 0x04, 0x12, 0x86, 0x9A, 0x17, 0x05, 0x00, 0x3B};
    auto image = std::make_unique<imaging::TGIFImage>();
    image->LoadFromBytes(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes));
    return image;
}

std::vector<QImage> composeWithImageMagick(const QString& path)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        return {};
    QTemporaryDir dir;
    QProcess p;
    // -coalesce writes every frame as the full screen after composition, one numbered PNG per
    // frame, starting at frame-0.
    p.start(convert, {path, QStringLiteral("-coalesce"), dir.filePath(QStringLiteral("frame-%d.png"))});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    std::vector<QImage> frames;
    // Reads frame-0, frame-1 and so on until the first file that fails to load. A failed or
    // timed-out run has already returned empty above.
    for (int i = 0;; ++i) {
        QImage img(dir.filePath(QStringLiteral("frame-%1.png").arg(i)));
        if (img.isNull())
            break;
        frames.push_back(img.convertToFormat(QImage::Format_ARGB32));
    }
    return frames;
}
