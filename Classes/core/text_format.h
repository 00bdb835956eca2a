// printf-style formatting into a string (co-op messages, ids).
#pragma once
#include <string>

std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
