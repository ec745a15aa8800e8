// PairlineStd: the standard build of the production-line tool.
#include "sim/SimRegistration.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    sim::registerWithPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PairlineStd"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("PairlineStd"));
    window.resize(994, 624);
    window.show();
    return app.exec();
}
