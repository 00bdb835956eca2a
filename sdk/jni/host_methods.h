// The Java host's static methods, as a table keyed by class, name and signature.
// A missing method answers the neutral value. Calls are recorded only while a test
// asks for it (a long run would otherwise keep every call it ever made). A String[]
// argument travels as its elements, in order, after the arguments before it.
#pragma once
#include "sdk/jni/jni.h"
#include <functional>
#include <string>
#include <vector>

namespace jni {

struct HostValue {
    enum Type { None, Bool, Int, String } type = None;
    bool b = false;
    int i = 0;
    std::string s;
    static HostValue none() { return HostValue(); }
    static HostValue ofBool(bool v) { HostValue h; h.type = Bool; h.b = v; return h; }
    static HostValue ofInt(int v) { HostValue h; h.type = Int; h.i = v; return h; }
    static HostValue ofString(std::string v) { HostValue h; h.type = String; h.s = std::move(v); return h; }
};

struct HostCall {
    std::string className, method, signature;
    std::vector<std::string> args;
};

using HostMethod = std::function<HostValue(const std::vector<std::string>& args)>;

class HostMethods {
public:
    static HostMethods* getInstance();
    void define(const std::string& cls, const std::string& method, const std::string& sig, HostMethod fn);
    void undefine(const std::string& cls, const std::string& method, const std::string& sig);
    void clear();
    // The helper's lookup of a static method: a caller that finds none makes no call.
    bool has(const std::string& cls, const std::string& method, const std::string& sig) const;

    HostValue call(const std::string& cls, const std::string& method, const std::string& sig,
                   const std::vector<std::string>& args = {});
    bool callBool(const std::string& cls, const std::string& method, const std::string& sig, const std::vector<std::string>& args = {});
    int callInt(const std::string& cls, const std::string& method, const std::string& sig, const std::vector<std::string>& args = {});
    std::string callString(const std::string& cls, const std::string& method, const std::string& sig, const std::vector<std::string>& args = {});

    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    const std::vector<HostCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    size_t count(const std::string& method) const;

private:
    struct Entry { std::string key; HostMethod fn; };
    std::vector<Entry> methods_;
    std::vector<HostCall> calls_;
    bool recording_ = false;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm) { vm_ = vm; }
    static JavaVM* getJavaVM() { return vm_; }
private:
    static inline JavaVM* vm_ = nullptr;
};

} // namespace jni
