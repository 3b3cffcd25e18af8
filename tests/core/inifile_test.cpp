// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../common/folderfiles.h"
#include "../common/permissions.h"
#include "core/apperror.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// Differs from the real path in the temporary folder, so the failure tests show that messages
// carry this name and not the path opened.
const QString kDisplay = QStringLiteral("./config.ini");
// Not a value any case writes, so a default cannot pass for a value read.
const QByteArray kAbsent = "<absent>";

// Returns void because the ASSERT macros need it. A failed assertion leaves only this function,
// and the calling test runs on with the failure recorded. The file is closed on return, so the
// bytes can be read back at once.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class IniFileFiles : public ::testing::Test {
protected:
    // Only names the file and creates nothing, which the tests for a missing file rely on.
    QString path() const { return m_dir.filePath(QStringLiteral("config.ini")); }
    // The leading :: picks the shared helper; without it the method's own name would hide the
    // helper.
    QStringList folderEntries() const { return ::folderEntries(m_dir.path()); }

    // Every test has its own fixture object and so its own empty folder, which is removed with it.
    QTemporaryDir m_dir;
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a table, so the rows' names must keep to that.
std::string rowName(const char* name)
{
    return name;
}

// ---- Reading an existing file ----

struct ReadCase {
    const char* name;
    QByteArray file;
    QByteArray section;
    QByteArray key;
    // kAbsent where the entry must not be found. That is different from an empty value, which is
    // found and read as "".
    QByteArray expected;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Keys and values lose blanks and control characters at both ends, then a value loses one matching
// pair of quotes: k = "true" gives true, while blanks inside the quotes stay. The first equals
// sign splits the line, so k=a=b gives a=b. Only the first section of a name is searched: with k
// in a second [config], k is absent. A line without an equals sign is a value under the empty key.
// Some literals are broken after an escape because \x01 followed by an a would be read as one
// longer number.
const ReadCase kReadCases[] = {
    {"plain", "[Config]\r\nalwayshm=true\r\n", "Config", "alwayshm", "true"},
    {"blanks_around_key_and_value", "[Config]\r\n  alwayshm \t=  true \t\r\n", "Config", "alwayshm",
     "true"},
    {"control_characters_stripped",
     "\x01[Config]\x02\r\n\x01"
     "alwayshm\x1f=\x02true\x1f\r\n",
     "Config", "alwayshm", "true"},
    {"bytes_above_127_not_stripped",
     "[Config]\r\nk=\xA0"
     "true\xA0\r\n",
     "Config", "k",
     "\xA0"
     "true\xA0"},
    {"double_quotes_removed", "[Config]\r\nk=\"true\"\r\n", "Config", "k", "true"},
    {"single_quotes_removed", "[Config]\r\nk='true'\r\n", "Config", "k", "true"},
    {"quotes_after_stripping_removed", "[Config]\r\nk = \"true\" \r\n", "Config", "k", "true"},
    {"blanks_inside_quotes_kept", "[Config]\r\nk=\" true \"\r\n", "Config", "k", " true "},
    {"mismatched_quotes_kept", "[Config]\r\nk=\"true'\r\n", "Config", "k", "\"true'"},
    {"lone_quote_kept", "[Config]\r\nk=\"\r\n", "Config", "k", "\""},
    {"only_one_pair_removed", "[Config]\r\nk=\"\"true\"\"\r\n", "Config", "k", "\"true\""},
    {"capitalised_value_kept", "[Config]\r\nk=True\r\n", "Config", "k", "True"},
    {"digit_value", "[Config]\r\nk=1\r\n", "Config", "k", "1"},
    {"value_with_equals", "[Config]\r\nk=a=b\r\n", "Config", "k", "a=b"},
    {"empty_value", "[Config]\r\nk=\r\n", "Config", "k", ""},
    {"names_in_other_case", "[CONFIG]\r\nAlwaysHM=true\r\n", "Config", "alwayshm", "true"},
    {"only_a_to_z_fold", "[\xC4]\r\nk=v\r\n", "\xE4", "k", kAbsent},
    {"blank_inside_brackets_is_another_section", "[ Config ]\r\nk=true\r\n", "Config", "k",
     kAbsent},
    {"blank_inside_brackets_belongs_to_name", "[ Config ]\r\nk=true\r\n", " Config ", "k", "true"},
    {"empty_section_name", "[]\r\nk=v\r\n", "", "k", "v"},
    {"first_section_wins", "[Config]\r\na=1\r\n[config]\r\nk=true\r\n", "Config", "k", kAbsent},
    {"first_key_wins", "[Config]\r\nk=true\r\nK=false\r\n", "Config", "k", "true"},
    {"line_without_equals", "[S]\r\n  hello world \r\n", "S", "", "hello world"},
    {"comment_is_no_entry", "[S]\r\n;k=v\r\n", "S", ";k", kAbsent},
    {"cr_line_ends", "[Config]\rj=x\rk=true\r", "Config", "k", "true"},
    {"lf_line_ends", "[Config]\nj=x\nk=true\n", "Config", "k", "true"},
    {"no_final_line_end", "[Config]\r\nk=true", "Config", "k", "true"},
    {"entry_before_sections_is_in_none", "k=v\r\n[Config]\r\n", "Config", "k", kAbsent},
    {"leading_block_is_no_section", ";c\r\nk=v\r\n[Config]\r\n", "", "k", kAbsent},
    {"absent_section", "[Config]\r\nk=true\r\n", "Other", "k", kAbsent},
    {"absent_key", "[Config]\r\nk=true\r\n", "Config", "j", kAbsent},
    {"empty_file", "", "Config", "k", kAbsent},
    // Notepad's UTF-8 files begin with a byte-order mark, which is not part
    // of the first line: the section behind it is found.
    {"byte_order_mark_before_first_section",
     "\xEF\xBB\xBF[PathLoader]\r\ngamepath=C:\\game.exe\r\n", "PathLoader", "gamepath",
     "C:\\game.exe"},
};

// The shared fixture is an ordinary one, used by TEST_F as well, so the parameter comes in through
// the separate interface class.
class IniFileReading : public IniFileFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniFileReading, ReadsTheValue)
{
    const ReadCase& c = GetParam();
    putFile(path(), c.file);
    IniFile ini(path(), kDisplay);
    ini.load();
    EXPECT_EQ(ini.readString(c.section, c.key, kAbsent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileReading, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return rowName(info.param.name); });

TEST_F(IniFileFiles, MissingFileReadsAsEmptyAndIsNotCreated)
{
    IniFile ini(path(), kDisplay);
    // A missing file is no error and counts as empty, unlike a folder or an unreadable file of
    // that name, which must raise.
    ini.load();
    EXPECT_EQ(ini.readString("Config", "rememberpath", "false"), "false");
    EXPECT_TRUE(folderEntries().isEmpty());
}

// ---- Rewriting ----

struct Write {
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

struct RewriteCase {
    const char* name;
    std::optional<QByteArray> before; // none: no file yet
    // Carried out in this order, which is also the order in which new sections and keys are
    // appended.
    std::vector<Write> writes;
    QByteArray after;
};

void PrintTo(const RewriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// In hand_made, "stray line" goes because it stands before any section and has no equals sign,
// while the comment and "orphan = 1" stay, the latter as orphan=1. Inside a section a line without
// an equals sign is kept as "=no equals here". Blank lines are dropped and one is put between
// sections, none after the leading block or at the end. Known keys change in place, new ones go to
// the end of their section, new sections to the end of the file. All line ends become CR LF.
const RewriteCase kRewriteCases[] = {
    {"new_file",
     std::nullopt,
     {{"PathLoader", "gamepath", "D:\\game\\game.exe"},
      {"Config", "rememberpath", "true"},
      {"Config", "enablecmdl", "false"},
      {"Config", "savetoclipbrd", "false"},
      {"Config", "alwayshm", "true"},
      {"Config", "alwayscover", "true"}},
     "[PathLoader]\r\ngamepath=D:\\game\\game.exe\r\n\r\n"
     "[Config]\r\nrememberpath=true\r\nenablecmdl=false\r\nsavetoclipbrd=false\r\n"
     "alwayshm=true\r\nalwayscover=true\r\n"},
    {"hand_made",
     "stray line\r\n\r\n; written by hand\r\norphan = 1\r\n\r\n"
     "[PathLoader]\r\n  gamepath = C:\\old.exe  \r\n\r\n\r\n; keep me\r\nmine = 5\r\n"
     "no equals here\r\n\r\n[Untouched]\r\na=1\r\n\r\n  b=2\r\n"
     "[Config]\r\n\trememberpath\t=\ttrue\r\n\r\n\r\n",
     {{"PathLoader", "gamepath", "C:\\new.exe"},
      {"Config", "alwayshm", "true"},
      {"Other", "x", "1"}},
     "; written by hand\r\norphan=1\r\n"
     "[PathLoader]\r\ngamepath=C:\\new.exe\r\n; keep me\r\nmine=5\r\n=no equals here\r\n\r\n"
     "[Untouched]\r\na=1\r\nb=2\r\n\r\n"
     "[Config]\r\nrememberpath=true\r\nalwayshm=true\r\n\r\n"
     "[Other]\r\nx=1\r\n"},
    {"entry_appended_to_its_section",
     "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n",
     {{"A", "c", "2"}},
     "[A]\r\na=1\r\nc=2\r\n\r\n[B]\r\nb=1\r\n"},
    {"names_in_other_case_keep_their_spelling",
     "[CONFIG]\r\nAlwaysHM=false\r\n",
     {{"Config", "alwayshm", "true"}},
     "[CONFIG]\r\nAlwaysHM=true\r\n"},
    {"first_occurrences_updated",
     "[Config]\r\nk=1\r\nk=2\r\n\r\n[config]\r\nk=3\r\n",
     {{"Config", "k", "x"}},
     "[Config]\r\nk=x\r\nk=2\r\n\r\n[config]\r\nk=3\r\n"},
    {"comments_only",
     "; just a note\r\n",
     {{"Config", "k", "v"}},
     "; just a note\r\n[Config]\r\nk=v\r\n"},
    {"garbage_only", "no section here\r\n", {{"Config", "k", "v"}}, "[Config]\r\nk=v\r\n"},
    {"other_line_ends",
     "[A]\r\na=1\nb=2\r\n[B]\rb=1\r[E]\n[C]\r\nc=1",
     {{"B", "b", "2"}, {"D", "d", "1"}},
     "[A]\r\na=1\r\nb=2\r\n\r\n[B]\r\nb=2\r\n\r\n[E]\r\n\r\n[C]\r\nc=1\r\n\r\n"
     "[D]\r\nd=1\r\n"},
    {"bytes_kept_as_they_stand",
     "[PathLoader]\r\ngamepath=D:\\游戏\\quorvane.exe\r\n\r\n[其他]\r\n名字=\xff\xfe\x80\r\n",
     {{"Config", "k", "\xe9t\xe9"}},
     "[PathLoader]\r\ngamepath=D:\\游戏\\quorvane.exe\r\n\r\n[其他]\r\n名字=\xff\xfe\x80\r\n\r\n"
     "[Config]\r\nk=\xe9t\xe9\r\n"},
    {"byte_order_mark_kept_in_front",
     "\xEF\xBB\xBF; saved by Notepad\r\n[PathLoader]\r\ngamepath=C:\\old.exe\r\n",
     {{"PathLoader", "gamepath", "C:\\new.exe"}, {"Config", "rememberpath", "true"}},
     "\xEF\xBB\xBF; saved by Notepad\r\n[PathLoader]\r\ngamepath=C:\\new.exe\r\n\r\n"
     "[Config]\r\nrememberpath=true\r\n"},
    {"byte_order_mark_of_a_file_with_nothing_else",
     "\xEF\xBB\xBF",
     {{"Config", "k", "v"}},
     "\xEF\xBB\xBF[Config]\r\nk=v\r\n"},
};

class IniFileRewriting : public IniFileFiles, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(IniFileRewriting, WritesTheWholeFile)
{
    const RewriteCase& c = GetParam();
    // Without earlier content no file is made, so the first write has to create it.
    if (c.before)
        putFile(path(), *c.before);
    IniFile ini(path(), kDisplay);
    ini.load();
    // No separate save follows: writeString itself writes the file, so it is complete after the
    // last call.
    for (const Write& w : c.writes)
        ini.writeString(w.section, w.key, w.value);

    EXPECT_EQ(fileBytes(path()), c.after);
    // The folder must hold nothing else, so a temporary or backup file left by the save would fail
    // here.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("config.ini")});

    // A fresh object reads from the disk, so values merely held in memory by the first one cannot
    // pass.
    IniFile reread(path(), kDisplay);
    reread.load();
    for (const Write& w : c.writes)
        EXPECT_EQ(reread.readString(w.section, w.key, kAbsent), w.value) << w.key.constData();
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileRewriting, ::testing::ValuesIn(kRewriteCases),
                         [](const auto& info) { return rowName(info.param.name); });

TEST_F(IniFileFiles, SavingUnchangedOptionsAgainGivesTheSameBytes)
{
    // Untidy on purpose, so the first save has something to normalise. The line x becomes =x,
    // which must read back as an empty key with the value x; otherwise the second save would
    // change it again.
    putFile(path(), "; mine\r\n[Config]\r\n rememberpath = true\r\n\r\nextra=1\r\n[Own]\r\nx\r\n");
    // Each call starts with a new object and loads what is on disk, so the second run works on the
    // first one's output. PathLoader is appended in the first run and found in the second.
    const auto save = [this] {
        IniFile ini(path(), kDisplay);
        ini.load();
        ini.writeString("PathLoader", "gamepath", "D:\\游戏\\game.exe");
        ini.writeString("Config", "rememberpath", "true");
        ini.writeString("Config", "enablecmdl", "false");
        ini.writeString("Config", "savetoclipbrd", "true");
        ini.writeString("Config", "alwayshm", "false");
        ini.writeString("Config", "alwayscover", "true");
        return fileBytes(path());
    };
    const QByteArray first = save();
    EXPECT_EQ(save(), first);
}

// ---- Failures ----

TEST_F(IniFileFiles, LoadOfAFolderRaisesUnableToOpen)
{
    // A folder takes the file's name, so the path exists but cannot be opened as a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("config.ini")));
    IniFile ini(path(), kDisplay);
    try {
        ini.load();
        // FAIL() records the failure and returns from the test, so the handler below sees only
        // errors raised by load().
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), errors::unableToOpenFile(kDisplay));
    }
}

TEST_F(IniFileFiles, LoadOfAnUnreadableFileRaisesUnableToOpen)
{
    // Removing the permission bits does not keep root from reading, for one; load() would then
    // succeed and the test would fail.
    SKIP_WHERE_PERMISSIONS_DO_NOT_BIND();
    putFile(path(), "[Config]\r\nk=v\r\n");
    // An empty set takes away every bit, the owner's included.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
    IniFile ini(path(), kDisplay);
    try {
        ini.load();
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), errors::unableToOpenFile(kDisplay));
    }
    // The owner's access is given back before the temporary folder is cleaned up.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

