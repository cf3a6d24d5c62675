/*
 * Checks that PathTemplate::Fill puts values into the numbered placeholders of a path,
 * percent-encoding texts while numbers, flags and verbatim parts go in as they are.
 */
#include <gtest/gtest.h>

#include "core/services/PathTemplate.h"

namespace {

using brevinkart::PathTemplate;
using brevinkart::PathValue;

TEST(PathTemplate, FillsEachPlaceholderOnceWithItsValueMadeSafe) {
    struct Case {
        const char* Name;
        QString Filled;
        QString Expected;
    };
    // The fills run while the table is built. Filling {0}/{1} with a verbatim {1} and 7 must give
    // {1}/7; replacing one placeholder after another over the whole text would give 7/7.
    const Case cases[] = {
        {"numbers and flags as they are", PathTemplate::Fill("a/{0}?b={1}&c={2}", {qint64(-1), 4100000001LL, false}),
         QStringLiteral("a/-1?b=4100000001&c=false")},
        {"texts percent-encoded", PathTemplate::Fill("x/{0}?q={1}", {QStringLiteral("a/b?c"), QStringLiteral("å &=#")}),
         QStringLiteral("x/a%2Fb%3Fc?q=%C3%A5%20%26%3D%23")},
        {"verbatim parts unchanged", PathTemplate::Fill("ids={0}", {PathValue::Verbatim(QStringLiteral("1,2&x=3"))}),
         QStringLiteral("ids=1,2&x=3")},
        {"a value is not read as a placeholder",
         PathTemplate::Fill("{0}/{1}", {PathValue::Verbatim(QStringLiteral("{1}")), 7}), QStringLiteral("{1}/7")},
        {"in any order, a placeholder without value kept", PathTemplate::Fill("{1}-{0}-{2}", {1, 2}),
         QStringLiteral("2-1-{2}")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Filled, c.Expected) << c.Name;
}

}  // namespace
