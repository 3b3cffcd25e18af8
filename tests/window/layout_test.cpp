// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as laid out: every control's place, parent, text and state,
// the stacking order of the pages, fonts, colours and pictures.
#include "window/pictures.h"
#include "window/windowfont.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

namespace {

// Where one control belongs in each edition. The rectangles are relative to the parent named here,
// not to the window.
struct Place {
    const char* name;
    const char* parent;
    QRect chinese;
    QRect english; // null when the English edition has no such control
};

// For check boxes the width and height are minimums; for the rest the rectangle must match
// exactly. The pictures start at negative positions, so they reach past the page's top-left
// corner. An empty {} marks a control the English edition lacks, as for CheckBox5.
const Place kPlaces[] = {
    {"PageControl1", "Form1", {8, 16, 680, 192}, {8, 16, 680, 192}},
    {"Image1", "TabSheet1", {-8, -8, 688, 184}, {-8, -8, 688, 184}},
    {"Button1", "TabSheet1", {580, 20, 80, 23}, {580, 20, 80, 23}},
    {"Edit1", "TabSheet1", {140, 20, 424, 23}, {140, 20, 424, 23}},
    {"Edit2", "TabSheet1", {140, 64, 424, 23}, {140, 64, 424, 23}},
    {"Button2", "TabSheet1", {580, 64, 80, 22}, {580, 64, 80, 22}},
    {"LabeledEdit1", "TabSheet1", {12, 128, 648, 23}, {12, 128, 648, 23}},
    {"LabeledEdit1Label", "TabSheet1", {12, 109, 648, 16}, {12, 109, 648, 16}},
    {"Image2", "TabSheet2", {-4, -8, 690, 176}, {-4, -8, 690, 176}},
    {"CheckBox1", "TabSheet2", {36, 16, 140, 19}, {36, 16, 272, 19}},
    {"CheckBox2", "TabSheet2", {36, 40, 164, 19}, {36, 40, 219, 19}},
    {"Button4", "TabSheet2", {508, 112, 136, 25}, {508, 112, 136, 25}},
    {"CheckBox3", "TabSheet2", {36, 64, 236, 19}, {36, 64, 349, 19}},
    {"CheckBox4", "TabSheet2", {36, 88, 248, 19}, {36, 88, 513, 19}},
    {"CheckBox5", "TabSheet2", {36, 112, 335, 19}, {}},
    {"Image3", "TabSheet3", {-12, -8, 692, 186}, {-4, -8, 692, 186}},
    {"Label3", "TabSheet3", {12, 8, 662, 151}, {20, 16, 637, 136}},
    {"Image4", "TabSheet4", {-12, -8, 688, 176}, {}},
    {"Memo1", "TabSheet4", {4, 0, 664, 120}, {4, 0, 664, 120}},
    {"Button5", "TabSheet4", {484, 128, 184, 32}, {484, 128, 184, 32}},
    {"Button6", "TabSheet4", {4, 128, 114, 32}, {}},
    {"Button3", "Form1", {8, 216, 680, 44}, {8, 216, 680, 44}},
};

class Layout : public ::testing::TestWithParam<const Edition*> {
protected:
    TForm1& start() { return fx.start(*GetParam()); }
    // The window with every page shown once, as the user sees them: a page
    // measures its controls' text when it is first shown.
    TForm1& startAndTurnEveryPage()
    {
        TForm1& form = start();
        form.show();
        // Goes from the last page to the first, 3 down to 0, so that the window ends on the page
        // it opens with.
        for (int page = form.PageControl1->count() - 1; page >= 0; --page)
            form.PageControl1->setCurrentIndex(page);
        return form;
    }
    // The editions are told apart by hasAlwaysCover, which the English one does not have.
    bool english() const { return !GetParam()->hasAlwaysCover; }
    WindowFixture fx;
};

TEST_P(Layout, ControlsHaveTheirPlacesAndParents)
{
    TForm1& form = startAndTurnEveryPage();
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        const QRect want = english() ? p.english : p.chinese;
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(p.name));
        // A default QRect has no width or height and so is null. For such an entry the control
        // must not exist at all, rather than be hidden.
        if (want.isNull()) {
            EXPECT_EQ(widget, nullptr);
            continue;
        }
        // Stops the test on a missing control, since the lines below use the pointer.
        ASSERT_NE(widget, nullptr);
        const QByteArray name(p.name);
        if (name.startsWith("CheckBox")) {
            // These grow to their text where the font is wider.
            EXPECT_EQ(widget->pos(), want.topLeft());
            // Three lower bounds: the laid-out width, the width the text needs in the present
            // font, and the laid-out height. A wider font may therefore enlarge the box but not
            // move it.
            EXPECT_GE(widget->width(), want.width());
            EXPECT_GE(widget->width(), widget->sizeHint().width());
            EXPECT_GE(widget->height(), want.height());
        } else {
            EXPECT_EQ(widget->geometry(), want);
        }
        const QWidget* parent = widget->parentWidget();
        // Checks the direct parent, so a control put on the wrong page fails even if its rectangle
        // is right.
        EXPECT_EQ(parent->objectName().toStdString(), p.parent);
    }
    // Labels that size themselves keep their top-left corner.
    EXPECT_EQ(form.Label1->pos(), QPoint(12, 20));
    // Label1 and Label2 are not in kPlaces because their size depends on the font; just the corner
    // is fixed.
    EXPECT_EQ(form.Label2->pos(), QPoint(12, 64));
}

