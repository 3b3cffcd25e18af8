// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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
// a whole value is removed when it is read. A UTF-8 byte-order mark at the
// very start belongs to no line.
//
// Writing: save() writes the whole file anew from the content held (CR LF
// line ends, one empty line between sections, none after the last; the
// byte-order mark in front when the file had one), through a temporary file
// that replaces the old one in one step; writeString() is setString() and
// save() together.
class IniFile {
public:
    IniFile(QString path, QString displayPath);

    // Reads the whole file. A missing file reads as empty; a file that
    // exists but cannot be read (a folder of that name included) raises
    // errors::unableToOpenFile(displayPath).
    void load();

    // The value of the first entry of the key in the first section of that
    // name, as held (no file is read); defaultValue when there is none.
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

    // Writes the content held to the file, with the errors of writeString();
    // the file on disk then stays as it was.
    void save() const;

    // The content as it would be written.
    QByteArray toBytes() const;
    // Replaces the content held by the parse of these bytes.
    void parse(const QByteArray& bytes);

private:
    struct Line {
        bool comment = false;
        QByteArray key;  // entries only
        QByteArray text; // the value of an entry; a comment's whole line
    };
    struct Section {
        // The comment lines, and what follows them, before the first
        // section: written without a bracket line, and never found by name.
        bool leadingBlock = false;
        QByteArray name;
        std::vector<Line> lines;
    };

    const Section* findSection(QByteArrayView name) const;
    Section* findSection(QByteArrayView name);

    QString m_path;
    QString m_display;
    bool m_byteOrderMark = false;
    std::vector<Section> m_sections;
};
