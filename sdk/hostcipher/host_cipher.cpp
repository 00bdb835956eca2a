/*
 * Encrypts text to a hex string and reads it back, through OpenSSL's EVP calls. Both directions
 * check the key with keyOf, then work on one byte buffer whose first block is the IV, so decrypt
 * finds it where encrypt put it. Nothing is kept between calls. An empty result stands for a
 * failed step, but decrypt also gives it for a text that was empty to begin with.
 */
#include "sdk/hostcipher/host_cipher.h"
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <memory>
#include <vector>

namespace hostcipher {
namespace {
constexpr size_t kBlock = 16;
using Bytes = std::vector<unsigned char>;
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool fromHex(const std::string& hex, Bytes& out) {
    if (hex.size() % 2) return false;
    out.resize(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The high digit comes first: "4f" gives 4 * 16 + 15 = 79.
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

std::string toHex(const unsigned char* p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s(2 * n, '0');
    for (size_t i = 0; i < n; ++i) {
        s[2 * i] = digits[p[i] >> 4];
        s[2 * i + 1] = digits[p[i] & 15];
    }
    return s;
}

bool keyOf(const std::string& hexKey, Bytes& key) { return hexKey.size() == 2 * kBlock && fromHex(hexKey, key); }
} // namespace

std::string encrypt(const std::string& plain, const std::string& hexKey) {
    Bytes key;
    if (!keyOf(hexKey, key)) return "";
    // Room for the IV, the text and at most one block of padding. With 20 bytes of text this is 52
    // bytes, of which 48 get used: 16 of IV and 32 of padded cipher text.
    Bytes out(kBlock + plain.size() + kBlock);
    if (RAND_bytes(out.data(), int(kBlock)) != 1) return "";
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, tail = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + kBlock, &n,
                          reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + kBlock + n, &tail) != 1)
        return "";
    // Only the bytes really written are turned into hex, since the buffer is usually longer than
    // the padded text.
    return toHex(out.data(), kBlock + size_t(n) + size_t(tail));
}

std::string decrypt(const std::string& hexCipher, const std::string& hexKey) {
    Bytes key, in;
    if (!keyOf(hexKey, key) || !fromHex(hexCipher, in)) return "";
    // The IV, then at least one whole block of cipher text.
    if (in.size() < 2 * kBlock || in.size() % kBlock) return "";
    // The plain text is shorter than the input, which also holds the IV and the padding.
    Bytes out(in.size());
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, tail = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), in.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &n, in.data() + kBlock, int(in.size() - kBlock)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return "";
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(n) + size_t(tail));
}
} // namespace hostcipher
