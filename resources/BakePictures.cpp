// bake_pictures: draws or decodes pictures at build time and writes them as a C++
// source of constant pixel data with a table sorted by name (skin/BakedPicture.h),
// so that the programs draw and decode nothing at start-up.
//
//   bake_pictures <out.cpp> <table> <source>...
//
// <table> names the function the source defines (baked::<table>()); each <source> is
// "skin" (every look picture of the registry), "languages" (the language pictures),
// "leds" (the lamp pictures, as 32-bit pictures), "console" (the consoles' own pictures)
// or a PNG file (named after the file,
// without folder and extension, in the format QImage reads it in; the colour space it
// names is not kept, as the skin draws pixel values as they are).

#include "resources/console/ConsolePictures.h"
#include "resources/console_std/LedPictures.h"
#include "resources/skin/Pictures.h"
#include "skin/LanguageFlags.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Named {
    std::string name;
    QImage image;
};

bool collect(const QString& source, std::vector<Named>& out)
{
    if (source == QLatin1String("skin")) {
        for (const auto& def : skin::pictures::registry()) {
            const QImage image = skin::pictures::draw(def);
            if (image.size() != QSize(def.width, def.height) || image.format() != QImage::Format_RGB32) {
                std::fprintf(stderr, "bake_pictures: %s is not drawn at its size in Format_RGB32\n",
                             qPrintable(def.name));
                return false;
            }
            out.push_back({def.name.toStdString(), image});
        }
    } else if (source == QLatin1String("languages")) {
        for (int i = 0; i < skin::kLanguagePictureCount; ++i)
            out.push_back({"LANGUAGE_" + std::to_string(i), skin::pictures::languageFlag(i)});
    } else if (source == QLatin1String("leds")) {
        for (const QString& name : ledpictures::ledPictureNames())
            out.push_back({name.toStdString(),
                           ledpictures::drawLedPicture(name).convertToFormat(QImage::Format_RGB32)});
    } else if (source == QLatin1String("console")) {
        for (const QString& name : consolepictures::consolePictureNames())
            out.push_back({name.toStdString(), consolepictures::drawConsolePicture(name)});
    } else if (source.endsWith(QLatin1String(".png"))) {
        const QImage image(source);
        if (image.isNull()) {
            std::fprintf(stderr, "bake_pictures: cannot read %s\n", qPrintable(source));
            return false;
        }
        out.push_back({QFileInfo(source).completeBaseName().toStdString(), image});
    } else {
        std::fprintf(stderr, "bake_pictures: unknown source %s\n", qPrintable(source));
        return false;
    }
    return true;
}

bool is32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

const char* formatName(QImage::Format f)
{
    switch (f) {
    case QImage::Format_RGB32:
        return "QImage::Format_RGB32";
    case QImage::Format_ARGB32:
        return "QImage::Format_ARGB32";
    default:
        return "QImage::Format_ARGB32_Premultiplied";
    }
}

// The pixels as 32-bit words, row after row.
QByteArray words(const QImage& image)
{
    QByteArray out;
    QByteArray line;
    const int perRow = image.bytesPerLine() / 4;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < perRow; ++x) {
            line += QByteArray("0x") + QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
            if (line.size() > 100) {
                out += line + '\n';
                line.clear();
            }
        }
    }
    if (!line.isEmpty())
        out += line + '\n';
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bake_pictures <out.cpp> <table> <source>...\n");
        return 2;
    }
    const QString outPath = QString::fromLocal8Bit(argv[1]);
    const std::string table = argv[2];
    std::vector<Named> pictures;
    for (int i = 3; i < argc; ++i)
        if (!collect(QString::fromLocal8Bit(argv[i]), pictures))
            return 1;
    std::sort(pictures.begin(), pictures.end(), [](const Named& a, const Named& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage& img = pictures[i].image;
        if (img.isNull() || !is32(img.format())) {
            std::fprintf(stderr, "bake_pictures: %s is no 32-bit picture\n", pictures[i].name.c_str());
            return 1;
        }
        // Frames are handed out as views of these pixels in place of copies, which the
        // skin makes opaque: an opaque picture must be stored opaque.
        if (img.format() == QImage::Format_RGB32)
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qAlpha(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]) != 0xFF) {
                        std::fprintf(stderr, "bake_pictures: %s has see-through pixels\n", pictures[i].name.c_str());
                        return 1;
                    }
        if (i > 0 && pictures[i - 1].name == pictures[i].name) {
            std::fprintf(stderr, "bake_pictures: %s twice\n", pictures[i].name.c_str());
            return 1;
        }
    }

    QByteArray src = "// Written by bake_pictures at build time; edit the generators or the PNG files instead.\n"
                     "#include \"skin/BakedPicture.h\"\n\nnamespace baked {\nnamespace {\n\n";
    // Pictures with the same pixels share one array.
    QHash<QByteArray, int> arrays;
    std::vector<int> arrayOf;
    for (const Named& p : pictures) {
        const QByteArray data = words(p.image);
        auto it = arrays.constFind(data);
        if (it == arrays.constEnd()) {
            it = arrays.insert(data, int(arrays.size()));
            src += "constexpr unsigned int kPixels" + QByteArray::number(*it) + "[] = {\n" + data + "};\n\n";
        }
        arrayOf.push_back(*it);
    }
    src += "constexpr Picture kTable[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage& img = pictures[i].image;
        src += "    {\"" + QByteArray::fromStdString(pictures[i].name) + "\", " + QByteArray::number(img.width()) +
               ", " + QByteArray::number(img.height()) + ", " + QByteArray::number(img.bytesPerLine()) + ", " +
               formatName(img.format()) + ", kPixels" + QByteArray::number(arrayOf[i]) + "},\n";
    }
    src += "};\n\n} // namespace\n\nstd::span<const Picture> " + QByteArray::fromStdString(table) +
           "()\n{\n    return kTable;\n}\n\n} // namespace baked\n";

    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(src) != src.size() || !out.commit()) {
        std::fprintf(stderr, "bake_pictures: cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    return 0;
}
