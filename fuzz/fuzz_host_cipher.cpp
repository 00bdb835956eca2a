// The host's string cipher: any text deciphered with the game's key and with a key made of
// the input, and any text enciphered and deciphered again must come back whole.
#include "sdk/hostcipher/host_cipher.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string key = "00112233445566778899aabbccddeeff";
    std::string in(reinterpret_cast<const char*>(data), size);
    hostcipher::decrypt(in, key);
    // The first 32 bytes as the key, the rest as the cipher text: most keys are refused.
    std::string otherKey = in.substr(0, 32), rest = in.size() > 32 ? in.substr(32) : std::string();
    hostcipher::decrypt(rest, otherKey);
    hostcipher::encrypt(rest, otherKey);
    hostcipher::decrypt(in, "");
    std::string sealed = hostcipher::encrypt(in, key);
    if (sealed.empty() || hostcipher::decrypt(sealed, key) != in) abort();
    // A changed digit must never crash and rarely pass.
    if (!sealed.empty()) {
        sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == '0' ? '1' : '0';
        hostcipher::decrypt(sealed, key);
    }
    return 0;
}
