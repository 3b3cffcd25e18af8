// The smallest Qt window program: a plain fixed-size window with a caption.
// The start-up benchmark measures the tool against it. With --label it also
// shows one line of Chinese text, which costs the first font look-up that
// any window with text pays.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Window"));
    window.setFixedSize(692, 272);
    if (argc > 1 && QByteArray(argv[1]) == "--label")
        (new QLabel(QStringLiteral("开始 Start"), &window))->move(10, 10);
    window.show();
    return app.exec();
}
