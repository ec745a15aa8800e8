// What start-up is compared with: a bare Qt window of a console's starting size
// (the arguments: width and height; 880 x 200 without them), shown and left to
// the event loop.
#include <QApplication>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    const QStringList args = QApplication::arguments();
    const int width = args.size() > 2 ? args[1].toInt() : 880;
    const int height = args.size() > 2 ? args[2].toInt() : 200;
    window.resize(width, height);
    window.show();
    return app.exec();
}
