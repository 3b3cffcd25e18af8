#include "windowfixture.h"

#include "log/logpanel.h"

#include <QFile>

WindowFixture::WindowFixture() : m_oldCwd(QDir::currentPath()) {}

WindowFixture::~WindowFixture()
{
    m_form.reset();
    QDir::setCurrent(m_oldCwd);
}

TForm1& WindowFixture::start(const Edition& edition, const QStringList& arguments)
{
    m_form = std::make_unique<TForm1>(
        edition, dialogs,
        StartupInfo{programPath(), arguments, [this] { ++terminations; }, nullptr});
    return *m_form;
}

QStringList WindowFixture::log() const
{
    return logPanelLines(m_form->Memo1);
}

QStringList WindowFixture::logSince(qsizetype count) const
{
    return log().mid(count);
}

void WindowFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << name.toStdString();
}

QByteArray WindowFixture::readFile(const QString& name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