TEST_P(Layout, WindowIsFixedWithoutMinimiseOrMaximise)
{
    TForm1& form = start();
    EXPECT_EQ(form.size(), QSize(692, 272));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(form.windowTitle(), GetParam()->caption);
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
}

TEST_P(Layout, TextsAndStates)
{
    const Edition& e = *GetParam();
    TForm1& form = start();
    // Pairs each text on the window with the edition's own string. CheckBox5 and Button6 are
    // compared further down, as the English window has no such controls.
    const std::pair<QString, QString> texts[] = {
        {form.PageControl1->tabText(0), e.tab1},
        {form.PageControl1->tabText(1), e.tab2},
        {form.PageControl1->tabText(2), e.tab3},
        {form.PageControl1->tabText(3), e.tab4},
        {form.Label1->text(), e.label1},
        {form.Label2->text(), e.label2},
        {form.Button1->text(), e.button1},
        {form.Button2->text(), e.button2},
        {form.Button3->text(), e.button3},
        {form.Button4->text(), e.button4},
        {form.Button5->text(), e.button5},
        {form.LabeledEdit1Label->text(), e.labeledEdit1Label},
        {form.CheckBox1->text(), e.checkBox1},
        {form.CheckBox2->text(), e.checkBox2},
        {form.CheckBox3->text(), e.checkBox3},
        {form.CheckBox4->text(), e.checkBox4},
    };
    for (const auto& [shown, want] : texts)
        EXPECT_EQ(shown, want);
    if (!english()) {
        EXPECT_EQ(form.CheckBox5->text(), e.checkBox5);
        EXPECT_EQ(form.Button6->text(), e.button6);
    }
    EXPECT_FALSE(form.Edit1->isEnabled());
    EXPECT_FALSE(form.Edit2->isEnabled());
    EXPECT_FALSE(form.LabeledEdit1->isEnabled());
    EXPECT_FALSE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(form.TabSheet1->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form.LabeledEdit1->layoutDirection(), Qt::RightToLeft);
    // The dialog titles and filters are literals here, not edition fields: both editions are
    // expected to use the same Chinese texts.
    EXPECT_EQ(form.OpenDialog1.title, QStringLiteral("选择游戏主程序文件"));
    EXPECT_EQ(form.OpenDialog1.filter, QStringLiteral("可执行文件(*.exe)|*.exe"));
    EXPECT_EQ(form.OpenDialog2.title, QStringLiteral("选择待测试的模型文件"));
    EXPECT_EQ(form.OpenDialog2.filter, QStringLiteral("模型文件(*.dif)|*.dif"));
}

TEST(HelpText, HasItsLinesInEachEdition)
{
    // Ten lines mean nine line breaks. A break after the last line would add an empty eleventh
    // item and fail the count.
    const QStringList chinese = chineseEdition().helpText.split(QStringLiteral("\r\n"));
    ASSERT_EQ(chinese.size(), 10);
    EXPECT_EQ(chinese.at(0),
              QStringLiteral("    本程序的实际作用实际就是代替你执行Winkey+R然后输入 "
                             "\"X:\\Path\\Zelnith.exe\" -test difname.dif  这些东西。"));
    // The seventh line is blank; a null QString compares equal to an empty one.
    EXPECT_EQ(chinese.at(6), QString());
    EXPECT_EQ(chinese.at(9),
              QStringLiteral("      3.游戏或程序等路径中请尽量不要包含中文字符以免调试器出错"));
    const QStringList english = englishEdition().helpText.split(QStringLiteral("\r\n"));
    ASSERT_EQ(english.size(), 9);
    EXPECT_EQ(english.at(1), QStringLiteral("dif files.  :D"));
    EXPECT_EQ(english.at(8), QStringLiteral("send me a PM please~"));
    EXPECT_FALSE(englishEdition().helpText.endsWith(u'\n'));
}

