// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch/commandline.h"

#include <gtest/gtest.h>

namespace {

// One row: an interior's name and the argument it must become on the game's command line. Both are
// UTF-8, and the rows run through one test that puts the same fixed start before the expected
// part.
struct CommandCase {
    const char* name;
    const char* interior;
    const char* expected; // after the game's quoted path and " -test "
};

class TestCommand : public testing::TestWithParam<CommandCase> {};

} // namespace

TEST_P(TestCommand, QuotesTheNameOnlyWhenItWouldSplit)
{
    const CommandCase& c = GetParam();
    // The whole command is compared, so the Empty row also pins that it ends in the blank after
    // -test, with no pair of quotes.
    EXPECT_EQ(buildTestCommand(QStringLiteral("/g/game.exe"), QString::fromUtf8(c.interior)),
              QStringLiteral("\"/g/game.exe\" -test ") + QString::fromUtf8(c.expected));
}

// A blank, a control blank or a quote brings the quotes on; a backslash alone does not.
// Backslashes double only before a quote: in a\"b the one becomes two and the quote's own escape
// makes three, while two at the end of a quoted name become four, so that the closing quote is not
// escaped.
INSTANTIATE_TEST_SUITE_P(
    Names, TestCommand,
    testing::Values(CommandCase{"Plain", "castle.dif", "castle.dif"},
                    CommandCase{"Chinese", "城堡.dif", "城堡.dif"}, CommandCase{"Empty", "", ""},
                    CommandCase{"BackslashWithoutBlank", R"(a\b.dif)", R"(a\b.dif)"},
                    CommandCase{"Blank", "my castle.dif", R"("my castle.dif")"},
                    CommandCase{"ChineseWithBlank", "城堡 二.dif", R"("城堡 二.dif")"},
                    CommandCase{"Tab", "a\tb.dif", "\"a\tb.dif\""},
                    CommandCase{"Newline", "a\nb.dif", "\"a\nb.dif\""},
                    CommandCase{"VerticalTab", "a\vb.dif", "\"a\vb.dif\""},
                    CommandCase{"Quote", R"(say "hi".dif)", R"("say \"hi\".dif")"},
                    CommandCase{"BackslashBeforeQuote", R"(a\"b)", R"("a\\\"b")"},
                    CommandCase{"BackslashInsideStaysSingle", R"(a b\c)", R"("a b\c")"},
                    CommandCase{"TrailingBackslashes", R"(my dir\\)", R"("my dir\\\\")"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(TestCommandGame, KeepsTheGamePathAsItIs)
{
    EXPECT_EQ(buildTestCommand(QStringLiteral("C:\\Games\\Quorvane Gold\\game.exe"),
                               QStringLiteral("a.dif")),
              QStringLiteral("\"C:\\Games\\Quorvane Gold\\game.exe\" -test a.dif"));
    // An empty path still gives a pair of quotes, so -test cannot slip into the program's place.
    EXPECT_EQ(buildTestCommand(QString(), QStringLiteral("a.dif")),
              QStringLiteral("\"\" -test a.dif"));
}
