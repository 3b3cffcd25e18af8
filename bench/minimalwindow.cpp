// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The baselines of the start-up benchmark: bare Qt window programs of the
// tool's size.
//   (no argument)      a plain fixed-size window with a caption;
//   --label            and one line of Chinese text, which costs the first
//                      font look-up that any window with text pays;
//   --controls zh|en   the kinds of controls the tool's window has (a tab
//                      control of four pages, labels, line edits, buttons,
//                      check boxes, a memo and a big button), captioned in
//                      Chinese or in English, nothing else.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace {

struct Texts {
    const char* tabs[4];
    const char* label;
    const char* edit;
    const char* button;
    const char* check;
    const char* help;
    const char* memo;
    const char* big;
};

constexpr Texts chinese{{"开始", "设置", "帮助", "调试"},
                        "游戏路径",
                        "请选择游戏主程序",
                        "设定路径",
                        "记住游戏路径",
                        "先设定游戏路径，再选择模型文件，然后按下面的按钮。",
                        "调试信息",
                        "立即调试模型"};
constexpr Texts english{{"Start", "Options", "Help", "Log"},
                        "Game Path",
                        "Choose the game executable",
                        "Set Path",
                        "Remember the game path",
                        "Set the game path, choose the interior, then press the button below.",
                        "Log",
                        "TEST THIS NOW"};

void addControls(QWidget& window, const Texts& t)
{
    auto* pages = new QTabWidget(&window);
    pages->setGeometry(8, 16, 680, 192);
    QWidget* page[4];
    for (int i = 0; i < 4; ++i) {
        page[i] = new QWidget;
        pages->addTab(page[i], QString::fromUtf8(t.tabs[i]));
    }
    for (int row = 0; row < 2; ++row) {
        (new QLabel(QString::fromUtf8(t.label), page[0]))->move(12, 20 + 44 * row);
        (new QLineEdit(QString::fromUtf8(t.edit), page[0]))
            ->setGeometry(140, 20 + 44 * row, 424, 23);
        (new QPushButton(QString::fromUtf8(t.button), page[0]))
            ->setGeometry(580, 20 + 44 * row, 80, 23);
    }
    (new QLineEdit(QString::fromUtf8(t.edit), page[0]))->setGeometry(12, 128, 648, 23);
    for (int row = 0; row < 5; ++row)
        (new QCheckBox(QString::fromUtf8(t.check), page[1]))
            ->setGeometry(36, 16 + 24 * row, 300, 19);
    (new QPushButton(QString::fromUtf8(t.button), page[1]))->setGeometry(508, 112, 136, 25);
    (new QLabel(QString::fromUtf8(t.help), page[2]))->setGeometry(8, 8, 660, 150);
    auto* memo = new QPlainTextEdit(page[3]);
    memo->setGeometry(4, 0, 664, 120);
    memo->appendPlainText(QString::fromUtf8(t.memo));
    (new QPushButton(QString::fromUtf8(t.button), page[3]))->setGeometry(484, 128, 184, 32);
    (new QPushButton(QString::fromUtf8(t.big), &window))->setGeometry(8, 216, 680, 44);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Window"));
    window.setFixedSize(692, 272);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--label")
        (new QLabel(QStringLiteral("开始 Start"), &window))->move(10, 10);
    else if (mode == "--controls")
        addControls(window, argc > 2 && QByteArray(argv[2]) == "en" ? english : chinese);
    window.show();
    return app.exec();
}