TEST_P(Layout, HelpLabelShowsTheHelpLines)
{
    TForm1& form = start();
    // The label breaks its lines with a bare line feed where the edition's text has CR LF. A
    // carriage return left in the label would stay at the end of a line and make the lists differ.
    EXPECT_EQ(form.Label3->text().split(u'\n'), GetParam()->helpText.split(QStringLiteral("\r\n")));
}

// Every help line shows whole at the help label's own place and size, in
// the window's font: no line is cut at the page's edge.
TEST_P(Layout, HelpLinesShowWholeAtTheLabelsSize)
{
    SKIP_WITHOUT_FONTS();
    const Edition& e = *GetParam();
    TForm1& form = startAndTurnEveryPage();
    // Measures with the label's own font, which may differ from the window's, and against the area
    // inside the label's frame.
    const QFontMetrics metrics(form.Label3->font());
    const QRect room = form.Label3->contentsRect();
    const QStringList lines = e.helpText.split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
    // The height leaves little to spare. Ten Chinese lines in a label 151 high allow 15 pixels a
    // line (150), but 16 would need 160. Nine English lines in 136 also allow 15 (135), not 16
    // (144).
    EXPECT_LE(metrics.lineSpacing() * lines.size(), room.height());
    // The size hint adds what the label itself puts round its text, which the sums above leave
    // out.
    EXPECT_LE(form.Label3->sizeHint().width(), room.width());
    EXPECT_LE(form.Label3->sizeHint().height(), room.height());
}

// Where the Windows interface font is missing (any system but Windows, and
// Windows without it), the window uses the edition's stand-in, which the
// install step provides, at full size. Windows would otherwise draw in the
// first face of its list, which may be one whose letters measure several
// lines high: line edits then show no text at all.
TEST_P(Layout, WindowFontIsTheEditionsStandIn)
{
    SKIP_WITHOUT_FONTS();
#ifdef Q_OS_WIN
    if (drawnInOwnFace(QApplication::font()))
        GTEST_SKIP() << "Windows has the font the layout was made for";
#endif
    const Edition& e = *GetParam();
    TForm1& form = startAndTurnEveryPage();
    // QFontInfo tells which font is really drawn, while QFont would just repeat the family that
    // was asked for.
    const QFontInfo window(form.font());
    EXPECT_EQ(window.family(), e.fontSubstitutes.constFirst());
    EXPECT_EQ(window.pixelSize(), e.fontSubstituteSize);
    // The help label's text did not have to be made smaller.
    EXPECT_EQ(QFontInfo(form.Label3->font()).pixelSize(), e.fontSubstituteSize);
    EXPECT_EQ(QFontInfo(form.Edit1->font()).family(), e.fontSubstitutes.constFirst());
}

// A face the system lacks is told apart from one it has, so that a missing
// interface font is noticed rather than drawn in a stranger's face.
TEST(WindowFont, MissingFaceIsNoticed)
{
    SKIP_WITHOUT_FONTS();
    EXPECT_FALSE(drawnInOwnFace(QFont(QStringLiteral("No Such Face Anywhere"))));
    for (const Edition* e : bothEditions()) {
        QFont standIn;
        // The whole list of substitutes is set, as a family missing from the system lets Qt go on
        // to the next.
        standIn.setFamilies(e->fontSubstitutes);
        EXPECT_TRUE(drawnInOwnFace(standIn)) << e->name.toStdString();
    }
}

