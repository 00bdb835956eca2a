/*
 * Runs the payload codecs on small hand-worked inputs and on generated ones: base64 both ways, the
 * 7-bit filter, and zlib with its output limit. The helpers turn C-style buffers and exceptions
 * into plain strings, so a refusal or an error message can be compared like any other value. Both
 * base64 helpers also take over the returned buffer and free it.
 */
#include "online/payload_codecs.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::string enc(const std::string& in) {
    // Starting at -1 makes a length that was never written fail the checks below.
    int n = -1;
    char* out = base64(in.data(), int(in.size()), &n);
    if (!out) return "<null>";
    std::string s(out);
    EXPECT_EQ(int(s.size()), n);
    EXPECT_EQ(n % 4, 0);
    std::free(out);
    return s;
}

// Decoded bytes, or "<null>" when refused.
std::string dec(const std::string& in, int* len = nullptr) {
    // The string is later built from this length, not up to a terminator, because decoded bytes
    // may include zeros.
    int n = -1;
    unsigned char* out = unbase64(in.data(), int(in.size()), &n);
    if (len) *len = n;
    if (!out) return "<null>";
    std::string s(reinterpret_cast<char*>(out), size_t(n));
    std::free(out);
    return s;
}

// Returns "" when nothing is thrown. Only std::runtime_error is caught; another exception type
// escapes and fails the test.
std::string thrownBy(const std::function<void()>& f) {
    try { f(); } catch (const std::runtime_error& e) { return e.what(); }
    return "";
}

} // namespace

TEST(PayloadCodecs, Base64GroupsAndPadding) {
    struct Case { std::string in, out; } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {std::string("\0\xff\x10", 3), "AP8Q"},
        {"\xfb\xff", "+/8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enc(c.in), c.out) << c.out;
        // Encoding and decoding differ on empty input: it encodes to "", but decoding "" is
        // refused with null.
        EXPECT_EQ(dec(c.out.empty() ? "" : c.out), c.out.empty() ? "<null>" : c.in) << c.out;
    }
}

TEST(PayloadCodecs, Unbase64RefusesWhatIsNotWholeGroupsOfTheAlphabet) {
    testing::internal::CaptureStdout();
    int len = -1;
    EXPECT_EQ(dec("Z", &len), "<null>");
    EXPECT_EQ(len, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: You passed an invalid base64 string (too short). You get NULL back."), std::string::npos);
    // Covers lengths that are not a multiple of four, characters outside the alphabet, and padding
    // that is misplaced or followed by more data, as in "Zg=v".
    for (const char* bad : {"Zm9", "Zm9vY", "Zm 9", "Zm\n9", "Z=9v", "Zg=v", "=Zg=", "Zm9v*A==", "AB=C"})
        EXPECT_EQ(dec(bad, &len), "<null>") << bad;
    EXPECT_EQ(dec("Zg=="), "f");
    EXPECT_EQ(dec("Zm8="), "fo");
}

TEST(PayloadCodecs, StripUnicodeKeepsSevenBitCharactersInOrder) {
    struct Case { std::string in, out; } cases[] = {
        {"Zoë Müller", "Zo Mller"},
        {"\xc3\xa9\xc3\xa8", ""},
        {"plain_name 12", "plain_name 12"},
        {"", ""},
    };
    // Each case is copied because stripUnicode() edits its argument in place. The "ë" is two UTF-8
    // bytes, both above 0x7f, so both go and "Zoë" becomes "Zo".
    for (Case c : cases) {
        stripUnicode(c.in);
        EXPECT_EQ(c.in, c.out);
    }
    EXPECT_TRUE(invalidChar(char(0x80)));
    EXPECT_TRUE(invalidChar(char(0xff)));
    EXPECT_FALSE(invalidChar(char(0x7f)));
    EXPECT_FALSE(invalidChar('\0'));
}

TEST(PayloadCodecs, CompressRoundTripsEveryByte) {
    std::string bytes;
    // 7919 is odd, so each run of 256 steps yields every byte value once: 0, 239, 222 and so on.
    for (int i = 0; i < 100000; ++i) bytes += char((i * 7919) % 256);
    std::string text(40000, 'a');
    for (const std::string& in : {std::string(), std::string("\0a\0", 3), bytes, text}) {
        std::string z = compress_string(in, 9);
        // Even empty input takes 2 header bytes, 2 for an empty final block and 4 of checksum.
        ASSERT_GE(z.size(), 8u);  // header, final block, checksum
        EXPECT_EQ(decompress_string(z), in);
    }
    // Bytes after the end of the first stream are ignored.
    EXPECT_EQ(decompress_string(compress_string("abc", 9) + "trailing"), "abc");
}

TEST(PayloadCodecs, ZlibFailuresThrowTheirMessages) {
    // zlib accepts levels -1 to 9, so 10 and -2 lie just outside each end.
    EXPECT_EQ(thrownBy([] { compress_string("x", 10); }), "deflateInit failed while compressing.");
    EXPECT_EQ(thrownBy([] { compress_string("x", -2); }), "deflateInit failed while compressing.");
    EXPECT_EQ(thrownBy([] { decompress_string(""); }), "Exception during zlib decompression: (-5) ");
    std::string z = compress_string(std::string(1000, 'q'), 9);
    EXPECT_EQ(thrownBy([&] { decompress_string(z.substr(0, z.size() / 2)); }), "Exception during zlib decompression: (-5) ");
    std::string corrupt = z;
    // The two header bytes, read as one 16-bit number, must be a multiple of 31. Flipping the
    // lowest bit shifts that number by one.
    corrupt[1] = char(corrupt[1] ^ 0x01);  // header check fails
    std::string msg = thrownBy([&] { decompress_string(corrupt); });
    EXPECT_EQ(msg.rfind("Exception during zlib decompression: (-3) ", 0), 0u) << msg;
    EXPECT_GT(msg.size(), std::string("Exception during zlib decompression: (-3) ").size());
}

TEST(PayloadCodecs, DecompressRefusesOutputOverItsLimit) {
    std::string z = compress_string(std::string(100000, 'a'), 9);
    // The limit is inclusive: 100000 bytes pass a limit of 100000 and fail one of 99999.
    EXPECT_EQ(decompress_string(z, 100000).size(), 100000u);
    EXPECT_EQ(thrownBy([&] { decompress_string(z, 99999); }), "Exception during zlib decompression: output over 99999 bytes");
    // A few kilobytes that would inflate past the default limit stop there.
    std::string bomb = compress_string(std::string(kInflateLimit + 1, '\0'), 9);
    EXPECT_LT(bomb.size(), 8192u);
    EXPECT_EQ(thrownBy([&] { decompress_string(bomb); }),
              "Exception during zlib decompression: output over " + std::to_string(kInflateLimit) + " bytes");
}
