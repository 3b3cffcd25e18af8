// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch/pathparts.h"
#include "settings/inifile.h"
#include "unit1.h"

#include <QCheckBox>
#include <QLineEdit>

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

    auto isOn = [&](const char* key) { return ini.readString("Config", key, "false") == "true"; };

    if (isOn("rememberpath")) {
        Edit1->setText(QString::fromUtf8(ini.readString("PathLoader", "gamepath", "false")));
        hrdir = pathparts::folderPart(Edit1->text());
        savedgamepath = Edit1->text();
        CheckBox1->setChecked(true);
        appendLog(QStringLiteral("ini>记住游戏主程序路径[V]>hrdir值：") + hrdir);
    }

    const bool clipboard = isOn("savetoclipbrd");
    stclipb = clipboard ? 1 : 0;
    CheckBox3->setChecked(clipboard);
    appendLog(QStringLiteral("ini>调试内容存至剪切板") + checkMark(clipboard) +
              QStringLiteral(">stclipb值：") + QString::number(stclipb));

    const bool hideMessages = isOn("alwayshm");
    alwayshm = hideMessages ? 1 : 0;
    CheckBox4->setChecked(hideMessages);
    appendLog(QStringLiteral("ini>不显示信息提示消息框") + checkMark(hideMessages) +
              QStringLiteral(">alwayshm值：") + QString::number(alwayshm));

    const bool editable = isOn("enablecmdl");
    LabeledEdit1->setEnabled(editable);
    CheckBox2->setChecked(editable);
    appendLog(QStringLiteral("ini>开启命令行编辑") + checkMark(editable));

    if (m_edition.hasAlwaysCover) {
        const bool cover = isOn("alwayscover");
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
        ini.setString("PathLoader", "gamepath", Edit1->text().toUtf8());
        ini.setString("Config", "rememberpath", trueFalse(remember));
        ini.setString("Config", "enablecmdl", trueFalse(editable));
        ini.setString("Config", "savetoclipbrd", trueFalse(clipboard));
        ini.setString("Config", "alwayshm", trueFalse(hideMessages));
        if (m_edition.hasAlwaysCover)
            ini.setString("Config", "alwayscover", trueFalse(cover));
        ini.save();

        if (remember)
            savedgamepath = Edit1->text();
        appendLog(QStringLiteral("Config>rememberpath>") +
                  QString::fromLatin1(trueFalse(remember)));

        appendLog(QStringLiteral("Config>enablecmdl>") + QString::fromLatin1(trueFalse(editable)));
        LabeledEdit1->setEnabled(editable);

        if (!m_edition.clipboardFlagSetLast)
            stclipb = clipboard ? 1 : 0;
        appendLog(QStringLiteral("Config>savetoclipbrd>") +
                  QString::fromLatin1(trueFalse(clipboard)));

        alwayshm = hideMessages ? 1 : 0;
        appendLog(QStringLiteral("Config>alwayshm>") +
                  QString::fromLatin1(trueFalse(hideMessages)));

        if (m_edition.hasAlwaysCover) {
            alwayscover = cover ? 1 : 0;
            appendLog(QStringLiteral("Config>alwayscover>") +
                      QString::fromLatin1(trueFalse(cover)));
        }

        existini = 1;
        m_dialogs.message(m_edition.settingsSaved);
        appendLog(QStringLiteral("ini配置文件已保存>existini值：") + QString::number(existini));
        if (m_edition.clipboardFlagSetLast)
            stclipb = clipboard ? 1 : 0;
    });
}
