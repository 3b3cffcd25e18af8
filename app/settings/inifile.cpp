// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inifile.h"

#include "core/apperror.h"
#include "core/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// Windows editors such as Notepad put it in front of the UTF-8 files they
// save. Only at the very start of the file is it a mark; anywhere else it is
// text like any other bytes.
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// Compared as unsigned: bytes 128..255 (UTF-8 and other encodings) are text.
bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

QByteArrayView stripped(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A line ends at CR LF, at LF or at CR. Cutting at every CR and at every LF
// leaves an empty line between the two halves of a CR LF, which the reader
// drops with the other empty lines.
std::vector<QByteArrayView> splitLines(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    lines.push_back(text.sliced(start));
    return lines;
}

bool isSectionLine(QByteArrayView line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool isComment(QByteArrayView line)
{
    return line.front() == ';';
}

// Only A..Z fold: other bytes are parts of encoded characters, whose case
// the file does not define.
char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

// One pair of matching quotes around the whole value is not part of it.
QByteArrayView unquoted(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(QString path, QString displayPath)
    : m_path(std::move(path)), m_display(std::move(displayPath))
{
}

void IniFile::load()
{
    const QFileInfo info(m_path);
    if (!info.exists()) {
        parse(QByteArray());
        return;
    }
    QFile file(m_path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw AppError(errors::unableToOpenFile(m_display));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(errors::unableToOpenFile(m_display));
    parse(bytes);
}

void IniFile::parse(const QByteArray& bytes)
{
    m_sections.clear();
    QByteArrayView text(bytes);
    m_byteOrderMark = text.startsWith(kByteOrderMark);
    if (m_byteOrderMark)
        text = text.sliced(kByteOrderMark.size());

    for (const QByteArrayView raw : splitLines(text)) {
        const QByteArrayView line = stripped(raw);
        if (line.isEmpty())
            continue;
        if (isSectionLine(line)) {
            // Blanks inside the brackets belong to the name.
            m_sections.push_back(Section{false, line.sliced(1, line.size() - 2).toByteArray(), {}});
            continue;
        }
        if (m_sections.empty()) {
            // Before the first section, lines are kept only from the first
            // comment on.
            if (!isComment(line))
                continue;
            m_sections.push_back(Section{true, {}, {}});
        }
        Line entry;
        const qsizetype equals = line.indexOf('=');
        if (isComment(line)) {
            entry.comment = true;
            entry.text = line.toByteArray();
        } else if (equals < 0) {
            // A line without "=" is a value with an empty key.
            entry.text = line.toByteArray();
        } else {
            entry.key = stripped(line.first(equals)).toByteArray();
            entry.text = stripped(line.sliced(equals + 1)).toByteArray();
        }
        m_sections.back().lines.push_back(std::move(entry));
    }
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    if (m_byteOrderMark)
        out += kByteOrderMark;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const Section& section = m_sections[i];
        if (!section.leadingBlock)
            out += "[" + section.name + "]\r\n";
        for (const Line& line : section.lines) {
            if (!line.comment)
                out += line.key + "=";
            out += line.text + "\r\n";
        }
        if (!section.leadingBlock && i + 1 < m_sections.size())
            out += "\r\n";
    }
    return out;
}

const IniFile::Section* IniFile::findSection(QByteArrayView name) const
{
    for (const Section& section : m_sections) {
        if (!section.leadingBlock && sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Section* IniFile::findSection(QByteArrayView name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

QByteArray IniFile::readString(const QByteArray& section, const QByteArray& key,
                               const QByteArray& defaultValue) const
{
    const Section* found = findSection(section);
    if (!found)
        return defaultValue;
    for (const Line& line : found->lines) {
        if (!line.comment && sameName(line.key, key))
            return unquoted(line.text).toByteArray();
    }
    return defaultValue;
}

void IniFile::setString(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    Section* found = findSection(section);
    if (!found) {
        m_sections.push_back(Section{false, section, {Line{false, key, value}}});
        return;
    }
    for (Line& line : found->lines) {
        if (!line.comment && sameName(line.key, key)) {
            line.text = value;
            return;
        }
    }
    found->lines.push_back(Line{false, key, value});
}

void IniFile::writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    // A write that fails takes its change back, so that the content held is
    // still what the file on disk says.
    const std::vector<Section> before = m_sections;
    setString(section, key, value);
    try {
        save();
    } catch (...) {
        m_sections = before;
        throw;
    }
}

void IniFile::save() const
{
    writeFileAtomically(m_path, m_display, toBytes(), errors::streamWriteError());
}
