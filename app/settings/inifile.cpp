#include "inifile.h"

#include "core/apperror.h"
#include "core/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Compared as unsigned: bytes 128..255 (UTF-8 and other encodings) are text.
bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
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

// The first CR or LF in [from, to), or to. Eight bytes at a time: this scan
// is most of the cost of reading a large file.
qsizetype findLineEnd(const char* data, qsizetype from, qsizetype to)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highs = 0x8080808080808080u;
        const auto zeroBytes = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
        for (; to - from >= 8; from += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + from, 8);
            // The lowest byte flagged is always a true match.
            const std::uint64_t found =
                zeroBytes(word ^ (ones * '\r')) | zeroBytes(word ^ (ones * '\n'));
            if (found)
                return from + std::countr_zero(found) / 8;
        }
    }
    for (; from < to; ++from) {
        if (data[from] == '\r' || data[from] == '\n')
            return from;
    }
    return to;
}

// The non-empty lines of a stretch of text, stripped. A line ends at CR LF,
// LF or CR; the empty line a CR LF pair leaves between its two characters
// is skipped like any other.
class LineScanner {
public:
    struct Found {
        qsizetype start; // where the line begins, blanks included
        qsizetype first; // the stripped line is [first, last)
        qsizetype last;
    };

    LineScanner(const char* data, qsizetype from, qsizetype to)
        : m_data(data), m_pos(from), m_to(to)
    {
    }

    bool next(Found& line)
    {
        while (m_pos < m_to) {
            qsizetype first = m_pos;
            qsizetype last = findLineEnd(m_data, m_pos, m_to);
            line.start = m_pos;
            m_pos = last + 1;
            while (first < last && isBlank(m_data[first]))
                ++first;
            while (last > first && isBlank(m_data[last - 1]))
                --last;
            if (first < last) {
                line.first = first;
                line.last = last;
                return true;
            }
        }
        return false;
    }

    // Where the line after the last one found begins.
    qsizetype position() const { return std::min(m_pos, m_to); }

private:
    const char* m_data;
    qsizetype m_pos;
    qsizetype m_to;
};

bool isSectionLine(const char* data, qsizetype first, qsizetype last)
{
    return last - first >= 2 && data[first] == '[' && data[last - 1] == ']';
}

// Collects output bytes into as few pieces as it can. Where the bytes to put
// next are the ones that follow the current run in the text read, the run
// grows; a file the program wrote itself thus goes out as the text read,
// cut only where a value changed. Other bytes pass through a buffer, so that
// a hand-made file does not cost a write for each line.
class RunCollector {
public:
    RunCollector(QByteArrayView read, const std::function<void(QByteArrayView)>& sink)
        : m_read(read), m_sink(sink)
    {
    }

    // Bytes of the text read, at pos.
    void read(qsizetype pos, qsizetype size)
    {
        if (size == 0)
            return;
        if (pos != m_runEnd || m_runEnd == m_runStart) {
            closeRun();
            m_runStart = pos;
            m_runEnd = pos;
        }
        m_runEnd += size;
    }

    void bytes(QByteArrayView bytes)
    {
        if (m_runEnd > m_runStart && m_read.size() - m_runEnd >= bytes.size() &&
            std::equal(bytes.begin(), bytes.end(), m_read.begin() + m_runEnd)) {
            m_runEnd += bytes.size();
            return;
        }
        closeRun();
        buffer(bytes);
    }

    void finish()
    {
        closeRun();
        flushBuffer();
    }

private:
    static constexpr qsizetype kBufferSize = 64 * 1024;

    void closeRun()
    {
        const QByteArrayView run = m_read.sliced(m_runStart, m_runEnd - m_runStart);
        m_runStart = m_runEnd = 0;
        if (run.size() >= kBufferSize / 4) {
            flushBuffer();
            m_sink(run);
        } else {
            buffer(run);
        }
    }

    void buffer(QByteArrayView bytes)
    {
        m_buffer.append(bytes);
        if (m_buffer.size() >= kBufferSize)
            flushBuffer();
    }

    void flushBuffer()
    {
        if (m_buffer.isEmpty())
            return;
        m_sink(m_buffer);
        m_buffer.resize(0); // keeps the capacity
    }