struct WriteFailureCase {
    const char* name;
    // Prepares the obstacle; returns the path to write to.
    QString (*prepare)(const QTemporaryDir& dir);
};

void PrintTo(const WriteFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Used both as the read-only file's bytes and as the content parsed into memory. It is already in
// the form the writer produces, so toBytes() can be compared with it directly.
const QByteArray kOldContent = "[Config]\r\nk=old\r\n";

// Three obstacles: the name is taken by a folder, the file may only be read, or the folder around
// it does not exist. In the read-only row the folder itself stays writable, so a save that renames
// a new file into place could get past the file's permissions on Linux; the row wants an error all
// the same.
const WriteFailureCase kWriteFailureCases[] = {
    {"folder_of_that_name",
     [](const QTemporaryDir& dir) {
         QDir(dir.path()).mkdir(QStringLiteral("config.ini"));
         return dir.filePath(QStringLiteral("config.ini"));
     }},
    {"read_only_file",
     [](const QTemporaryDir& dir) {
         const QString path = dir.filePath(QStringLiteral("config.ini"));
         putFile(path, kOldContent);
         QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther);
         return path;
     }},
    {"missing_folder",
     [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("gone/config.ini")); }},
};

class IniFileWriteFailure : public IniFileFiles,
                            public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(IniFileWriteFailure, RaisesUnableToCreateAndChangesNothing)
{
    const QString target = GetParam().prepare(m_dir);
    // Taken after prepare(), so the obstacle itself does not count as a change.
    const QStringList entriesBefore = folderEntries();
    const QByteArray bytesBefore = fileBytes(target);

    IniFile ini(target, kDisplay);
    // The content is parsed from memory because load() would raise for the folder and find nothing
    // in the missing one. Every row thus starts with k=old and reaches the write.
    ini.parse(kOldContent);
    try {
        // The key exists already, so a write that changed the held value before saving must put
        // "old" back when the save fails.
        ini.writeString("Config", "k", "new");
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), errors::unableToCreateFile(kDisplay));
    }
    EXPECT_EQ(folderEntries(), entriesBefore);
    EXPECT_EQ(fileBytes(target), bytesBefore);
    // The content held is as before, so the failed write left no trace at all.
    EXPECT_EQ(ini.readString("Config", "k", kAbsent), "old");
    // Comparing the whole content also shows an added entry or section, which reading k alone
    // would miss.
    EXPECT_EQ(ini.toBytes(), kOldContent);
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileWriteFailure, ::testing::ValuesIn(kWriteFailureCases),
                         [](const auto& info) { return rowName(info.param.name); });

} // namespace
