// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logpanel.h"
#include "unit1.h"
#include "window/decorative.h"
#include "window/firstshow.h"
#include "window/pictures.h"
#include "window/readingorder.h"
#include "window/windowfont.h"
#include "window/windowskeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The given Windows font first; on systems without it, fontconfig or the
// system picks a CJK face for the same text.
QFont layoutFont(const QString& family, int pixelHeight)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelHeight);
    return font;
}

template <typename T>
T* place(T* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* picture(QWidget* page, const char* name, int left, int top, int width, int height)
{
    static const QPixmap tint = tintPicture();
    auto* image = place(new QLabel(page), name, left, top, width, height);
    image->setPixmap(tint);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(false);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a tint: a screen reader has nothing to say about it.
    markDecorative(image);
    return image;
}

// Check boxes grow to show their whole text where the font in use is wider
// than the one the sizes were made for.
void fitText(QWidget* widget)
{
    widget->resize(qMax(widget->width(), widget->sizeHint().width()),
                   qMax(widget->height(), widget->sizeHint().height()));
}

// A label that must keep its place and size shows its whole text: where
// even the window's font is too wide (a system without its stand-in), the
// text gets smaller until it fits.
void shrinkToFit(QLabel* label)
{
    constexpr int smallest = 8;
    QFont font = label->font();
    int size = QFontInfo(font).pixelSize();
    while (size > smallest && (label->sizeHint().width() > label->width() ||
                               label->sizeHint().height() > label->height())) {
        font.setPixelSize(--size);
        label->setFont(font);
    }
}

// A label sized to its text from its top-left corner, reading in its page's
// direction.
QLabel* label(QWidget* page, const char* name, const QString& text, int left, int top)
{
    auto* l = new DirectedLabel(text, page);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    return l;
}

} // namespace

