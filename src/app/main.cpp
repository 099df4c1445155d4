#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ferolt"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ferolt Warenwirtschaft"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
