// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the application icon, drawn by the program's own picture code:
//   makeicon OUTPUT.ico        a .ico file for the Windows resources
//   makeicon --hicolor FOLDER  FOLDER/NxN/apps/interiortest.png for every size,
//                              the layout of the hicolor icon theme
#include "window/pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

bool writeHicolor(const QString& folder)
{
    for (int size : applicationIconSizes()) {
        const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(sizeFolder) ||
            !applicationIconImage(size).save(sizeFolder + QStringLiteral("/interiortest.png"),
                                             "PNG"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() == 2 && args.at(0) == QStringLiteral("--hicolor"))
        return writeHicolor(args.at(1)) ? 0 : 1;
    if (args.size() == 1)
        return writeFile(args.at(0), iconFileBytes()) ? 0 : 1;
    return 2;
}
