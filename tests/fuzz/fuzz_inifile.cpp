#include "settings/inifile.h"

#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_inifile: %s\n", what);
        std::abort();
    }
}

// A key that reads back as itself from its line "key=value".
bool keyFitsOnALine(const QByteArray& key)
{
    if (key.isEmpty())
        return true;
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    return !blank(key.front()) && !blank(key.back()) && key.front() != ';' && !key.contains('=') &&
           !key.contains('\r') && !key.contains('\n');
}

QByteArray stripped(const QByteArray& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return text.mid(first, last - first);
}

// The reading and rewrite rules in their plainest form, with none of the
// object's shortcuts, to hold its output against.
QByteArray plainRewrite(QByteArray input)
{
    struct Section {
        bool leadingBlock;
        QByteArray name;
        QList<QByteArray> lines;
    };
    std::vector<Section> sections;
    input.replace('\r', '\n');
    for (const QByteArray& raw : input.split('\n')) {
        const QByteArray line = stripped(raw);
        if (line.isEmpty())
            continue;
        if (line.size() >= 2 && line.startsWith('[') && line.endsWith(']')) {
            sections.push_back(Section{false, line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (sections.empty()) {
            if (!line.startsWith(';'))
                continue;
            sections.push_back(Section{true, {}, {}});
        }
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith(';'))
            sections.back().lines.append(line);
        else if (equals < 0)
            sections.back().lines.append("=" + line);
        else
            sections.back().lines.append(stripped(line.left(equals)) + "=" +
                                         stripped(line.mid(equals + 1)));
    }
    QByteArray out;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i].leadingBlock)
            out += "[" + sections[i].name + "]\r\n";
        for (const QByteArray& line : sections[i].lines)
            out += line + "\r\n";
        if (!sections[i].leadingBlock && i + 1 < sections.size())
            out += "\r\n";
    }
    return out;
}

} // namespace

// Any bytes may be a hand-edited config.ini. Whatever they are, parsing must
// not crash, what the object writes must be what the plain rules give, and it
// must read back as itself: a save of unchanged options over a file the
// program wrote yields the same bytes. Keys written must read back too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini{QString(), QString()};
    ini.parse(input);
    const QByteArray written = ini.toBytes();
    check(written == plainRewrite(input), "written content differs from the plain rules");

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
    again.parse(updated);
    check(again.toBytes() == updated, "updated content does not read back as itself");
    check(again.readString(section, key, "<absent>") == ini.readString(section, key, "<absent>") &&
              again.readString("Config", "alwayshm", "<absent>") == "true",
          "written keys do not read back from the file's bytes");

    return 0;
}
