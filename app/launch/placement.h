// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// What a press does with the interiors folder: whether the chosen file is
// copied there, and what becomes of a file of its name found there. The
// decision is pure; the facts it needs are read by factsAbout().
namespace placement {

enum class Outcome {
    Copy,           // nothing of that name there: the chosen file is copied in
    SameFile,       // the file there is the chosen file
    KeepThere,      // the file there stays and is tested, with the warning
    Replace,        // the chosen file takes its place and it goes
    ReplaceKeeping, // the chosen file takes its place and it is kept
};

// Why the file there stays or is kept: what the log says.
enum class Reason {
    None,
    ChosenOlder,         // its date is later than the chosen file's
    LaterWithinStep,     // same date, but written later beyond its file system's step
    DifferentWithinStep, // within one step of the chosen file's time, other bytes
};

// Whether the bytes of the file there were compared with the chosen file's.
enum class Bytes { NotCompared, Equal, Differ };

struct Facts {
    bool thereExists = false;
    bool sameFile = false;
    // The dates the log shows, in two-second steps (FGetFileTime).
    double chosenDate = 0;
    double thereDate = 0;
    // The last-write times as stored, and the step used for the file system
    // of the file there (stepUsed()).
    QDateTime chosenWritten;
    QDateTime thereWritten;
    qint64 stepMs = 0;
    Bytes bytes = Bytes::NotCompared;
    // The edition has the always-overwrite option, and it is on.
    bool hasAlwaysCover = false;
    bool alwaysCover = false;
};

struct Decision {
    Outcome outcome;
    Reason reason;
};

// The step the decision uses where the file system of the file there keeps
// times in steps of fileSystemStepMs: the larger of that and two seconds.
// Volumes misreport what they are (Wine, or a network share, says NTFS for
// a FAT disk behind it), and a step too fine lets an edit that FAT stored
// up to two seconds early pass for an older file. A step too coarse costs
// only a comparison of bytes.
qint64 stepUsed(qint64 fileSystemStepMs);

// Whether two last-write times are within one step of a file system: the
// times alone cannot tell the files apart, the bytes must.
bool withinOneStep(const QDateTime& chosenWritten, const QDateTime& thereWritten, qint64 stepMs);

// Whether the file there may hold an edit the chosen file lacks: written
// later beyond one step, or within one step with other bytes. A time that
// cannot be read counts as an edit.
bool newerEdit(const QDateTime& chosenWritten, const QDateTime& thereWritten, qint64 stepMs,
               Bytes bytes);

// The decision. With always-overwrite the file there is replaced, and kept
// when it may be an edit. Without it, the date decides as the log shows it,
// except that a file there that may be an edit is never replaced (it stays
// and is tested, with the warning), and one of the same bytes within one
// step is the chosen file's own copy, whatever the rounding of its date.
Decision decide(const Facts& facts);

// Reads the facts about the file there (at the end of its links) for the
// chosen file at source last written at sourceWritten: its time, the step
// used for its file system (stepUsed()), and, only within one step, whether
// the bytes are the same. The dates and the options are the caller's. An empty thereFile
// (links in a loop), or one gone since, holds no edit.
Facts factsAbout(const QString& source, const QDateTime& sourceWritten, const QString& thereFile);

// Whether the file there is to be kept at the moment the prepared copy
// takes its place: it is if the decision said so, or if it has become an
// edit since the decision (written while the copy was made).
bool keepAtSwap(const Decision& decision, const QString& source, const QDateTime& sourceWritten,
                const QString& thereFile);

} // namespace placement
