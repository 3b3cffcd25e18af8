// The smallest Qt window program: a plain fixed-size window with a caption.
// The start-up benchmark measures the tool against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Window"));
    window.setFixedSize(692, 272);
    window.show();
    return app.exec();
}