    QByteArrayView m_read;
    const std::function<void(QByteArrayView)>& m_sink;
    qsizetype m_runStart = 0;
    qsizetype m_runEnd = 0;
    QByteArray m_buffer;
};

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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(errors::unableToOpenFile(m_display));
    parse(bytes);
}

IniFile::Line IniFile::lineAt(const char* data, qsizetype first, qsizetype last, bool& exact)
{
    const Span whole{first, last - first};
    if (data[first] == ';') {
        exact = true;
        return Line{true, Span{}, whole};
    }
    const void* equals = std::memchr(data + first, '=', size_t(whole.size));
    if (!equals) {
        exact = false; // written back with an "=" in front
        return Line{false, Span{first, 0}, whole};
    }
    const qsizetype at = static_cast<const char*>(equals) - data;
    qsizetype keyEnd = at;
    while (keyEnd > first && isBlank(data[keyEnd - 1]))
        --keyEnd;
    qsizetype valueStart = at + 1;
    while (valueStart < last && isBlank(data[valueStart]))
        ++valueStart;
    exact = keyEnd == at && valueStart == at + 1;
    return Line{false, Span{first, keyEnd - first}, Span{valueStart, last - valueStart}};
}

void IniFile::parse(const QByteArray& bytes)
{
    m_sections.clear();
    m_added.clear();
    m_read = bytes;
    const char* data = m_read.constData();
    const qsizetype size = m_read.size();
    const auto crLfAt = [&](qsizetype at) {
        return size - at >= 2 && data[at] == '\r' && data[at + 1] == '\n';
    };
    const auto endBody = [&](qsizetype end) {
        if (!m_sections.empty()) {
            Span& body = m_sections.back().body;
            body.size = end - body.pos;
        }
    };
    // Where the current section's next line must start for the section to
    // stay exactly as it would be written.
    qsizetype expected = 0;

    LineScanner scanner(data, 0, size);
    LineScanner::Found found;
    while (scanner.next(found)) {
        const qsizetype first = found.first;
        const qsizetype last = found.last;
        if (isSectionLine(data, first, last)) {
            endBody(found.start);
            Section& section = m_sections.emplace_back();
            section.name = Span{first + 1, last - first - 2};
            section.body = Span{scanner.position(), 0};
            section.asRead = crLfAt(last);
            section.range = Span{first, last + 2 - first};
            expected = last + 2;
            continue;
        }
        if (m_sections.empty()) {
            // Before the first section only what follows a comment is kept.
            if (data[first] != ';')
                continue;
            Section& block = m_sections.emplace_back();
            block.leadingBlock = true;
            block.body = Span{found.start, 0};
            block.asRead = true;
            block.range = Span{first, 0};
            expected = first;
        }
        Section& section = m_sections.back();
        if (section.asRead) {
            bool exact = false;
            lineAt(data, first, last, exact);
            section.asRead = exact && first == expected && crLfAt(last);
            expected = last + 2;
            section.range.size = expected - section.range.pos;
        }
    }
    endBody(size);
}

void IniFile::visitLines(const Section& section,
                         const std::function<bool(const Line&)>& visit) const
{
    if (section.split) {
        for (const Line& line : section.lines) {
            if (!visit(line))
                return;
        }
        return;
    }
    const char* data = m_read.constData();
    LineScanner scanner(data, section.body.pos, section.body.pos + section.body.size);
    LineScanner::Found found;
    bool exact = false;
    while (scanner.next(found)) {
        if (!visit(lineAt(data, found.first, found.last, exact)))
            return;
    }
}

void IniFile::split(Section& section)
{
    if (section.split)
        return;
    section.lines.clear();
    visitLines(section, [&](const Line& line) {
        section.lines.push_back(line);
        return true;
    });
    section.split = true;
}

