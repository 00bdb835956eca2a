/*
 * Turns payload bytes into base64 text and back, drops non-ASCII bytes from strings, and packs or
 * unpacks strings with zlib. The base64 pair hands out malloc'd buffers and reports failure with
 * null, while the zlib pair returns strings and throws. Both zlib directions open their own stream
 * and leave the loop, the size limit and the closing of the stream to one shared template.
 */
#include "online/payload_codecs.h"
#include <zlib.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Size of the stack buffer for one zlib pass, not a cap on the output; longer results take more
// passes.
constexpr size_t kScratch = 32768;

// 6-bit value of each alphabet byte; -1 for every other byte, "=" included.
struct DecodeTable {
    // One entry for each possible byte, so any unsigned char is a valid index.
    signed char v[256];
    DecodeTable() {
        // Filling with 0xFF bytes makes each signed char read as -1.
        std::memset(v, -1, sizeof v);
        for (int i = 0; i < 64; ++i) v[(unsigned char)kAlphabet[i]] = (signed char)i;
    }
};
const DecodeTable kDecode;

void outOfMemory(const char* who) {
    std::printf("ERROR: %s could not allocate enough memory.\n", who);
    std::printf("I must stop because I could not get enough\n");
}

// zlib may leave msg null, so an empty text stands in for it.
std::string zlibFailure(const char* what, int code, const z_stream& zs) {
    return std::string("Exception during zlib ") + what + ": (" + std::to_string(code) + ") " + (zs.msg ? zs.msg : "");
}

} // namespace

// Rounds the input up to whole groups of three, each giving four characters. For the single byte
// 77, pad is 2 and the size is 4 * 3 / 3 = 4: 77 >> 2 is 19 (T), the low two bits shifted up give
// 16 (Q), and the result is TQ==. A negative length counts as zero and gives an empty string.
char* base64(const void* data, int length, int* outLength) {
    const unsigned char* in = static_cast<const unsigned char*>(data);
    if (length < 0) length = 0;
    int pad = length % 3 == 1 ? 2 : length % 3 == 2 ? 1 : 0;
    // In 64 bits: a length near INT_MAX would overflow the product.
    long long outLen = 4LL * (length + pad) / 3;
    // The limit is one below INT_MAX, leaving room for the closing NUL.
    if (outLen > 0x7fffffffLL - 1) { *outLength = 0; outOfMemory("base64"); return nullptr; }
    *outLength = int(outLen);
    char* out = static_cast<char*>(std::malloc(size_t(outLen) + 1));
    if (!out) { outOfMemory("base64"); return nullptr; }
    char* o = out;
    int i = 0;
    for (; i + 2 < length; i += 3) {
        unsigned b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        *o++ = kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)];
        *o++ = kAlphabet[b2 & 0x3F];
    }
    if (length - i == 1) {
        unsigned b0 = in[i];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[(b0 & 0x03) << 4];
        *o++ = '=';
        *o++ = '=';
    } else if (length - i == 2) {
        unsigned b0 = in[i], b1 = in[i + 1];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        *o++ = kAlphabet[(b1 & 0x0F) << 2];
        *o++ = '=';
    }
    *o = '\0';
    return out;
}

