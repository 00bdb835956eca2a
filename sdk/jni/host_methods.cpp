/*
 * Keeps a table of handlers and answers calls by a linear search for a joined text key.
 * Registration, lookup and calling build that key with the same helper, so class, method and
 * signature must match to the letter. The typed callers go through call and then check the type of
 * its answer. Handlers and recorded calls stay in the instance until they are removed or cleared.
 */
#include "sdk/jni/host_methods.h"

namespace jni {

HostMethods* HostMethods::getInstance() { static HostMethods h; return &h; }

static std::string keyOf(const std::string& cls, const std::string& m, const std::string& sig) {
    // Class "a/B", method "run" and signature "()V" give "a/B.run()V".
    return cls + "." + m + sig;
}

void HostMethods::define(const std::string& cls, const std::string& method, const std::string& sig, HostMethod fn) {
    std::string k = keyOf(cls, method, sig);
    // Replacing in place keeps one entry per key, so the other searches may stop at the first
    // match.
    for (auto& e : methods_) if (e.key == k) { e.fn = std::move(fn); return; }
    methods_.push_back(Entry{k, std::move(fn)});
}

void HostMethods::undefine(const std::string& cls, const std::string& method, const std::string& sig) {
    std::string k = keyOf(cls, method, sig);
    for (size_t i = 0; i < methods_.size(); ++i)
        if (methods_[i].key == k) { methods_.erase(methods_.begin() + long(i)); return; }
}

bool HostMethods::has(const std::string& cls, const std::string& method, const std::string& sig) const {
    std::string k = keyOf(cls, method, sig);
    for (const auto& e : methods_) if (e.key == k) return true;
    return false;
}

// The recording switch keeps its setting.
void HostMethods::clear() { methods_.clear(); calls_.clear(); }

HostValue HostMethods::call(const std::string& cls, const std::string& method, const std::string& sig,
                            const std::vector<std::string>& args) {
    // Recorded before the lookup, so a call to a method nobody defined is counted too.
    if (recording_) calls_.push_back(HostCall{cls, method, sig, args});
    std::string k = keyOf(cls, method, sig);
    // An empty std::function would throw when called, so it answers like a missing method.
    for (auto& e : methods_) if (e.key == k) return e.fn ? e.fn(args) : HostValue::none();
    return HostValue::none();
}

bool HostMethods::callBool(const std::string& c, const std::string& m, const std::string& s, const std::vector<std::string>& a) {
    HostValue v = call(c, m, s, a);
    // No conversion between types: an Int of 1 gives false here.
    return v.type == HostValue::Bool ? v.b : false;
}
int HostMethods::callInt(const std::string& c, const std::string& m, const std::string& s, const std::vector<std::string>& a) {
    HostValue v = call(c, m, s, a);
    return v.type == HostValue::Int ? v.i : 0;
}
std::string HostMethods::callString(const std::string& c, const std::string& m, const std::string& s, const std::vector<std::string>& a) {
    HostValue v = call(c, m, s, a);
    return v.type == HostValue::String ? v.s : std::string();
}

size_t HostMethods::count(const std::string& method) const {
    size_t n = 0;
    for (const auto& c : calls_) if (c.method == method) ++n;
    return n;
}

} // namespace jni
