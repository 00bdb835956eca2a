// The host cipher: texts come back whole, each sealing has its own IV, and any input
// that is not a whole sealing under a 32-hex-digit key gives "".
#include "sdk/hostcipher/host_cipher.h"
#include <gtest/gtest.h>

namespace {
// 32 hex digits, which is 16 bytes. The letters in it matter to the test that compares upper and
// lower case keys.
const std::string kKey = "00112233445566778899aabbccddeeff";
const std::string kOtherKey = "ffeeddccbbaa99887766554433221100";

// Upper case digits are rejected on purpose, as sealed text is promised in lower case. An empty
// string passes.
bool lowerHex(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
} // namespace

TEST(HostCipher, RoundTripsInLowerCaseHexWithTheIvInFront) {
    // The lengths sit around the 16-byte block: 0, 1, 15, 16 and 17. The others cover non-ASCII
    // bytes, a zero byte inside the text (hence the explicit length 3) and many blocks.
    for (const std::string& plain : {std::string(), std::string("a"), std::string(15, 'x'), std::string(16, 'y'),
                                     std::string(17, 'z'), std::string("{\"data\":[1,2,3],\"name\":\"\xc3\xa9t\xc3\xa9\"}"),
                                     std::string("a\0b", 3), std::string(1000, 'q')}) {
        SCOPED_TRACE(plain.size());
        std::string sealed = hostcipher::encrypt(plain, kKey);
        EXPECT_TRUE(lowerHex(sealed));
        // Padding is always added: 15 bytes give 2 * (16 + 16) = 64 digits, while 16 bytes need a
        // further block and give 2 * (16 + 32) = 96.
        EXPECT_EQ(sealed.size(), 2 * (16 + 16 * (plain.size() / 16 + 1))) << "IV, then whole padded blocks";
        EXPECT_EQ(hostcipher::decrypt(sealed, kKey), plain);
        std::string upper = sealed;
        for (char& c : upper) c = char(toupper(c));
        EXPECT_EQ(hostcipher::decrypt(upper, kKey), plain) << "hex digits in either case";
    }
}

TEST(HostCipher, EachSealingHasItsOwnIv) {
    std::string a = hostcipher::encrypt("same text", kKey), b = hostcipher::encrypt("same text", kKey);
    EXPECT_NE(a, b);
    // The first 32 digits are the 16 bytes of the IV.
    EXPECT_NE(a.substr(0, 32), b.substr(0, 32));
    EXPECT_EQ(hostcipher::decrypt(a, kKey), hostcipher::decrypt(b, kKey));
}

TEST(HostCipher, KeyDigitsInEitherCaseAreTheSameKey) {
    std::string upper = "00112233445566778899AABBCCDDEEFF";
    EXPECT_EQ(hostcipher::decrypt(hostcipher::encrypt("text", upper), kKey), "text");
}

TEST(HostCipher, BadInputGivesEmptyText) {
    // 15 characters fit one padded block, so the sealing is 64 digits long.
    const std::string sealed = hostcipher::encrypt("some plain text", kKey); // IV + one block
    struct Row { const char* label; std::string key; std::string data; };
    // The non-hex key has the right length of 32, so its digits alone are what rules it out.
    const Row keys[] = {
        {"empty key", "", "text"},
        {"31 digits", kKey.substr(1), "text"},
        {"33 digits", kKey + "0", "text"},
        {"64 digits", kKey + kKey, "text"},
        {"non-hex key", "0011223344556677889900aabbccddzz", "text"},
        {"key with a space", "0011223344556677 8899aabbccddeeff", "text"},
    };
    for (const Row& r : keys) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(hostcipher::encrypt(r.data, r.key), "");
        EXPECT_EQ(hostcipher::decrypt(sealed, r.key), "");
    }
    // Each row breaks one rule. Cutting 2 digits leaves 62, an even count but no whole block;
    // cutting 32 leaves the IV with nothing after it.
    const Row data[] = {
        {"empty", kKey, ""},
        {"odd length", kKey, sealed.substr(1)},
        {"non-hex digit", kKey, "g" + sealed.substr(1)},
        {"last digit pair cut", kKey, sealed.substr(0, sealed.size() - 2)},
        {"last block cut", kKey, sealed.substr(0, sealed.size() - 32)},
        {"IV cut", kKey, sealed.substr(0, 30)},
        {"plain text", kKey, "some plain text"},
    };
    for (const Row& r : data) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(hostcipher::decrypt(r.data, r.key), "");
    }
    // Another well-formed key is not promised to give "", since the wrongly decrypted padding can
    // look valid by chance. Only the original text is ruled out.
    EXPECT_NE(hostcipher::decrypt(sealed, kOtherKey), "some plain text");
}