void IniFile::format(const std::function<void(QByteArrayView)>& sink) const
{
    RunCollector out(m_read, sink);
    const auto put = [&](Span span) {
        if (span.pos < m_read.size())
            out.read(span.pos, span.size);
        else
            out.bytes(text(span));
    };
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const Section& section = m_sections[i];
        if (section.asRead) {
            out.read(section.range.pos, section.range.size);
        } else {
            if (!section.leadingBlock) {
                out.bytes("[");
                put(section.name);
                out.bytes("]\r\n");
            }
            visitLines(section, [&](const Line& line) {
                if (!line.comment) {
                    put(line.key);
                    out.bytes("=");
                }
                put(line.value);
                out.bytes("\r\n");
                return true;
            });
        }
        if (!section.leadingBlock && i + 1 < m_sections.size())
            out.bytes("\r\n");
    }
    out.finish();
}

QByteArray IniFile::toBytes() const
{
    QByteArray bytes;
    bytes.reserve(m_read.size() + m_added.size() + 64);
    format([&](QByteArrayView piece) { bytes.append(piece); });
    return bytes;
}

QByteArray IniFile::readString(const QByteArray& section, const QByteArray& key,
                               const QByteArray& defaultValue) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return defaultValue;
    std::optional<Span> found;
    visitLines(m_sections[size_t(s)], [&](const Line& line) {
        if (line.comment || !sameName(text(line.key), key))
            return true;
        found = line.value;
        return false;
    });
    if (!found)
        return defaultValue;
    QByteArrayView value = text(*found);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toByteArray();
}

void IniFile::setString(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    apply(section, key, value);
}

void IniFile::writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    const Change change = apply(section, key, value);
    try {
        AtomicFileWriter writer(m_path, m_display, errors::streamWriteError());
        writer.open();
        format([&](QByteArrayView piece) { writer.write(piece.data(), piece.size()); });
        writer.commit();
    } catch (...) {
        undo(change);
        throw;
    }
}

IniFile::Change IniFile::apply(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    Change change;
    change.oldAddedSize = m_added.size();

    const qsizetype s = findSection(section);
    if (s < 0) {
        const Span name = keep(section);
        const Span keySpan = keep(key);
        const Span valueSpan = keep(value);
        Section& added = m_sections.emplace_back();
        added.name = name;
        added.split = true;
        added.lines.push_back(Line{false, keySpan, valueSpan});
        change.kind = Change::AppendedSection;
        return change;
    }

    Section& target = m_sections[size_t(s)];
    split(target);
    change.section = size_t(s);
    change.wasAsRead = target.asRead;
    target.asRead = false;
    const qsizetype l = findEntry(target, key);
    if (l < 0) {
        const Span keySpan = keep(key);
        target.lines.push_back(Line{false, keySpan, keep(value)});
        change.kind = Change::AppendedEntry;
        return change;
    }
    Line& line = target.lines[size_t(l)];
    change.kind = Change::ReplacedValue;
    change.line = size_t(l);
    change.oldValue = line.value;
    line.value = keep(value);
    return change;
}

void IniFile::undo(const Change& change)
{
    if (change.kind == Change::AppendedSection) {
        m_sections.pop_back();
    } else {
        Section& section = m_sections[change.section];
        if (change.kind == Change::ReplacedValue)
            section.lines[change.line].value = change.oldValue;
        else
            section.lines.pop_back();
        section.asRead = change.wasAsRead;
    }
    m_added.truncate(change.oldAddedSize);
}

QByteArrayView IniFile::text(Span span) const
{
    return span.pos < m_read.size()
               ? QByteArrayView(m_read.constData() + span.pos, span.size)
               : QByteArrayView(m_added.constData() + (span.pos - m_read.size()), span.size);
}

IniFile::Span IniFile::keep(QByteArrayView bytes)
{
    const Span span{m_read.size() + m_added.size(), bytes.size()};
    m_added.append(bytes);
    return span;
}

qsizetype IniFile::findSection(QByteArrayView name) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const Section& section = m_sections[i];
        if (!section.leadingBlock && sameName(text(section.name), name))
            return qsizetype(i);
    }
    return -1;
}

qsizetype IniFile::findEntry(const Section& section, QByteArrayView key) const
{
    qsizetype index = 0;
    qsizetype found = -1;
    visitLines(section, [&](const Line& line) {
        if (!line.comment && sameName(text(line.key), key)) {
            found = index;
            return false;
        }
        ++index;
        return true;
    });
    return found;
}
