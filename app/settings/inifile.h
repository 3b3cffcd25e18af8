#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

// The settings file object. It works on bytes: keys and values are stored
// as they stand, whatever their encoding.
//
// Reading: lines end at CR LF, LF or CR and are stripped of characters 0..32
// at both ends; empty lines are dropped; ";" starts a comment; "[name]"
// opens a section (blanks inside the brackets belong to the name); other
// lines are entries "key=value" (both stripped), a line without "=" being an
// entry with an empty key. Lines before the first section survive from the
// first comment on, as a leading block. Names match regardless of the case
// of A..Z, the first occurrence wins, and one pair of matching quotes around
// a whole value is removed when it is read.
//
// Writing: every writeString() updates the content held and writes the whole
// file anew (CR LF line ends, one empty line between sections, none after
// the last), through a temporary file renamed over the old one.
class IniFile {
public:
    IniFile(QString path, QString displayPath);

    // Reads the whole file. A missing file reads as empty; a file that
    // exists but cannot be read (a folder of that name included) raises
    // errors::unableToOpenFile(displayPath).
    void load();

    QByteArray readString(const QByteArray& section, const QByteArray& key,
                          const QByteArray& defaultValue) const;

    // Replaces the first entry of the key in place, or appends it to the end
    // of its section, or appends the section at the end; then rewrites the
    // file. Raises errors::unableToCreateFile(displayPath) when the file
    // cannot be created (a read-only file, a folder of that name, a folder
    // that cannot be written) and errors::streamWriteError() on a short
    // write; the file on disk and the content held then stay as they were.
    void writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value);

    // The same change to the content held, without writing the file.
    void setString(const QByteArray& section, const QByteArray& key, const QByteArray& value);

    // The content as it would be written.
    QByteArray toBytes() const;
    // Replaces the content held by the parse of these bytes.
    void parse(const QByteArray& bytes);

private:
    // Texts are ranges of the bytes read rather than strings of their own,
    // and a section's lines are only taken apart when it changes: parsing a
    // large file costs no allocation per line, and a file that the program
    // wrote goes back to disk as long runs of the bytes read. A range that
    // starts at or after the end of m_read lies in m_added, which holds the
    // texts written since.
    struct Span {
        qsizetype pos = 0;
        qsizetype size = 0;
    };
    struct Line {
        bool comment = false;
        Span key;   // entries only
        Span value; // entries; the whole text for comments
    };
    struct Section {
        bool leadingBlock = false;
        Span name;
        // Its lines in the text read, from the first one (a leading block:
        // from its first comment) to the next section's bracket line.
        Span body;
        // Unchanged, and as written byte for byte the text read in range,
        // which then goes out as it stands.
        bool asRead = false;
        Span range;
        // Once the section changes, its lines are held here, the changes
        // included.
        bool split = false;
        std::vector<Line> lines;
    };
    // What setString() did, so that a failed write can take it back.
    struct Change {
        enum Kind { ReplacedValue, AppendedEntry, AppendedSection } kind = ReplacedValue;
        std::size_t section = 0;
        std::size_t line = 0;
        Span oldValue;
        bool wasAsRead = false;
        qsizetype oldAddedSize = 0;
    };

    QByteArrayView text(Span span) const;
    Span keep(QByteArrayView bytes);
    // The stripped line [first, last) of data as a comment or an entry;
    // exact tells whether it would be written back as it stands.
    static Line lineAt(const char* data, qsizetype first, qsizetype last, bool& exact);
    // Calls visit(line) for each line of the section until it returns false.
    void visitLines(const Section& section, const std::function<bool(const Line&)>& visit) const;
    void split(Section& section);
    // Indexes of the first match, or -1.
    qsizetype findSection(QByteArrayView name) const;
    qsizetype findEntry(const Section& section, QByteArrayView key) const;
    Change apply(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    void undo(const Change& change);
    // Hands the formatted content to the sink in a few large pieces.
    void format(const std::function<void(QByteArrayView)>& sink) const;

    QString m_path;
    QString m_display;
    QByteArray m_read;
    QByteArray m_added;
    std::vector<Section> m_sections;
};
