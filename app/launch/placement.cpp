// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "filesystemstep.h"
#include "filetime.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace placement {

namespace {

// FAT's step, the coarsest any file system keeps.
constexpr qint64 kLeastStepMs = 2000;

// Compared block by block, so memory stays the same whatever the size. A
// file that cannot be read counts as different: on the safe side.
bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    constexpr qint64 block = qint64(1) << 20;
    const auto one = std::make_unique<char[]>(block);
    const auto two = std::make_unique<char[]>(block);
    for (;;) {
        const qint64 n = first.read(one.get(), block);
        if (n < 0 || second.read(two.get(), block) != n)
            return false;
        if (n == 0)
            return true;
        if (std::memcmp(one.get(), two.get(), size_t(n)) != 0)
            return false;
    }
}

} // namespace

qint64 stepUsed(qint64 fileSystemStepMs)
{
    return std::max(fileSystemStepMs, kLeastStepMs);
}

bool withinOneStep(const QDateTime& chosenWritten, const QDateTime& thereWritten, qint64 stepMs)
{
    return chosenWritten.isValid() && thereWritten.isValid() &&
           qAbs(chosenWritten.msecsTo(thereWritten)) <= stepMs;
}

bool newerEdit(const QDateTime& chosenWritten, const QDateTime& thereWritten, qint64 stepMs,
               Bytes bytes)
{
    if (!chosenWritten.isValid() || !thereWritten.isValid())
        return true;
    if (withinOneStep(chosenWritten, thereWritten, stepMs))
        return bytes == Bytes::Differ;
    return chosenWritten.msecsTo(thereWritten) > stepMs;
}

Decision decide(const Facts& facts)
{
    if (!facts.thereExists)
        return {Outcome::Copy, Reason::None};
    if (facts.sameFile)
        return {Outcome::SameFile, Reason::None};
    const bool edit = newerEdit(facts.chosenWritten, facts.thereWritten, facts.stepMs, facts.bytes);
    const bool within = withinOneStep(facts.chosenWritten, facts.thereWritten, facts.stepMs);
    const bool differentWithinStep = within && facts.bytes == Bytes::Differ;
    const Reason why = facts.chosenDate < facts.thereDate ? Reason::ChosenOlder
                       : differentWithinStep              ? Reason::DifferentWithinStep
                                                          : Reason::LaterWithinStep;
    if (facts.hasAlwaysCover && facts.alwaysCover) {
        if (!edit)
            return {Outcome::Replace, Reason::None};
        return {Outcome::ReplaceKeeping,
                differentWithinStep ? Reason::DifferentWithinStep : Reason::None};
    }
    // The same bytes within one step: the tool's own copy, even where its
    // file system rounded its date up past the chosen file's.
    const bool ownCopy = within && facts.bytes == Bytes::Equal;
    if (!edit && (facts.chosenDate >= facts.thereDate || ownCopy))
        return {Outcome::Replace, Reason::None};
    return {Outcome::KeepThere, why};
}

Facts factsAbout(const QString& source, const QDateTime& sourceWritten, const QString& thereFile)
{
    Facts facts;
    facts.chosenWritten = sourceWritten;
    // Read from the file itself, not from a listing that a network client
    // may keep for a while (filetime.h).
    const std::optional<filetime::Record> there =
        thereFile.isEmpty() ? std::nullopt : filetime::readRecord(thereFile);
    facts.thereExists = there.has_value();
    if (!facts.thereExists) {
        // Links in a loop (the copy fails on them), or a file gone since it
        // was found: nothing to compare, and no edit to keep.
        facts.thereExists = thereFile.isEmpty();
        facts.thereWritten = sourceWritten;
        facts.bytes = Bytes::Equal;
        return facts;
    }
    // A file that cannot be opened for reading may be seen through a stale
    // view, and its bytes cannot be compared: its time counts as unknown,
    // so that it is kept.
    facts.thereWritten = there->opened ? there->written : QDateTime();
    facts.stepMs = stepUsed(filesystemstep::stepOfFileSystem(QFileInfo(thereFile).absolutePath()));
    // Only here are the bytes read, so a press that the times decide stays
    // as fast as a copy.
    if (withinOneStep(sourceWritten, facts.thereWritten, facts.stepMs))
        facts.bytes = sameBytes(source, thereFile) ? Bytes::Equal : Bytes::Differ;
    return facts;
}

bool keepAtSwap(const Decision& decision, const QString& source, const QDateTime& sourceWritten,
                const QString& thereFile)
{
    if (decision.outcome == Outcome::ReplaceKeeping)
        return true;
    const Facts now = factsAbout(source, sourceWritten, thereFile);
    return now.thereExists && newerEdit(now.chosenWritten, now.thereWritten, now.stepMs, now.bytes);
}

} // namespace placement
