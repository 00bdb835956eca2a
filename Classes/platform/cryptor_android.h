// The host's string cipher, keyed by the game server's key (32 hex digits).
#pragma once
#include <string>

class Cryptor_android {
public:
    // Cipher text the game server deciphers with the same key; "" when the host cannot.
    static std::string encryptWithKey(const std::string& data, const std::string& key);
    // Plain text of data enciphered under key; "" when the host cannot.
    static std::string decryptWithKey(const std::string& data, const std::string& key);
};
