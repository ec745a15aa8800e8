// Writes every built-in picture as <name>.png into the folder given (default ".").
#include "skin/BuiltinPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    int failed = 0;
    for (const QString& name : skin::builtinPictureNames()) {
        if (!skin::builtinPicture(name).save(QDir(dir).filePath(name + ".png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
