/*
 * Checks the scrambler's two forms and the store wrapper built on them. Both forms combine each
 * byte with a repeating key by XOR; the letter form then writes every result as two letters from a
 * to p, while the raw form keeps single bytes. The functions change the string in place and report
 * success or refusal by their return value. UserEncryptionUtil scrambles entry names as well as
 * values, and turns a raw entry into the letter form when it is first read.
 */
#include "progress_fixture.h"

namespace {
// Seventeen letters, so the byte at index i meets 'A' + i % 17 and expected values can be worked
// out by hand.
const char kKey[] = "ABCDEFGHIJKLMNOPQ";

// Takes its argument by value, as the scrambling happens in place and the caller's text must stay
// plain.
std::string letters(std::string s) { EncrytionUtil::XORM_ENCRYPT_SP(s, kKey); return s; }
}

// High half first, with a for 0 up to p for 15. For "-7", 0x2d ^ 0x41 = 0x6c gives "gm" and 0x37 ^
// 0x42 = 0x75 gives "hf".
TEST(Scrambler, LetterFormOfNamesAndValues) {
    // 's' ^ 'A' = 0x32 -> "dc"; each byte takes the next key byte.
    const struct { const char* plain; const char* stored; } cases[] = {
        {"sharedObject", "dcckccdgcaccaickcdcpcidi"},
        {"token", "dfcncicbcl"},
        {"1", "ha"},
        {"-7", "gmhf"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(letters(c.plain), c.stored) << c.plain;
}

TEST(Scrambler, RoundTripsAnyBytes) {
    std::string all;
    // Starts at 1 because a zero byte ends the text when it is decoded, so it can't make the round
    // trip.
    for (int b = 1; b < 256; ++b) all += char(b);
    const std::string cases[] = {"a", "A", "{\"myCoin\": 5}", all, std::string(40, 'Q')};
    for (const std::string& plain : cases) {
        std::string s = letters(plain);
        ASSERT_EQ(s.size(), plain.size() * 2);
        EXPECT_EQ(s.find_first_not_of("abcdefghijklmnop"), std::string::npos);
        EXPECT_EQ(EncrytionUtil::XORM_DECRYPT_SP(s, kKey), 0);
        EXPECT_EQ(s, plain);
    }
}

TEST(Scrambler, KeyRestartsAndWrapsAfterSeventeenBytes) {
    // A byte equal to its key byte becomes "aa"; the 18th byte meets the first key byte again.
    std::string s = letters(std::string(18, 'A'));
    // The byte at index n fills letters 2n and 2n + 1. Offset 34 is therefore the 18th byte, back
    // at 'A', and offset 32 the 17th, where 'A' ^ 'Q' = 0x10 gives "ba".
    EXPECT_EQ(s.substr(0, 2), "aa");
    EXPECT_EQ(s.substr(34, 2), "aa");
    EXPECT_NE(s.substr(32, 2), "aa");
    EXPECT_EQ(letters("AB"), "aaaa"); // every call starts at the first key byte
}

TEST(Scrambler, DecodeRefusalsLeaveTextUnchanged) {
    // Empty and odd-length texts are refused silently; a character outside a to p is logged.
    // "aa{a" goes wrong only in its second pair, and even then the first must not have been
    // changed.
    const struct { std::string text; bool logsFormat; } cases[] = {
        {"", false}, {"abc", false}, {"aq", true}, {"Aa", true}, {"aa{a", true},
    };
    for (const auto& c : cases) {
        eng::clearLog();
        std::string s = c.text;
        EXPECT_EQ(EncrytionUtil::XORM_DECRYPT_SP(s, kKey), 1) << c.text;
        EXPECT_EQ(s, c.text);
        EXPECT_EQ(eng::logContains("Unable to convert string to object data: format problem"), c.logsFormat) << c.text;
    }
}

TEST(Scrambler, ZeroByteCutsTheText) {
    // The explicit length is needed: built from the literal alone, the string would already end at
    // the zero byte.
    std::string s = letters(std::string("ab\0cd", 5));
    EXPECT_EQ(EncrytionUtil::XORM_DECRYPT_SP(s, kKey), 0);
    EXPECT_EQ(s, "ab");
}

TEST(Scrambler, RawFormAndItsRefusals) {
    std::string s = "AxB";
    // The end index is inclusive: 0 to 2 covers all three bytes, and the table below has 0 to 3
    // refused for a text of that length.
    EXPECT_EQ(EncrytionUtil::XORM(s, 0, 2, kKey), 0);
    EXPECT_EQ(s[0], 'A'); // equal to its key byte: kept, not zeroed
    EXPECT_EQ(s[1], char('x' ^ 'B'));
    // The same XOR undoes itself, and the kept 'A' equals its key byte again, so it is kept once
    // more.
    EXPECT_EQ(EncrytionUtil::Decrpt_v1(s, kKey), 0);
    EXPECT_EQ(s, "AxB");

    const struct { int begin, end; const char* key; } refused[] = {
        {-1, 1, kKey}, {0, 3, kKey}, {2, 1, kKey}, {0, 1, ""}, {0, -1, kKey},
    };
    for (const auto& r : refused) {
        std::string t = "abc";
        EXPECT_EQ(EncrytionUtil::XORM(t, r.begin, r.end, r.key), -1);
        EXPECT_EQ(t, "abc");
    }
    std::string empty;
    EXPECT_EQ(EncrytionUtil::Encryt_v1(empty, kKey), -1);
    std::string t = "abc";
    EXPECT_EQ(EncrytionUtil::XORM_ENCRYPT_SP(t, ""), -1);
    EXPECT_EQ(t, "abc");
}

class ScrambledStoreTest : public StoreTest {};

TEST_F(ScrambledStoreTest, EntriesAreStoredUnderScrambledNames) {
    UserEncryptionUtil::setStringForKey(store(), "token", "abc", kKey);
    UserEncryptionUtil::setIntegerForKey(store(), "myuuid", -7, kKey);
    UserEncryptionUtil::setBoolForKey(store(), "isGuest", true, kKey);
    UserEncryptionUtil::setStringForKey(store(), "empty", "", kKey);
    reopen(); // every scrambled write is flushed by itself
    // The name is the letter form of "token" from the table in the first test.
    EXPECT_EQ(store()->getStringForKey("dfcncicbcl"), letters("abc"));
    EXPECT_FALSE(store()->hasKey("token"));
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "token", kKey), "abc");
    EXPECT_EQ(UserEncryptionUtil::getIntegerForKey(store(), "myuuid", kKey), -7);
    // Numbers are turned into decimal text before scrambling, and true becomes "1".
    EXPECT_EQ(store()->getStringForKey(letters("myuuid")), letters("-7"));
    EXPECT_EQ(UserEncryptionUtil::getBoolForKey(store(), "isGuest", kKey), 1);
    EXPECT_EQ(store()->getStringForKey(letters("isGuest")), letters("1"));
    EXPECT_TRUE(store()->hasKey(letters("empty")));
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "empty", kKey), "");
}

