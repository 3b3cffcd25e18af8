// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The log panel: appending many lines (the time should grow linearly with
// the count) and saving them, against a plain write of the same bytes.
#include "editions/edition.h"
#include "log/logfile.h"
#include "log/logpanel.h"
#include "unit1.h"
#include "window/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

class NoDialogs : public Dialogs {
public:
    void message(const QString&) override {}
    std::optional<OpenDialogResult> openFile(const OpenDialogState&) override { return {}; }
    bool error(const QString&) override { return true; }
};

QString line(int i)
{
    return QStringLiteral("存在且目录位置正确>cmdtext调试内容：\"/games/quorvane/game.exe\" -test "
                          "castle_%1.dif")
        .arg(i);
}

// A real main window, shown, as the user has it.
struct Window {
    Window()
        : form(chineseEdition(), dialogs, StartupInfo{dir.filePath("interiortest"), {}, {}, {}, {}})
    {
        form.show();
        QApplication::processEvents();
    }
    QTemporaryDir dir;
    NoDialogs dialogs;
    TForm1 form;
};

void appendLines(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Window window;
            state.ResumeTiming();
            for (int i = 0; i < count; ++i)
                window.form.logPanel().append(line(i));
            QApplication::processEvents();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = count;
}
BENCHMARK(appendLines)->Arg(100000)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond);

struct FilledWindow : Window {
    explicit FilledWindow(int count)
    {
        for (int i = 0; i < count; ++i)
            form.logPanel().append(line(i));
    }
};

// What the save button does with the panel's content.
void saveLog(benchmark::State& state)
{
    FilledWindow window(100000);
    if (state.range(0) == 1) { // the user has typed into the panel
        window.form.Memo1->moveCursor(QTextCursor::End);
        window.form.Memo1->insertPlainText(QStringLiteral(" typed"));
    }
    const QString path = window.dir.filePath("consoleinfo.log");
    for (auto _ : state)
        saveLogFile(path, path, window.form.logPanel().fileBytes());
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    state.SetLabel(state.range(0) == 1 ? "after typing" : "appended only");
}
BENCHMARK(saveLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes written with a plain file write.
void plainWrite(benchmark::State& state)
{
    FilledWindow window(100000);
    const QByteArray bytes = window.form.logPanel().fileBytes();
    const QString path = window.dir.filePath("plain.log");
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(plainWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
