// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "edition.h"

namespace {

// Builds the English edition's counterpart of the Chinese table: the same fields with English
// texts, other sizes and the three step switches reversed. englishEdition() fills it through
// makeEnglish() on the first call and then returns the same constant object. Fields that have no
// use here are left at their defaults: qtTranslations stays empty, which selects Qt's English, and
// checkBox5 and button6 have no caption.
Edition makeEnglish()
{
    Edition e;
    e.name = QStringLiteral("english");
    // With this off, checkBox5 and button6 stay empty strings, so code that uses those captions
    // has to look at this switch first.
    e.hasAlwaysCover = false;
    e.tintOverLabels = true;
    e.clipboardFlagSetLast = true;

    e.applicationTitle = QStringLiteral("Quorvnae DIF Shape Tester");
    e.caption = QStringLiteral("Quorvane DIF Tester");
    e.tab1 = QStringLiteral("Start");
    e.tab2 = QStringLiteral("Options");
    e.tab3 = QStringLiteral("Help");
    e.tab4 = QStringLiteral("Log");
    e.label1 = QStringLiteral("Game Path");
    e.label2 = QStringLiteral("Dif File Path");
    e.edit1Placeholder = QStringLiteral("...");
    e.edit2Placeholder = QStringLiteral("...");
    e.button1 = QStringLiteral("Set Path");
    e.button2 = QStringLiteral("Set File");
    e.button3 = QStringLiteral("TEST THIS *.DIF NOW");
    e.button4 = QStringLiteral("Apply");
    e.button5 = QStringLiteral("Save to consoleinfo.log");
    e.labeledEdit1Label = QStringLiteral("Command Line Viewer");
    e.labeledEdit1Text = QStringLiteral("Waiting for DIF test start");
    e.checkBox1 = QStringLiteral("Let this software remember the game path.");
    e.checkBox2 = QStringLiteral("Enable Command Line Viever Edit.");
    e.checkBox3 = QStringLiteral("Save the command to Clipboard and disable autodebug");
    e.checkBox4 = QStringLiteral(
        "Always hide the information messagebox when the software have something to 'say'.");
    // Lines are broken by hand with \r\n to suit the label's width. Pieces that end without a
    // break carry a closing space, as in "by " before "using", because joining them adds nothing
    // between the words.
    e.helpText = QStringLiteral("   i think it is really a boring thing to test my new *.dif by "
                                "using this way. so i made an easy tool to test the \r\n"
                                "dif files.  :D\r\n"
                                "   just setting the game path and the dif path , then click the "
                                "big button .then this tool will help you open the\r\n"
                                "game and start a testmission of your dif file.\r\n"
                                "of course. you needn't always set the path when you run the tool. "
                                "it can 'remember' what you had been input.\r\n"
                                "and this tool can also relevant your dif file( that means after "
                                "your setting, you can debug your dif file just by \r\n"
                                "double click the dif file~)\r\n"
                                "  i know there are a lot of grammer mistake , so i want someone "
                                "can help me \"fix\" that.if you can help, just \r\n"
                                "send me a PM please~");
    // The closing colon is the full-width one, as in the Chinese edition, so a search for an ASCII
    // colon does not find it. clipboardDone ends the same way.
    e.memoFirstLine =
        QStringLiteral("When this tool have problem/BUG s , just copy the log and send to me~：");

    e.label1Width = 86;
    e.label2Width = 94;
    // Latin letters differ in width, so no fixed count per character gives these numbers, unlike
    // the Chinese ones. A changed caption has to be measured in the window's font.
    e.checkBox1Width = 272;
    e.checkBox2Width = 219;
    e.checkBox3Width = 349;
    e.checkBox4Width = 513;
    // The help text's box ends at 20 + 637 = 657 across and 16 + 136 = 152 down; the Chinese one
    // ends at 674 and 159. Change the four values together, or the text may be cut off.
    e.label3Left = 20;
    e.label3Top = 16;
    e.label3Width = 637;
    e.label3Height = 136;
    e.image3Left = -4;
    // Arial's widths at 13 pixels are within 2% of the Latin letters of the
    // Windows font at 9 points.
    e.fontSubstitutes = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                         QStringLiteral("WenQuanYi Micro Hei")};
    // The size belongs to the faces above: Liberation Sans is made with Arial's letter widths, so
    // 13 suits both. The Chinese edition uses 12 because it counts in ideographs.
    e.fontSubstituteSize = 13;

    e.notADifFile = QStringLiteral("not a dif filr");
    e.notAPath = QStringLiteral("is that a path?");
    e.settingsSaved = QStringLiteral("Save successful~");
    // This advice and the next name the Options tab, its first option and the "apply" button in
    // words. Renaming tab2 or button4, or moving checkBox1, means changing both texts.
    e.noSettingsAdvice =
        QStringLiteral("it seems that you have not let the tool remember the game path.go to "
                       "Options Tab,click the firse options and press \"apply\"");
    e.pathChangedAdvice =
        QStringLiteral("it seems that you changed the game path.go to Options Tab,click the firse "
                       "options and press \"apply\" to apply change");
    e.fillInInputs = QStringLiteral("Please set the Game/DIF File path first");
    e.chosenIsOlder = QStringLiteral("It seems that the dif you choose is not the newest one,we "
                                     "will start test the newest one we found");
    e.copyDone = QStringLiteral("Copy to correct path Successful");
    e.clipboardDone = QStringLiteral("Save to clipboard Successful.Command：");

    // The same "text|pattern" notation as in the Chinese edition, so whatever reads the filters
    // can treat both editions alike.
    e.gameFilter = QStringLiteral("QuorvaneEXE(*.exe)|*.exe");
    e.interiorFilter = QStringLiteral("DIF File(*.dif)|*.dif");
    e.gameExecutablesFilter = QStringLiteral("All executable files(*)|*");

    // The log line is Chinese in this edition too, but worded differently, which is why it is a
    // field and not shared text.
    e.logChosenNotOlder = QStringLiteral("pddate大于或等于于eddate");
    e.logSaveFailed = QStringLiteral("consoleinfo.log was not saved");
    return e;
}

} // namespace

const Edition& englishEdition()
{
    // Built once, on the first call; later calls return the same object without making the strings
    // again.
    static const Edition edition = makeEnglish();
    return edition;
}
