// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drags files from a real X client, as a file manager does, for the
// end-to-end tests: a small window at the top left of the screen that
// starts a drag when the mouse is pressed on it, offering the files given
// as arguments as a file manager offers them (their URLs, and their paths
// as text). An argument with a scheme other than file, such as https://...,
// is offered as that address. When the drag ends it prints what the target
// answered ("copy", "move", "link", or "ignore" for a refusal) and exits
// soon after.
//
//   dragsource PATH_OR_URL...

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setGeometry(0, 0, 160, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        QStringList paths;
        for (const QUrl& url : m_urls)
            paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
        data->setText(paths.join(u'\n'));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        const char* answer = action == Qt::CopyAction   ? "copy"
                             : action == Qt::MoveAction ? "move"
                             : action == Qt::LinkAction ? "link"
                                                        : "ignore";
        std::printf("%s\n", answer);
        std::fflush(stdout);
        // The target asks for the files' data once the drop has been sent,
        // so the source stays a while to give it.
        QTimer::singleShot(2000, qApp, &QApplication::quit);
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString& argument : app.arguments().mid(1)) {
        const QUrl url(argument);
        urls << (url.scheme().size() > 1 ? url
                                         : QUrl::fromLocalFile(QDir().absoluteFilePath(argument)));
    }
    DragSource source(urls);
    source.show();
    return app.exec();
}
