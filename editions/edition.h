// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Everything that differs between the Chinese and the English edition:
// texts, the controls only the Chinese edition has, the layout variant and
// the few steps that run differently. Everything else is shared.
struct Edition {
    QString name; // "chinese" or "english"
    // The language of Qt's own texts (dialog buttons, the file dialog), as
    // the suffix of Qt's translation files; empty for Qt's English.
    QString qtTranslations;

    // The Chinese edition has the always-overwrite option (CheckBox5, the
    // flag and its key), the flag-listing button Button6 and Image4.
    bool hasAlwaysCover = true;
    // English: the labels lie under the tint picture on pages 1 and 3.
    bool tintOverLabels = false;
    // English: the settings save sets stclipb as its very last step.
    bool clipboardFlagSetLast = false;

    // Window texts.
    QString applicationTitle;
    QString caption;
    QString tab1, tab2, tab3, tab4;
    QString label1, label2;
    QString edit1Placeholder, edit2Placeholder;
    QString button1, button2, button3, button4, button5, button6;
    QString labeledEdit1Label, labeledEdit1Text;
    QString checkBox1, checkBox2, checkBox3, checkBox4, checkBox5;
    QString helpText;
    QString memoFirstLine;

    // Sizes and places that differ.
    int label1Width = 0, label2Width = 0;
    int checkBox1Width = 0, checkBox2Width = 0, checkBox3Width = 0, checkBox4Width = 0;
    int label3Left = 0, label3Top = 0, label3Width = 0, label3Height = 0;
    int image3Left = 0;

    // The window's font where the Windows interface font that these sizes
    // were made for is missing: the faces and the size in pixels whose
    // widths come closest to it for this edition's texts.
    QStringList fontSubstitutes;
    int fontSubstituteSize = 12;

    // Messages.
    QString notADifFile;
    QString notAPath;
    QString settingsSaved;
    QString noSettingsAdvice;
    QString pathChangedAdvice;
    QString fillInInputs;
    QString chosenIsOlder;
    QString copyDone;
    QString clipboardDone;

    // File dialog filters set before each use.
    QString gameFilter;
    QString interiorFilter;
    // Where programs carry no extension, the game dialog's second entry.
    QString gameExecutablesFilter;

    // The one log line that differs.
    QString logChosenNotOlder;
    // Logged once the error of a log save that failed has been seen: the
    // saved lines say the save was done, the panel must not be left so.
    QString logSaveFailed;
};

const Edition& chineseEdition();
const Edition& englishEdition();
