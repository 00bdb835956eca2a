#include "core/text_format.h"
#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

// Short texts come from one pass into a buffer, long ones from the second pass; both
// read the same.
TEST(TextFormat, ShortAndLongTextsReadTheSame) {
    EXPECT_EQ(formatText("%s%d.png", "enemytookwalk", 3), "enemytookwalk3.png");
    EXPECT_EQ(formatText("%s", ""), "");
    for (size_t len : {254u, 255u, 256u, 257u, 1000u}) {
        std::string text(len, 'x');
        EXPECT_EQ(formatText("%s", text.c_str()), text) << len;
        EXPECT_EQ(formatText("%s!%d", text.c_str(), -7), text + "!-7") << len;
    }
}

// The quick "%d" path writes what printf writes, and turns down any other conversion.
TEST(TextFormat, IntFormatWritesWhatPrintfWrites) {
    for (int n : {0, 7, -7, 10, 2000, INT_MAX, INT_MIN}) {
        for (const char* fmt : {"walk%d.png", "%d", "x%d", "%d.png", "die.png", ""}) {
            std::string out = "pre";
            ASSERT_TRUE(appendIntFormat(out, fmt, n)) << fmt;
            char want[64];
            std::snprintf(want, sizeof want, fmt, n);
            EXPECT_EQ(out, std::string("pre") + want) << fmt << " " << n;
        }
    }
    for (const char* fmt : {"%s.png", "%d%d", "100%%", "%x", "walk%"}) {
        std::string out = "pre";
        EXPECT_FALSE(appendIntFormat(out, fmt, 3)) << fmt;
        EXPECT_EQ(out, "pre") << fmt;
    }
}