void TForm1::buildLayout()
{
    const Edition& e = m_edition;
    keepDecorationsUnseen();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(e.caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(692, 272);
    setFont(windowFont(e));

    PageControl1 = place(new QTabWidget(this), "PageControl1", 8, 16, 680, 192);
    PageControl1->setTabPosition(QTabWidget::North);
    PageControl1->setUsesScrollButtons(false);
    auto addPage = [&](const char* name, const QString& caption) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(page, tabImage(), caption);
        return page;
    };
    TabSheet1 = addPage("TabSheet1", e.tab1);
    TabSheet2 = addPage("TabSheet2", e.tab2);
    TabSheet3 = addPage("TabSheet3", e.tab3);
    TabSheet4 = addPage("TabSheet4", e.tab4);

    // Pictures and labels are stacked in page order (a later one over an
    // earlier one); edits, buttons, check boxes and the memo come after
    // them, so they always lie above.

    // Start page. Its text reads right to left; the page's controls take
    // that over, and the command line viewer sets it itself as well.
    TabSheet1->setLayoutDirection(Qt::RightToLeft);
    if (!e.tintOverLabels)
        Image1 = picture(TabSheet1, "Image1", -8, -8, 688, 184);
    Label1 = label(TabSheet1, "Label1", e.label1, 12, 20);
    Label2 = label(TabSheet1, "Label2", e.label2, 12, 64);
    if (e.tintOverLabels)
        Image1 = picture(TabSheet1, "Image1", -8, -8, 688, 184);
    const QFont labelFont = layoutFont(QStringLiteral("微软雅黑"), 16);
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(labelFont);
        l->adjustSize();
    }
    Button1 = place(new QPushButton(e.button1, TabSheet1), "Button1", 580, 20, 80, 23);
    Edit1 = place(new QLineEdit(e.edit1Placeholder, TabSheet1), "Edit1", 140, 20, 424, 23);
    readInLayoutDirection(Edit1);
    Edit1->setEnabled(false);
    Edit2 = place(new QLineEdit(e.edit2Placeholder, TabSheet1), "Edit2", 140, 64, 424, 23);
    readInLayoutDirection(Edit2);
    Edit2->setEnabled(false);
    // Each field is named by the label beside it, for screen readers.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Button2 = place(new QPushButton(e.button2, TabSheet1), "Button2", 580, 64, 80, 22);
    LabeledEdit1Label = place(new DirectedLabel(e.labeledEdit1Label, TabSheet1),
                              "LabeledEdit1Label", 12, 109, 648, 16);
    LabeledEdit1 =
        place(new QLineEdit(e.labeledEdit1Text, TabSheet1), "LabeledEdit1", 12, 128, 648, 23);
    LabeledEdit1->setLayoutDirection(Qt::RightToLeft);
    readInLayoutDirection(LabeledEdit1);
    LabeledEdit1->setEnabled(false);
    LabeledEdit1Label->setBuddy(LabeledEdit1);
    setTabOrder(Button1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button2);
    setTabOrder(Button2, LabeledEdit1);

    // Settings page. Its tint lies under everything in both editions.
    Image2 = picture(TabSheet2, "Image2", -4, -8, 690, 176);
    CheckBox1 =
        place(new QCheckBox(e.checkBox1, TabSheet2), "CheckBox1", 36, 16, e.checkBox1Width, 19);
    CheckBox2 =
        place(new QCheckBox(e.checkBox2, TabSheet2), "CheckBox2", 36, 40, e.checkBox2Width, 19);
    Button4 = place(new QPushButton(e.button4, TabSheet2), "Button4", 508, 112, 136, 25);
    CheckBox3 =
        place(new QCheckBox(e.checkBox3, TabSheet2), "CheckBox3", 36, 64, e.checkBox3Width, 19);
    CheckBox4 =
        place(new QCheckBox(e.checkBox4, TabSheet2), "CheckBox4", 36, 88, e.checkBox4Width, 19);
    if (e.hasAlwaysCover)
        CheckBox5 = place(new QCheckBox(e.checkBox5, TabSheet2), "CheckBox5", 36, 112, 335, 19);
    // Measuring the captions waits until the page is first shown.
    onFirstShow(TabSheet2, [this] {
        for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
            if (box)
                fitText(box);
        }
    });
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, Button4);
    setTabOrder(Button4, CheckBox3);
    setTabOrder(CheckBox3, CheckBox4);
    if (CheckBox5)
        setTabOrder(CheckBox4, CheckBox5);

    // Help page.
    if (!e.tintOverLabels)
        Image3 = picture(TabSheet3, "Image3", e.image3Left, -8, 692, 186);
    QString help = e.helpText;
    Label3 =
        place(new QLabel(help.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), TabSheet3),
              "Label3", e.label3Left, e.label3Top, e.label3Width, e.label3Height);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    onFirstShow(TabSheet3, [this] { shrinkToFit(Label3); });
    if (e.tintOverLabels)
        Image3 = picture(TabSheet3, "Image3", e.image3Left, -8, 692, 186);

    // Log page.
    if (e.hasAlwaysCover)
        Image4 = picture(TabSheet4, "Image4", -12, -8, 688, 176);
    Memo1 = place(new QPlainTextEdit(TabSheet4), "Memo1", 4, 0, 664, 120);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A plain multi-line text box passes Tab on to the next control.
    Memo1->setTabChangesFocus(true);
    // No label names the log panel: a screen reader calls it by its page.
    Memo1->setAccessibleName(e.tab4);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, QColor(33, 131, 220));
    memoColours.setColor(QPalette::Text, Qt::white);
    Memo1->setPalette(memoColours);
    m_log = new LogPanel(Memo1, e.memoFirstLine, layoutFont(QStringLiteral("微软雅黑"), 13));
    Button5 = place(new QPushButton(e.button5, TabSheet4), "Button5", 484, 128, 184, 32);
    if (e.hasAlwaysCover)
        Button6 = place(new QPushButton(e.button6, TabSheet4), "Button6", 4, 128, 114, 32);
    setTabOrder(Memo1, Button5);
    if (Button6)
        setTabOrder(Button5, Button6);

    Button3 = place(new QPushButton(e.button3, this), "Button3", 8, 216, 680, 44);
    Button3->setFont(layoutFont(QStringLiteral("微软雅黑 Light"), 21));
    setTabOrder(PageControl1, Button3);

    OpenDialog1.title = QStringLiteral("选择游戏主程序文件");
    OpenDialog1.filter = QStringLiteral("可执行文件(*.exe)|*.exe");
    OpenDialog1.defaultExt = QStringLiteral(".exe");
    OpenDialog2.title = QStringLiteral("选择待测试的模型文件");
    OpenDialog2.filter = QStringLiteral("模型文件(*.dif)|*.dif");
    OpenDialog2.defaultExt = QStringLiteral(".dif");

    PageControl1->setCurrentIndex(0);

    useWindowsKeys(this, PageControl1);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    if (Button6)
        connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(LabeledEdit1, &QLineEdit::textChanged, this, &TForm1::LabeledEdit1Change);
}
