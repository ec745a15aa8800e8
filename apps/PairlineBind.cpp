// PairlineBind: the bind build of the production-line tool.
#include "sim/SimRegistration.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    sim::registerWithPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PairlineBind"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("PairlineBind"));
    window.resize(994, 624);
    window.show();
    return app.exec();
}