// Checks the whole text before allocating, then decodes full groups and finally the padded one.
// TQ== has pad 2 and a size of 3 - 2 = 1; the main loop is skipped and the tail gives (19 << 2) |
// (16 >> 4) = 77.
unsigned char* unbase64(const char* text, int length, int* outLength) {
    if (!text || length < 2) {
        std::printf("ERROR: You passed an invalid base64 string (too short). You get NULL back.\n");
        *outLength = 0;
        return nullptr;
    }
    // Only whole four-character groups of the alphabet, "=" only as the last one or two.
    if (length % 4 != 0) { *outLength = 0; return nullptr; }
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    int pad = (in[length - 1] == '=') + (in[length - 2] == '=');
    // Catches a group such as AB=C, where the one "=" is not the last character.
    if (pad == 1 && in[length - 2] == '=') { *outLength = 0; return nullptr; }
    // "=" has no value in the table, so one anywhere before the padding is refused here too.
    for (int i = 0; i < length - pad; ++i)
        if (kDecode.v[in[i]] < 0) { *outLength = 0; return nullptr; }
    int outLen = int(3LL * length / 4) - pad;
    *outLength = outLen;
    unsigned char* out = static_cast<unsigned char*>(std::malloc(outLen > 0 ? size_t(outLen) : 1));
    if (!out) { outOfMemory("unbase64"); return nullptr; }
    auto val = [&](int i) { return unsigned(kDecode.v[in[i]] < 0 ? 0 : kDecode.v[in[i]]); };
    unsigned char* o = out;
    int i = 0;
    // Stops before a padded group: with length 8 and pad 1 the bound is 3, so only the group at 0
    // is decoded here.
    for (; i <= length - 4 - pad; i += 4) {
        unsigned a = val(i), b = val(i + 1), c = val(i + 2), d = val(i + 3);
        *o++ = (unsigned char)((a << 2) | (b >> 4));
        *o++ = (unsigned char)(((b << 4) | (c >> 2)) & 0xFF);
        *o++ = (unsigned char)(((c << 6) | d) & 0xFF);
    }
    if (pad == 1) {
        unsigned a = val(i), b = val(i + 1), c = val(i + 2);
        *o++ = (unsigned char)((a << 2) | (b >> 4));
        *o++ = (unsigned char)(((b << 4) | (c >> 2)) & 0xFF);
    } else if (pad == 2) {
        unsigned a = val(i), b = val(i + 1);
        *o++ = (unsigned char)((a << 2) | (b >> 4));
    }
    return out;
}

bool invalidChar(char c) { return (unsigned char)c >= 0x80; }

// Works byte by byte, so every byte of a multi-byte UTF-8 character goes and the ASCII around it
// stays.
void stripUnicode(std::string& s) { s.erase(std::remove_if(s.begin(), s.end(), invalidChar), s.end()); }

// Runs one zlib pass after another into the scratch area, appending what each adds, while
// zlib answers Z_OK; the stream is ended, and a failure thrown with zlib's own message.
template <class Pass, class End>
std::string pump(z_stream& zs, const std::string& in, const char* what, Pass pass, End end,
                 size_t limit = std::string::npos) {
    // zlib only reads the input; the const_cast is there for its non-const pointer type.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    std::string out;
    char scratch[kScratch];
    int ret;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(scratch);
        zs.avail_out = sizeof scratch;
        ret = pass(&zs);
        // total_out counts from the start of the stream, while scratch is refilled from its
        // beginning. If the first pass gives 32768 bytes and the second brings the total to 40000,
        // the second append takes 7232.
        if (out.size() < zs.total_out) out.append(scratch, zs.total_out - out.size());
        // Tested after each append, so the output can pass the limit by at most one scratch buffer
        // before the throw. Exactly limit bytes are accepted, and the default npos means no limit.
        if (out.size() > limit) {
            end(&zs);
            throw std::runtime_error(std::string("Exception during zlib ") + what + ": output over " +
                                     std::to_string(limit) + " bytes");
        }
    } while (ret == Z_OK);
    // zlib's message is copied before the stream is ended.
    std::string failure = ret == Z_STREAM_END ? std::string() : zlibFailure(what, ret, zs);
    end(&zs);
    // Only Z_STREAM_END counts as success, so compressed input that breaks off early throws
    // instead of giving back a partial string.
    if (ret != Z_STREAM_END) throw std::runtime_error(failure);
    return out;
}

std::string compress_string(const std::string& in, int level) {
    z_stream zs;
    // Zeroed allocator fields make zlib use its own defaults.
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit(&zs, level) != Z_OK) throw std::runtime_error("deflateInit failed while compressing.");
    // All the input is handed over at once, so Z_FINISH is right from the first pass; Z_OK then
    // means that more output is waiting.
    return pump(zs, in, "compression", [](z_stream* z) { return deflate(z, Z_FINISH); }, deflateEnd);
}

std::string decompress_string(const std::string& in, size_t limit) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK) throw std::runtime_error("inflateInit failed while decompressing.");
    return pump(zs, in, "decompression", [](z_stream* z) { return inflate(z, Z_NO_FLUSH); }, inflateEnd, limit);
}
