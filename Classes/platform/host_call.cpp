#include "platform/host_call.h"
#include "sdk/jni/host_methods.h"

const char* const kHostClass = "com/zorvagames/gloomkeep/gloomkeep";

namespace hostcall {
namespace {
jni::HostMethods* found(const char* method, const char* sig) {
    jni::HostMethods* m = jni::HostMethods::getInstance();
    return m->has(kHostClass, method, sig) ? m : nullptr;
}
} // namespace

void callVoid(const char* method, const char* sig, const Args& args) {
    if (jni::HostMethods* m = found(method, sig)) m->call(kHostClass, method, sig, args);
}
bool callBool(const char* method, const char* sig, const Args& args) {
    jni::HostMethods* m = found(method, sig);
    return m ? m->callBool(kHostClass, method, sig, args) : false;
}
int callInt(const char* method, const char* sig, const Args& args) {
    jni::HostMethods* m = found(method, sig);
    return m ? m->callInt(kHostClass, method, sig, args) : 0;
}
std::string callString(const char* method, const char* sig, const Args& args) {
    jni::HostMethods* m = found(method, sig);
    return m ? m->callString(kHostClass, method, sig, args) : std::string();
}
} // namespace hostcall
