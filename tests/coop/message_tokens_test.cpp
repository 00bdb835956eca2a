// The message split and its number readers.
#include "coop/message_tokens.h"
#include <gtest/gtest.h>
#include <cmath>

// Only an empty token at the very end is dropped: "a b " gives two tokens, while " a" keeps its
// leading empty one. A doubled space therefore moves every later token up by one index.
TEST(MessageTokens, SplitKeepsInnerEmptyTokensOnly) {
    struct Case { const char* text; Tokens tokens; };
    const Case cases[] = {
        {"", {}},
        {"stageClear", {"stageClear"}},
        {"a  b", {"a", "", "b"}},
        {"a b ", {"a", "b"}},
        {" a", {"", "a"}},
        {"a\nb c", {"a\nb", "c"}},
        {"setGameStatus 3 120 0 250 300 -1  end", {"setGameStatus", "3", "120", "0", "250", "300", "-1", "", "end"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text, ' '), c.tokens) << '"' << c.text << '"';
}

TEST(MessageTokens, NumbersAsSendersWriteThemAndNothingElse) {
    struct IntCase { const char* s; bool ok; int v; };
    // A fraction is cut toward zero, so "12.750000" reads as 12 and "-0.500000" as 0, but ".5"
    // fails for want of a leading digit.
    const IntCase ints[] = {
        {"42", true, 42}, {"-7", true, -7}, {"+3", true, 3}, {"12.750000", true, 12}, {"-0.500000", true, 0},
        {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"", false, 0}, {"abc", false, 0},
        {"12abc", false, 0}, {" 5", false, 0}, {"1e3", false, 0}, {"-", false, 0}, {".5", false, 0},
    };
    for (const IntCase& c : ints) {
        // The preset matches no expected value, so a reader that returns true without writing is
        // caught.
        int v = -99;
        EXPECT_EQ(parseInt(c.s, &v), c.ok) << c.s;
        if (c.ok) { EXPECT_EQ(v, c.v) << c.s; }
    }
    struct FloatCase { const char* s; bool ok; float v; };
    // "1e39" fits a double but overflows a float; "1e400" overflows both.
    const FloatCase floats[] = {
        {"300.000000", true, 300}, {"-2.500000", true, -2.5f}, {"7", true, 7}, {"nan", false, 0}, {"inf", false, 0},
        {"-inf", false, 0}, {"1e39", false, 0}, {"1e400", false, 0}, {"", false, 0}, {"3.0x", false, 0},
    };
    for (const FloatCase& c : floats) {
        float v = -99;
        EXPECT_EQ(parseFloat(c.s, &v), c.ok) << c.s;
        if (c.ok) { EXPECT_EQ(v, c.v) << c.s; }
    }
    // Five tokens, indices 0 to 4, so index 5 is the first past the end.
    Tokens t = split("gameOver 100 x -2147483648 3e38", ' ');
    int v = 0;
    EXPECT_TRUE(tokenInt(t, 1, 0, 100, &v));
    EXPECT_FALSE(tokenInt(t, 1, 0, 99, &v)) << "above its range";
    EXPECT_FALSE(tokenInt(t, 1, 101, 200, &v)) << "below its range";
    EXPECT_FALSE(tokenInt(t, 2, 0, 100, &v));
    EXPECT_FALSE(tokenInt(t, 3, 0, kMaxStateTime, &v));
    EXPECT_FALSE(tokenInt(t, 5, 0, 100, &v)) << "past the end";
    float f = 0;
    // 3e38 is still a finite float, so the refusal by tokenCoord below comes from its narrower
    // range.
    EXPECT_TRUE(tokenFloat(t, 4, -3.4e38f, 3.4e38f, &f));
    EXPECT_FALSE(tokenCoord(t, 4, &f)) << "finite, far outside the world";
    // The five refused reads leave the first result in place.
    EXPECT_EQ(v, 100);
}

TEST(MessageTokens, PlayerIdsAreCanonicalAndLocalIdsAreKnown) {
    for (const char* id : {"0", "1", "7", "42", "2147483647"}) EXPECT_TRUE(isPlayerIDToken(id)) << id;
    // Ids are compared as text, so "01" beside "1" would be two keys for one number.
    for (const char* id : {"", "01", "00", "+1", "-1", "-0", "1.0", " 1", "1 ", "2147483648", "99999999999", "1a", "e1"})
        EXPECT_FALSE(isPlayerIDToken(id)) << '"' << id << '"';
    // Digits must follow the "i", though here a leading zero is allowed.
    for (const char* id : {"i1", "i42", "i01"}) EXPECT_TRUE(isLocalObjectID(id)) << id;
    for (const char* id : {"i", "", "a1_1", "1", "inf", "i-1", "ix", "e1"}) EXPECT_FALSE(isLocalObjectID(id)) << id;
}
