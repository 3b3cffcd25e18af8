// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/inifile.h"

#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_inifile: %s\n", what);
        std::abort();
    }
}

constexpr char kMark[] = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// A key that reads back as itself from its line "key=value".
bool keyFitsOnALine(const QByteArray& key)
{
    if (key.isEmpty())
        return true;
    return !isBlank(key.front()) && !isBlank(key.back()) && key.front() != ';' &&
           !key.contains('=') && !key.contains('\r') && !key.contains('\n');
}

QByteArray stripped(const QByteArray& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool isSectionLine(const QByteArray& line)
{
    return line.size() >= 2 && line.startsWith('[') && line.endsWith(']');
}

bool isSectionOrComment(const QByteArray& line)
{
    return isSectionLine(line) || line.startsWith(';');
}

// The lines of a file as it reads them: the mark at the start set aside,
// cut at CR and at LF, stripped, empty ones dropped.
QList<QByteArray> readLines(QByteArray bytes)
{
    if (bytes.startsWith(kMark))
        bytes.remove(0, 3);
    bytes.replace('\r', '\n');
    QList<QByteArray> lines;
    for (const QByteArray& raw : bytes.split('\n')) {
        if (!stripped(raw).isEmpty())
            lines.append(stripped(raw));
    }
    return lines;
}

// What any file the object writes looks like, stated without parsing it:
// the mark in front exactly when the file read had one; then lines that
// each end in CR LF and have no blank at either end; an empty line exactly
// before each section line that follows another section; entries with "="
// and no blanks around their first one.
void checkShape(const QByteArray& written, bool mark)
{
    check(written.startsWith(kMark) == mark, "byte-order mark not kept as it was");
    QByteArray body = mark ? written.mid(3) : written;
    check(body.isEmpty() || body.endsWith("\r\n"), "last line without CR LF");
    const QList<QByteArray> lines = body.isEmpty() ? QList<QByteArray>() : body.split('\n');
    bool sectionSeen = false;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& withCr = lines[i];
        check(withCr.endsWith('\r') && withCr.count('\r') == 1, "line not ended by CR LF");
        const QByteArray line = withCr.chopped(1);
        if (line.isEmpty()) {
            check(sectionSeen && i + 2 < lines.size() && isSectionLine(lines[i + 1].chopped(1)),
                  "empty line other than one between sections");
            continue;
        }
        check(stripped(line) == line, "blank at the end of a line");
        if (isSectionLine(line)) {
            check(!sectionSeen || (i > 0 && lines[i - 1] == "\r"),
                  "no empty line between two sections");
            sectionSeen = true;
        } else if (!line.startsWith(';')) {
            const qsizetype equals = line.indexOf('=');
            check(equals >= 0, "entry without =");
            check((equals == 0 || !isBlank(line[equals - 1])) &&
                      (equals + 1 == line.size() || !isBlank(line[equals + 1])),
                  "blank around = kept");
        }
    }
}

// Nothing is lost but what comes before the first section or comment:
// every later line of the file read is one line of the file written, and
// its sections and comments are there as they stood, in their order.
void checkLinesKept(const QByteArray& input, const QByteArray& written)
{
    QList<QByteArray> in = readLines(input);
    while (!in.isEmpty() && !isSectionOrComment(in.front()))
        in.removeFirst();
    const QList<QByteArray> out = readLines(written);
    check(in.size() == out.size(), "lines lost or added");
    QList<QByteArray> inKept;
    QList<QByteArray> outKept;
    for (const QByteArray& line : in) {
        if (isSectionOrComment(line))
            inKept.append(line);
    }
    for (const QByteArray& line : out) {
        if (isSectionOrComment(line))
            outKept.append(line);
    }
    check(inKept == outKept, "sections or comments changed");
}

} // namespace

// Any bytes may be a hand-edited config.ini. Whatever they are, parsing must
// not crash, what the object writes must keep the rules above, and it must
// read back as itself: a save of unchanged options over a file the program
// wrote yields the same bytes. Keys written must read back too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini{QString(), QString()};
    ini.parse(input);
    const QByteArray written = ini.toBytes();
    const bool mark = input.startsWith(kMark);
    checkShape(written, mark);
    checkLinesKept(input, written);

    IniFile again{QString(), QString()};
    again.parse(written);
    check(again.toBytes() == written, "written content does not read back as itself");

    // Look names up and update them the way a save does, with section and key
    // names taken from the input so that they sometimes match.
    const qsizetype cut = input.indexOf('\n');
    const QByteArray section = cut < 0 ? QByteArray("Config") : input.left(cut).trimmed();
    const QByteArray key = cut < 0 ? input.trimmed() : input.mid(cut + 1, 8).trimmed();
    ini.readString(section, key, "false");
    ini.readString("Config", "rememberpath", "false");
    if (section.contains('\r') || !keyFitsOnALine(key))
        return 0; // names the program never writes
    ini.setString(section, key, "value");
    ini.setString("Config", "alwayshm", "true");
    check(ini.readString(section, key, "<absent>") == "value" ||
              (section.compare("Config", Qt::CaseInsensitive) == 0 &&
               key.compare("alwayshm", Qt::CaseInsensitive) == 0),
          "a written key does not read back");
    check(ini.readString("Config", "alwayshm", "<absent>") == "true",
          "a written flag does not read back");
    const QByteArray updated = ini.toBytes();
    checkShape(updated, mark);
    again.parse(updated);
    check(again.toBytes() == updated, "updated content does not read back as itself");
    check(again.readString(section, key, "<absent>") == ini.readString(section, key, "<absent>") &&
              again.readString("Config", "alwayshm", "<absent>") == "true",
          "written keys do not read back from the file's bytes");

    return 0;
}