// Captions of buttons and check boxes show whole.
TEST_P(Layout, ButtonAndCheckBoxCaptionsShowWhole)
{
    SKIP_WITHOUT_FONTS();
    TForm1& form = startAndTurnEveryPage();
    // findChildren looks through all levels, so the buttons on every page are covered as well as
    // the one on the form.
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The style gives the room left inside the button's border, which is smaller than the
        // button and differs between styles.
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), contents.width());
        EXPECT_LE(button->fontMetrics().height(), contents.height());
    }
    for (QCheckBox* box : form.findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_LE(box->sizeHint().width(), box->width());
        // QRect::right() is left + width - 1, the last column the box covers.
        EXPECT_LE(box->geometry().right(), form.TabSheet2->width());
        // No check box reaches under the apply button beside it.
        if (box->geometry().top() >= form.Button4->geometry().top() - box->height()) {
            // Reached by boxes low enough to come level with Button4, whose top is at 112. With a
            // height of 19 the limit is 93: CheckBox5 at 112 is checked, CheckBox4 at 88 ends
            // above the button and may be wider. A box 25 high lowers the limit to 87, and
            // CheckBox4 is then checked too.
            EXPECT_LT(box->geometry().right(), form.Button4->geometry().left());
        }
    }
}

// Pictures and labels are stacked in page order; every other control lies
// above them.
TEST_P(Layout, StackingOrderOfEachPage)
{
    TForm1& form = start();
    // Qt keeps a widget's children in stacking order, the lowest first, so the list of names reads
    // from bottom to top. Children that are not widgets are passed over.
    auto order = [](QWidget* page) {
        QStringList names;
        for (QObject* child : page->children())
            if (child->isWidgetType())
                names << child->objectName();
        return names;
    };
    if (english()) {
        // The editions differ in this: the English pictures lie above the labels on the first and
        // third pages, the Chinese ones below.
        EXPECT_EQ(order(form.TabSheet1),
                  QStringList({"Label1", "Label2", "Image1", "Button1", "Edit1", "Edit2", "Button2",
                               "LabeledEdit1Label", "LabeledEdit1"}));
        EXPECT_EQ(order(form.TabSheet3), QStringList({"Label3", "Image3"}));
        EXPECT_EQ(order(form.TabSheet4), QStringList({"Memo1", "Button5"}));
    } else {
        EXPECT_EQ(order(form.TabSheet1),
                  QStringList({"Image1", "Label1", "Label2", "Button1", "Edit1", "Edit2", "Button2",
                               "LabeledEdit1Label", "LabeledEdit1"}));
        EXPECT_EQ(order(form.TabSheet3), QStringList({"Image3", "Label3"}));
        EXPECT_EQ(order(form.TabSheet4), QStringList({"Image4", "Memo1", "Button5", "Button6"}));
    }
    // On the settings page just the picture's place at the bottom is checked.
    EXPECT_EQ(order(form.TabSheet2).constFirst(), QStringLiteral("Image2"));
}

