// Writes the application icon as a .ico file for the Windows resources:
// makeicon OUTPUT.ico
#include "pictures.h"

#include <QFile>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = iconFileBytes();
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
