#include "qtdialogs.h"

#include "launch/pathparts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

QStringList QtDialogs::qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        // Qt reads the patterns from the last parentheses of an entry.
        if (description.endsWith(u'(' + pattern + u')'))
            result << description;
        else
            result << description + QStringLiteral(" (") + pattern + u')';
    }
    return result;
}

std::optional<OpenDialogResult> QtDialogs::openFile(const OpenDialogState& state)
{
    QFileDialog dialog(m_parent, state.title, state.initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Neither the file nor its folder has to exist, as with a typed name.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(state.filter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!state.fileName.isEmpty())
        dialog.selectFile(state.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;

    QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // A typed name without an extension gets the default one, unless a file
    // of exactly that name exists (programs elsewhere often have none).
    if (!state.defaultExt.isEmpty() && pathparts::extension(path).isEmpty() &&
        !QFileInfo(path).exists())
        path += state.defaultExt;
    // Like the system dialogs of current Windows, every confirmed file is
    // taken: no differing-extension report.
    return OpenDialogResult{path, false};
}

bool QtDialogs::error(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}
