/*
 * Parses record text into a JSON value and turns its members into plain types. Each read finds its
 * member through one lookup that answers null for a missing name or a non-object; the numeric and
 * boolean reads then share one conversion to double. What cannot be used comes back as 0, false or
 * empty text, or leaves the caller's own value alone in readIntTo.
 */
#include "progress/record_json.h"
#include <json/reader.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {
// Deeper than any record needs; keeps hostile nesting away from recursion limits.
constexpr int kMaxDepth = 64;

// jsoncpp's find raises an error on an array, text or number, hence the type test first.
const Json::Value* member(const Json::Value& obj, const std::string& name) {
    if (!obj.isObject()) return nullptr;
    return obj.find(name.data(), name.data() + name.size());
}

bool numberOf(const Json::Value* v, double& out) {
    if (!v) return false;
    if (v->isBool()) { out = v->asBool() ? 1.0 : 0.0; return true; }
    if (!v->isInt64() && !v->isUInt64() && !v->isDouble()) return false;
    out = v->asDouble();
    return std::isfinite(out);
}
} // namespace

bool parseRecord(const std::string& text, Json::Value& out) {
    out = Json::Value();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    builder["stackLimit"] = kMaxDepth;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return true;
    } catch (const std::exception&) {
    }
    // A failed parse may have left part of the text in out.
    out = Json::Value();
    return false;
}

std::string memberName(const char* pattern, int a, int b, int c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}

bool readIntTo(const Json::Value& obj, const std::string& name, int& out) {
    double d;
    // The limits sit one past the int range because the fraction is cut off: -2147483648.5 still
    // becomes -2147483648, while 2147483648 is refused.
    if (!numberOf(member(obj, name), d) || d <= -2147483649.0 || d >= 2147483648.0) return false;
    out = int(d);
    return true;
}

int readInt(const Json::Value& obj, const std::string& name) {
    int v = 0;
    readIntTo(obj, name, v);
    return v;
}

float readFloat(const Json::Value& obj, const std::string& name) {
    double d;
    if (!numberOf(member(obj, name), d) || std::fabs(d) > FLT_MAX) return 0.0f;
    return float(d);
}

bool readBool(const Json::Value& obj, const std::string& name) {
    double d;
    // 0.5 counts as true here, though readInt cuts it to 0.
    return numberOf(member(obj, name), d) && d != 0.0;
}

std::string readString(const Json::Value& obj, const std::string& name) {
    const Json::Value* v = member(obj, name);
    return v && v->isString() ? v->asString() : std::string();
}
