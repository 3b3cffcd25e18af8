// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileopendialog.h"

#include "launch/filekinds.h"
#include "launch/pathparts.h"
#include "qtdialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>

// Hides the files that cannot be run while the entry of executable files
// is chosen; folders stay, so the user can still move through them.
class ExecutableFilesModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setOnlyExecutables(bool on)
    {
        if (on == m_onlyExecutables)
            return;
        m_onlyExecutables = on;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!m_onlyExecutables)
            return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        return files->isDir(index) || filekinds::isExecutableFile(files->fileInfo(index));
    }

private:
    bool m_onlyExecutables = false;
};

namespace {

bool hasWildcard(const QString& text)
{
    return text.contains(u'*') || text.contains(u'?');
}

#ifdef Q_OS_WIN

// The system's own dialog, as Windows users know it; it takes the
// edition's title and filters.
void chooseDialogKind(QFileDialog&) {}

#else

// The desktop's own dialog would speak the desktop's language, not the
// edition's, and could not tell programs from other files.
void chooseDialogKind(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

#endif

} // namespace

FileOpenDialog::FileOpenDialog(QWidget* parent, const OpenDialogState& state)
    : QFileDialog(parent, state.title, state.initialDir), m_defaultExt(state.defaultExt)
{
    chooseDialogKind(*this);
    setAcceptMode(QFileDialog::AcceptOpen);
    // Neither the file nor its folder has to exist, as with a typed name.
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = QtDialogs::qtNameFilters(state.filter);
    const QStringList executables = QtDialogs::qtNameFilters(state.executablesFilter);
    if (!executables.isEmpty() && testOption(QFileDialog::DontUseNativeDialog)) {
        m_executablesEntry = executables.constFirst();
        filters << m_executablesEntry;
        m_executables = new ExecutableFilesModel(this);
        setProxyModel(m_executables);
        if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            connect(types, &QComboBox::currentTextChanged, this, [this](const QString& entry) {
                m_executables->setOnlyExecutables(entry == m_executablesEntry);
            });
        }
    }
    setNameFilters(filters);
    if (!state.fileName.isEmpty())
        selectFile(state.fileName);
}

void FileOpenDialog::accept()
{
    // Only Qt's own dialog has a name box; the system's filters by itself.
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox || !hasWildcard(nameBox->text())) {
        QFileDialog::accept();
        return;
    }
    // Patterns are separated by semicolons: names may hold spaces. A folder
    // typed before them is opened.
    const QString typed = nameBox->text().trimmed();
    const QString folder = pathparts::folderPart(typed);
    if (!folder.isEmpty() && !hasWildcard(folder))
        setDirectory(directory().absoluteFilePath(folder));
    // The dialog's own model, under whatever proxy lists its files.
    if (auto* files = findChild<QFileSystemModel*>())
        files->setNameFilters(pathparts::fileNamePart(typed).split(u';', Qt::SkipEmptyParts));
}

QString FileOpenDialog::chosenPath() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return {};
    QString path = QDir::toNativeSeparators(files.constFirst());
    if (!m_defaultExt.isEmpty() && pathparts::extension(path).isEmpty() &&
        !QFileInfo(path).exists())
        path += m_defaultExt;
    return path;
}
