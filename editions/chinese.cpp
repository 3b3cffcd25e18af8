// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "edition.h"

namespace {

// Builds the Chinese edition's table of texts, sizes, messages and step switches, and hands it out
// through one accessor. chineseEdition() runs makeChinese() on its first call and keeps the result
// in a function-local static, so callers share one constant object. The builder starts from the
// member defaults in edition.h, so a field added there without a line here silently takes its
// default.
Edition makeChinese()
{
    Edition e;
    e.name = QStringLiteral("chinese");
    e.qtTranslations = QStringLiteral("zh_CN");
    // These three switches repeat the defaults of edition.h, so a changed default there does not
    // alter this edition.
    e.hasAlwaysCover = true;
    e.tintOverLabels = false;
    e.clipboardFlagSetLast = false;

    e.applicationTitle = QStringLiteral("Zelnith DIF Shape Tester");
    e.caption = QStringLiteral("Zelnith *.DIF 模型调试器");
    e.tab1 = QStringLiteral("开始");
    e.tab2 = QStringLiteral("设置");
    e.tab3 = QStringLiteral("帮助");
    e.tab4 = QStringLiteral("调试");
    e.label1 = QStringLiteral("游戏主程序路径");
    e.label2 = QStringLiteral("模型文件的名称");
    e.edit1Placeholder = QStringLiteral("请先设置路径");
    e.edit2Placeholder = QStringLiteral("请先选择文件");
    e.button1 = QStringLiteral("设定路径");
    e.button2 = QStringLiteral("选择文件");
    e.button3 = QStringLiteral("立即调试模型");
    e.button4 = QStringLiteral("使这些设置内容生效");
    e.button5 = QStringLiteral("将调试信息保存为记录文件");
    e.button6 = QStringLiteral("检测变量数值");
    e.labeledEdit1Label = QStringLiteral("命令行调试命令显示栏");
    e.labeledEdit1Text = QStringLiteral("等待调试");
    e.checkBox1 = QStringLiteral("记住游戏主程序的路径");
    e.checkBox2 = QStringLiteral("启用命令行显示栏编辑状态");
    e.checkBox3 = QStringLiteral("将调试命令复制到剪切板并关闭调试功能");
    e.checkBox4 = QStringLiteral("当遇到问题时不显示所有建议或提醒信息框");
    e.checkBox5 = QStringLiteral("当游戏目录下存在同名dif文件时总是覆盖并使用选择的文件");
    // The compiler joins the adjacent pieces into one string. A new line begins in the window's
    // text only at \r\n, not where a piece ends in the source.
    e.helpText = QStringLiteral(
        "    本程序的实际作用实际就是代替你执行Winkey+R然后输入 \"X:\\Path\\Zelnith.exe\" -test "
        "difname.dif  这些东西。\r\n"
        "    "
        "这个程序可以直接帮你测试选中的dif模型文件，当你的模型中包含移动路面等东西时可以通过本程序"
        "方便的测试。\r\n"
        "当然，为了更方便，您可以手动设置电脑让本程序关联dif文件以便使用。\r\n"
        "    "
        "由于测试仅仅是帮助你打开测试，测试后的关卡编辑还是需要在WE中操作的。并且本程序默认将dif文"
        "件移动到的路径\r\n"
        "是  \".\\quorvane\\data\\interiors\"  而不是  \".\\quorvane\\data\\interiors\\你的名字\"  "
        "。所以，当你完成关卡的保存工作后，你\r\n"
        "需要手动打开mis文件，修改dif路径并将你的dif文件移动到对应的路径下。\r\n"
        "\r\n"
        "注：1.推荐您将您的使用习惯设置并保存以便下次使用【“设置”选项卡】\r\n"
        "      "
        "2."
        "由于软件的文件时间判断部分不完善，所以不推荐关闭【当游戏目录下存在同名dif文件时总是覆盖并"
        "使用选择的文件】\r\n"
        "      3.游戏或程序等路径中请尽量不要包含中文字符以免调试器出错");
    e.memoFirstLine = QStringLiteral("调试信息记录：");

    e.label1Width = 113;
    e.label2Width = 113;
    // The check box widths are 12 pixels per ideograph plus 20: ten characters give 140 here, then
    // twelve give 164, eighteen 236 and nineteen 248. A changed caption needs its width worked out
    // again.
    e.checkBox1Width = 140;
    e.checkBox2Width = 164;
    e.checkBox3Width = 236;
    e.checkBox4Width = 248;
    e.label3Left = 12;
    e.label3Top = 8;
    e.label3Width = 662;
    e.label3Height = 151;
    e.image3Left = -12;
    // Its ideographs are one em wide, as in the Windows font at 9 points.
    e.fontSubstitutes = {QStringLiteral("WenQuanYi Micro Hei")};
    // At 96 dots per inch, 9 points are 9 * 96 / 72 = 12 pixels, the em that the widths above
    // count with.
    e.fontSubstituteSize = 12;

    e.notADifFile = QStringLiteral("路径不是一个科学的dif文件");
    e.notAPath = QStringLiteral("不是路径或路径无效");
    e.settingsSaved = QStringLiteral("设置已保存~");
    e.noSettingsAdvice =
        QStringLiteral("检测到您没有让本调试器记住游戏主程序路径，建议您本次调试完成后前往“设置”选"
                       "项卡内勾选“记住游戏主程序的路径”并点击“使这些内容生效”");
    e.pathChangedAdvice =
        QStringLiteral("检测到变更了游戏主程序路径，建议您本次调试完成后前往“设置”选项卡内勾选“记住"
                       "游戏主程序的路径”并点击“使这些内容生效”");
    e.fillInInputs = QStringLiteral("请先将调试所需信息填写完整");
    e.chosenIsOlder = QStringLiteral(
        "检测到您选择的dif文件可能不是最新的，将为您调试发现的最新dif而不是您选择的dif");
    e.copyDone = QStringLiteral("复制成功");
    e.clipboardDone = QStringLiteral("已经将调试信息保存到剪切板。内容：");

    // The bar parts the shown entry from its pattern. QFileDialog's own notation has no bar; it
    // puts the pattern in parentheses and parts entries with ";;".
    e.gameFilter = QStringLiteral("可执行文件(*.exe)|*.exe");
    e.interiorFilter = QStringLiteral("模型文件(*.dif)|*.dif");
    e.gameExecutablesFilter = QStringLiteral("所有可执行文件(*)|*");

    e.logChosenNotOlder = QStringLiteral("pddate大于或等于eddate（选中的比较新）");
    e.logSaveFailed = QStringLiteral("consoleinfo.log保存失败");
    return e;
}

} // namespace

const Edition& chineseEdition()
{
    // Initialised on the first call, which C++ makes thread-safe. The reference stays valid until
    // static objects are destroyed at exit.
    static const Edition edition = makeChinese();
    return edition;
}
