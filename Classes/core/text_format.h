// printf-style formatting into a string (co-op messages, ids).
#pragma once
#include <string>

std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Appends fmt with its one "%d" (if any) given n, as formatText would write it, without
// a printf pass. False, with nothing appended, when fmt holds any other '%'.
bool appendIntFormat(std::string& out, const char* fmt, int n);
