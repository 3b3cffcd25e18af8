// The filter text of the file dialogs, as Qt's dialog is given it.
#include "qtdialogs.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* name;
    QString filter;
    QStringList qt;
};

const FilterCase kFilters[] = {
    {"pattern_in_description", QStringLiteral("可执行文件(*.exe)|*.exe"),
     {QStringLiteral("可执行文件(*.exe)")}},
    {"pattern_only_after_bar", QStringLiteral("Programs|*.exe"),
     {QStringLiteral("Programs (*.exe)")}},
    {"two_entries", QStringLiteral("DIF File(*.dif)|*.dif|All|*"),
     {QStringLiteral("DIF File(*.dif)"), QStringLiteral("All (*)")}},
    {"description_without_pattern", QStringLiteral("Lonely"), {}},
};

class QtFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QtFilter, Converts)
{
    EXPECT_EQ(QtDialogs::qtNameFilters(GetParam().filter), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Filters, QtFilter, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
