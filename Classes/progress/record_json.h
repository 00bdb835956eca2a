// Typed reads of stored JSON. A member that is missing, of the wrong type, not finite
// or out of range reads as missing; nothing here throws.
#pragma once
#include <json/value.h>
#include <string>

// Parses a whole text; false (and a null value) for anything jsoncpp refuses.
bool parseRecord(const std::string& text, Json::Value& out);

// A member name with its decimal indexes, e.g. memberName("addStat%d_%d", 3, 1).
std::string memberName(const char* pattern, int a, int b = 0, int c = 0);

// Numbers and booleans convert among themselves (a real truncates toward zero).
bool readIntTo(const Json::Value& obj, const std::string& name, int& out);
int readInt(const Json::Value& obj, const std::string& name);
float readFloat(const Json::Value& obj, const std::string& name);
bool readBool(const Json::Value& obj, const std::string& name);
std::string readString(const Json::Value& obj, const std::string& name);
