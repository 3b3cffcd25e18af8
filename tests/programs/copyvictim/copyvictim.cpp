// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Copies a file as a test press does, for a test to kill on the way:
// copyvictim SOURCE TARGET kernel|buffered [OPTION...]. Says "copying" on
// its output just before it starts; exits 0 once the copy is in place, 1 on
// an error. Options:
//   keep           the file at TARGET is kept beside the new copy, as a
//                  newer edit is;
//   named          only named temporary files, as where the file system has
//                  no unnamed ones;
//   nolinks        as on a file system without hard links (FAT, exFAT);
//   trash          the kept file then goes on to the trash (the steps
//                  "trash-info-made", "trash-info-written" and
//                  "trash-moved" there);
//   die-at=STEP    the process kills itself once that step of the write is
//                  done (tempfile::hooks), saying "dying at STEP" first;
//   steps          says "step STEP" for each step it reaches, so that a test
//                  learns the steps of the path a file system takes.
#include "core/apperror.h"
#include "core/tempfile.h"
#include "launch/filecopy.h"
#include "launch/setaside.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

std::string dieAt;
bool listSteps = false;

void stepDone(const char* step)
{
    if (listSteps) {
        std::printf("step %s\n", step);
        std::fflush(stdout);
    }
    if (dieAt != step)
        return;
    std::printf("dying at %s\n", step);
    std::fflush(stdout);
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), 9);
#else
    std::raise(SIGKILL);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const CopyRoute route =
        std::strcmp(argv[3], "buffered") == 0 ? CopyRoute::Buffered : CopyRoute::Kernel;
    bool keep = false;
    bool trash = false;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "keep")
            keep = true;
        else if (option == "trash")
            trash = true;
        else if (option == "named")
            tempfile::hooks::setNamedOnly(true);
        else if (option == "nolinks")
            tempfile::hooks::setNoHardLinks(true);
        else if (option == "steps")
            listSteps = true; // each step reached, on its own line
        else if (option.rfind("die-at=", 0) == 0)
            dieAt = option.substr(7);
        else
            return 2;
    }
    tempfile::hooks::setStepHook(stepDone);
    std::fputs("copying\n", stdout);
    std::fflush(stdout);
    try {
        KeepOld keepOld;
        if (keep)
            keepOld = [](const QDateTime&, const QString&) { return true; };
        const QString kept = copyFileReplacing(QString::fromLocal8Bit(argv[1]),
                                               QString::fromLocal8Bit(argv[2]), keepOld, route);
        if (trash && !kept.isEmpty())
            setaside::toTrash(kept);
    } catch (const AppError&) {
        return 1;
    }
    return 0;
}
