// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch/pathparts.h"
#include "settings/configkeys.h"
#include "settings/inifile.h"
#include "unit1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <iterator>

namespace {

QString configPath()
{
    return pathparts::inWorkingDirectory(QStringLiteral("config.ini"));
}

QString checkMark(bool on)
{
    return on ? QStringLiteral("[V]") : QStringLiteral("[X]");
}

QByteArray trueFalse(bool on)
{
    return on ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

using configkeys::kGamePathKey;
using configkeys::kOptionSection;
using configkeys::kPathSection;

// The options in config.ini and the box that shows each, in the order
// Apply writes them (a new file lists them so). Loading and Apply both take
// the names from here, so that a name cannot differ between the two.
enum Option { RememberPath, EditableCommand, Clipboard, HideMessages, AlwaysCover, OptionCount };
struct OptionKey {
    const char* name;
    QCheckBox* TForm1::*box;
};
const OptionKey kOptions[] = {
    {configkeys::kRememberPath, &TForm1::CheckBox1}, {"enablecmdl", &TForm1::CheckBox2},
    {"savetoclipbrd", &TForm1::CheckBox3},           {"alwayshm", &TForm1::CheckBox4},
    {configkeys::kAlwaysCover, &TForm1::CheckBox5}, // only where the edition has the box
};
static_assert(std::size(kOptions) == OptionCount);

} // namespace

void TForm1::loadSettings()
{
    const QString path = configPath();
    if (!pathparts::fileExists(path)) {
        existini = 0;
        appendLog(QStringLiteral("未发现ini配置文件>existini值:") + QString::number(existini));
        appendLog(QStringLiteral("默认设置>调试内容存至剪切板[X]>stclipb值：") +
                  QString::number(stclipb));
        return;
    }
    existini = 1;
    appendLog(QStringLiteral("存在ini配置文件>existini值：") + QString::number(existini));
    IniFile ini(path, path);
    ini.load();

    auto isOn = [&](Option option) {
        return ini.readString(kOptionSection, kOptions[option].name, "false") == "true";
    };

    if (isOn(RememberPath)) {
        Edit1->setText(QString::fromUtf8(ini.readString(kPathSection, kGamePathKey, "false")));
        hrdir = pathparts::folderPart(Edit1->text());
        savedgamepath = Edit1->text();
        CheckBox1->setChecked(true);
        appendLog(QStringLiteral("ini>记住游戏主程序路径[V]>hrdir值：") + hrdir);
    }

    const bool clipboard = isOn(Clipboard);
    stclipb = clipboard ? 1 : 0;
    CheckBox3->setChecked(clipboard);
    appendLog(QStringLiteral("ini>调试内容存至剪切板") + checkMark(clipboard) +
              QStringLiteral(">stclipb值：") + QString::number(stclipb));

    const bool hideMessages = isOn(HideMessages);
    alwayshm = hideMessages ? 1 : 0;
    CheckBox4->setChecked(hideMessages);
    appendLog(QStringLiteral("ini>不显示信息提示消息框") + checkMark(hideMessages) +
              QStringLiteral(">alwayshm值：") + QString::number(alwayshm));

    const bool editable = isOn(EditableCommand);
    LabeledEdit1->setEnabled(editable);
    CheckBox2->setChecked(editable);
    appendLog(QStringLiteral("ini>开启命令行编辑") + checkMark(editable));

    if (m_edition.hasAlwaysCover) {
        const bool cover = isOn(AlwaysCover);
        alwayscover = cover ? 1 : 0;
        CheckBox5->setChecked(cover);
        appendLog(QStringLiteral("ini>总是覆盖dif文件") + checkMark(cover) +
                  QStringLiteral(">alwayscover值：") + QString::number(alwayscover));
    }
}

void TForm1::Button4Click()
{
    guarded([this] {
        appendLog(QStringLiteral("Button4Click：--------------------------"));
        const QString path = configPath();
        IniFile ini(path, path);
        // A folder of that name reads as nothing and fails at the write.
        if (pathparts::fileExists(path))
            ini.load();

        const bool remember = CheckBox1->isChecked();
        const bool editable = CheckBox2->isChecked();
        const bool clipboard = CheckBox3->isChecked();
        const bool hideMessages = CheckBox4->isChecked();
        const bool cover = m_edition.hasAlwaysCover && CheckBox5->isChecked();

        // Every option goes into the file in one replacement, before anything
        // else changes: a save that fails (or a kill) leaves the old file
        // whole, the window and the state as they were, and never a file
        // with some options old and some new.
        ini.setString(kPathSection, kGamePathKey, Edit1->text().toUtf8());
        for (int option = 0; option < OptionCount; ++option) {
            if (option == AlwaysCover && !m_edition.hasAlwaysCover)
                continue;
            const OptionKey& key = kOptions[option];
            ini.setString(kOptionSection, key.name, trueFalse((this->*key.box)->isChecked()));
        }
        ini.save();
        // The log names each option as the file does.
        auto logOption = [this](Option option, bool on) {
            appendLog(QString::fromLatin1(kOptionSection) + u'>' +
                      QString::fromLatin1(kOptions[option].name) + u'>' +
                      QString::fromLatin1(trueFalse(on)));
        };

        if (remember)
            savedgamepath = Edit1->text();
        logOption(RememberPath, remember);

        logOption(EditableCommand, editable);
        LabeledEdit1->setEnabled(editable);

        if (!m_edition.clipboardFlagSetLast)
            stclipb = clipboard ? 1 : 0;
        logOption(Clipboard, clipboard);

        alwayshm = hideMessages ? 1 : 0;
        logOption(HideMessages, hideMessages);

        if (m_edition.hasAlwaysCover) {
            alwayscover = cover ? 1 : 0;
            logOption(AlwaysCover, cover);
        }

        existini = 1;
        m_dialogs.message(m_edition.settingsSaved);
        appendLog(QStringLiteral("ini配置文件已保存>existini值：") + QString::number(existini));
        if (m_edition.clipboardFlagSetLast)
            stclipb = clipboard ? 1 : 0;
    });
}
