// What start-up is compared with: a bare Qt window of the consoles' starting size,
// shown and left to the event loop.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(880, 200);
    window.show();
    return app.exec();
}
