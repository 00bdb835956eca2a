// Text codecs for the game server's payloads: base64, a 7-bit filter for names, and zlib.
#pragma once
#include <string>

// New malloc'd NUL-terminated text (caller frees), or null when memory runs out.
char* base64(const void* data, int length, int* outLength);
// New malloc'd bytes (caller frees), or null: too short, a length not a multiple of four,
// a character outside the alphabet or a misplaced "=", or out of memory.
unsigned char* unbase64(const char* text, int length, int* outLength);
bool invalidChar(char c);
void stripUnicode(std::string& s);
// The most bytes decompress_string gives back: many times the largest record a player can
// hold, and far below what a small hostile batch could otherwise inflate to.
constexpr size_t kInflateLimit = 1024 * 1024;
// Both throw std::runtime_error with zlib's code and message on failure; decompress_string
// also throws when the output would pass the limit.
std::string compress_string(const std::string& in, int level);
std::string decompress_string(const std::string& in, size_t limit = kInflateLimit);
