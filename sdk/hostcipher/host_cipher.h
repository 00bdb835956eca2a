// The host's string cipher, shared by the desktop host and the stand-in game server:
// AES-128-CBC keyed by 32 hex digits, a random IV in front, all in lower-case hex, so a
// request body carries it with no URL-encoding. Any bad input gives "".
#pragma once
#include <string>

namespace hostcipher {
std::string encrypt(const std::string& plain, const std::string& hexKey);
std::string decrypt(const std::string& hexCipher, const std::string& hexKey);
} // namespace hostcipher