TEST_F(ScrambledStoreTest, NumbersReadAsDecimalText) {
    // Leading spaces are skipped, reading stops at the first non-digit, and a number too large for
    // an int is held at the largest one.
    const struct { const char* text; int value; } cases[] = {
        {"42", 42}, {"  -3", -3}, {"12abc", 12}, {"abc", 0}, {"2", 2}, {"99999999999", 2147483647}, {"", 0},
    };
    for (const auto& c : cases) {
        UserEncryptionUtil::setStringForKey(store(), "n", c.text, kKey);
        EXPECT_EQ(UserEncryptionUtil::getIntegerForKey(store(), "n", kKey), c.value) << c.text;
    }
    UserEncryptionUtil::setStringForKey(store(), "b", "2", kKey);
    EXPECT_NE(UserEncryptionUtil::getBoolForKey(store(), "b", kKey), 0);
}

TEST_F(ScrambledStoreTest, DamagedValueComesBackAsStored) {
    store()->setStringForKey(letters("token"), "abc");
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "token", kKey), "abc");
    // Checked before the second value is stored, since the log isn't cleared in between. "abc" has
    // an odd length and is refused without a message; "abqq" fails on its letters.
    EXPECT_FALSE(eng::logContains("format problem"));
    store()->setStringForKey(letters("token"), "abqq");
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "token", kKey), "abqq");
    EXPECT_TRUE(eng::logContains("Unable to convert string to object data: format problem"));
}

TEST_F(ScrambledStoreTest, RawFormIsMigratedOnFirstRead) {
    std::string rawName = "token", rawValue = "secret";
    // Name and value are scrambled separately, each from the first key byte.
    EncrytionUtil::Encryt_v1(rawName, kKey);
    EncrytionUtil::Encryt_v1(rawValue, kKey);
    store()->setStringForKey(rawName, rawValue);
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "token", kKey), "secret");
    eng::UserDefault::purge(); // the migration was flushed
    EXPECT_EQ(store()->getStringForKey(letters("token")), letters("secret"));
    // The raw entry stays in the store after the migration.
    EXPECT_EQ(store()->getStringForKey(rawName), rawValue);
    store()->setStringForKey(rawName, "changed");
    // Once the letter form exists it wins, so a later change to the raw entry has no effect.
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "token", kKey), "secret");
}

TEST_F(ScrambledStoreTest, MissingEntryAndMissingStore) {
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "token", kKey), "");
    // Reading a missing entry must not create one.
    EXPECT_EQ(store()->size(), 0u);
    // With a null store, writing does nothing and reading gives empty text or 0.
    UserEncryptionUtil::setStringForKey(nullptr, "token", "x", kKey);
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(nullptr, "token", kKey), "");
    EXPECT_EQ(UserEncryptionUtil::getIntegerForKey(nullptr, "myuuid", kKey), 0);
    EXPECT_EQ(UserEncryptionUtil::getBoolForKey(nullptr, "isGuest", kKey), 0);
}

TEST(Scrambler, BuildStorageKeyIsSeventeenCapitals) {
    ASSERT_EQ(storageKey().size(), 17u);
    EXPECT_EQ(storageKey().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
}