// The order Tab walks through the controls that take focus.
QStringList tabChain(QWidget* from, QWidget* page)
{
    QStringList names;
    QWidget* w = from;
    // The test comes at the end so that `from` itself is looked at before it can stop the loop.
    do {
        if (w->parentWidget() == page && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != from);
    return names;
}

TEST_P(Layout, TabOrder)
{
    TForm1& form = start();
    EXPECT_EQ(tabChain(form.Button1, form.TabSheet1),
              QStringList({"Button1", "Edit1", "Edit2", "Button2", "LabeledEdit1"}));
    // Button4 comes between the second and third check boxes, not after the last one as its place
    // on the page would suggest.
    QStringList settings{"CheckBox1", "CheckBox2", "Button4", "CheckBox3", "CheckBox4"};
    if (!english())
        settings << QStringLiteral("CheckBox5");
    EXPECT_EQ(tabChain(form.CheckBox1, form.TabSheet2), settings);
    QStringList log{"Memo1", "Button5"};
    if (!english())
        log << QStringLiteral("Button6");
    EXPECT_EQ(tabChain(form.Memo1, form.TabSheet4), log);
    // With the form as the page, the walk keeps the form's own children and skips everything
    // inside the tabs.
    EXPECT_EQ(tabChain(form.PageControl1, &form), QStringList({"PageControl1", "Button3"}));
}

TEST_P(Layout, FontsAndLogColours)
{
    TForm1& form = startAndTurnEveryPage();
    // families() holds the names asked for, whether or not the system has them, so this test needs
    // no fonts installed.
    EXPECT_EQ(form.Label1->font().families().constFirst(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(form.Label1->font().pixelSize(), 16);
    EXPECT_EQ(form.Label2->font().pixelSize(), 16);
    EXPECT_EQ(form.Button3->font().families().constFirst(), QStringLiteral("微软雅黑 Light"));
    EXPECT_EQ(form.Button3->font().pixelSize(), 21);
    EXPECT_EQ(form.Memo1->font().families().constFirst(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(form.Memo1->font().pixelSize(), 13);
    EXPECT_EQ(form.Memo1->palette().color(QPalette::Base), QColor(33, 131, 220));
    EXPECT_EQ(form.Memo1->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_NE(form.Edit1->font().pixelSize(), 16); // the others keep the window's font
}

TEST_P(Layout, PicturesAndIcons)
{
    TForm1& form = start();
    for (QLabel* image : {form.Image1, form.Image2, form.Image3, form.Image4}) {
        // The list includes Image4, which is null in the English edition.
        if (!image)
            continue;
        SCOPED_TRACE(image->objectName().toStdString());
        EXPECT_EQ(image->pixmap().size(), QSize(836, 188));
        // The last pixel of a picture 836 by 188, so the tint is known to reach the far corner.
        // Alpha 56 of 255 lets most of the background through.
        EXPECT_EQ(qAlpha(image->pixmap().toImage().pixel(835, 187)), 56);
        // The picture is larger than its label and must be cut off at the label's edge, not
        // squeezed into it.
        EXPECT_FALSE(image->hasScaledContents());
    }
    EXPECT_EQ(english(), form.Image4 == nullptr);
    // Compared as the screen stores it, premultiplied by its alpha.
    const QImage tint =
        tintPicture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Premultiplying scales each colour by alpha / 255: red 91 becomes 91 * 56 / 255, about 20,
    // green 154 becomes 34 and blue 214 becomes 47.
    const QRgb light = qPremultiply(qRgba(91, 154, 214, 56));
    EXPECT_EQ(tint.size(), QSize(836, 188));
    EXPECT_EQ(tint.pixel(0, 0), light);
    EXPECT_EQ(tint.pixel(835, 187), light);
    for (int tab = 0; tab < 4; ++tab) {
        const QImage icon = form.PageControl1->tabIcon(tab).pixmap(16, 16).toImage();
        EXPECT_EQ(icon.size(), QSize(16, 16));
        // The middle of each tab icon is fully transparent.
        EXPECT_EQ(qAlpha(icon.pixel(8, 8)), 0);
    }
    // The icon follows as soon as the window is shown.
    form.show();
    QApplication::processEvents();
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    // Every size must be in the icon itself, so that the system need not scale one to get another.
    for (int size : {256, 128, 96, 72, 64, 48, 32, 24, 16})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_TRUE(applicationIconImage(32).hasAlphaChannel());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Layout, ::testing::ValuesIn(bothEditions()), editionName);

} // namespace

namespace {

// Reads `size` bytes starting at `at`, least significant first. The caller must make sure they lie
// within the array, and `size` may be at most 4 to fit the result.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    // Starts from the last byte, the most significant. The bytes 20 01 (hex) give 01, then 0120,
    // which is 288. The cast to quint8 keeps a byte above 127 from being taken as negative.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

TEST(IconFile, HoldsTheNineSizesWithAlpha)
{
    const QByteArray ico = iconFileBytes();
    // The header takes six bytes, and the reads below need them all.
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(littleEndian(ico, 0, 2), 0u);
    EXPECT_EQ(littleEndian(ico, 2, 2), 1u);
    // A different count would make the loop below read entries that are not there, so the test
    // stops here.
    ASSERT_EQ(littleEndian(ico, 4, 2), 9u);
    const int sizes[] = {256, 128, 96, 72, 64, 48, 32, 24, 16};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(sizes[i]);
        // Entries of 16 bytes follow the six-byte header: the first is at 6, the second at 22, the
        // third at 38.
        const qsizetype entry = 6 + 16 * i;
        // The width has a single byte, which cannot hold 256, so that size is stored as 0; 256 %
        // 256 gives 0 and the smaller sizes stay as they are.
        EXPECT_EQ(quint8(ico.at(entry)), sizes[i] % 256);
        EXPECT_EQ(littleEndian(ico, entry + 6, 2), 32u);
        const quint32 length = littleEndian(ico, entry + 8, 4);
        const quint32 offset = littleEndian(ico, entry + 12, 4);
        // Makes sure the picture ends within the file before it is cut out.
        ASSERT_LE(qsizetype(offset + length), ico.size());
        // Naming the format makes an entry stored as anything but PNG come out as a null image,
        // which fails the size check.
        const QImage image = QImage::fromData(ico.mid(offset, length), "PNG");
        EXPECT_EQ(image.size(), QSize(sizes[i], sizes[i]));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // transparent corner
    }
}

} // namespace
