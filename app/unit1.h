// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editions/edition.h"
#include "glass/glassframe.h"
#include "launch/filetime.h"
#include "launch/press.h"
#include "window/dialogs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class LogPanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// What the window learns from the process it runs in, handed in so that
// tests can play "the program" from a temporary folder.
struct StartupInfo {
    QString programPath;   // the program's own full path
    QStringList arguments; // the command-line arguments after the program
    // Ends the program at once: the Cancel answer of the error dialog.
    std::function<void()> terminate;
    const GlassSystem* glassSystem = nullptr; // the platform's when null
    // Where the two files go when the program's folder cannot be written;
    // empty: they stay with the program's folder all the same.
    QString perUserFolder;
};

// The main window. Controls, handlers and state variables carry the names
// the tool's documentation uses for them.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(const Edition& edition, Dialogs& dialogs, StartupInfo startup,
           QWidget* parent = nullptr);

    // A date-time value of the placement with its short-date text.
    struct DateValue {
        double value = 0;
        QString text;
    };

    // Controls. Those the edition lacks stay null.
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QLabel* LabeledEdit1Label = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    OpenDialogState OpenDialog1;
    OpenDialogState OpenDialog2;

    // State variables.
    QString hrdir;
    QString difpath;
    QString savedgamepath;
    int existini = 0;
    int stclipb = 0;
    int alwayshm = 0;
    int alwayscover = 0;
    DateValue pddate;
    DateValue eddate;

    const Edition& edition() const { return m_edition; }
    LogPanel& logPanel() { return *m_log; }

    double FGetFileTime(const QString& fileName, filetime::Kind kind) const;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void LabeledEdit1Change();

protected:
    void showEvent(QShowEvent* event) override;
    // Drags over any part of the window: a file the window takes, or
    // refused (app/unit1_drop.cpp).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void appendLog(const QString& line);
    // Runs a handler; a failure it raises ends it and shows the standard
    // error dialog. afterFailure runs when that dialog has been answered OK.
    void guarded(const std::function<void()>& handler,
                 const std::function<void()>& afterFailure = {});

    void loadSettings();
    // What a confirmed choice in either dialog does.
    void takeGame(const QString& path);
    void takeInterior(const QString& path);
    // The game dialog's entry of executable files; empty where programs
    // are known by their extension.
    QString gameExecutablesFilter() const;
    // True when the drag over the window is taken; a drop is acted on once
    // the drag is over.
    bool handleDrag(QEvent* event);
    bool inputsChosen();
    // The press (launch/press) with this window's state, its lines logged
    // and its message shown.
    press::Result placeInterior();
    void runTestCommand(const press::Result& pressed);

    LogPanel* m_log = nullptr;
    const Edition& m_edition;
    Dialogs& m_dialogs;
    StartupInfo m_startup;
    bool m_shownOnce = false;
    // Handlers running; while one runs (its message box may be open) the
    // window takes no drop.
    int m_handlersRunning = 0;
    // A drop taken and not yet acted on.
    bool m_dropPending = false;
};
