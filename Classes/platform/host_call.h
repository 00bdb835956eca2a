// One static method of the host activity class, looked up anew on every call. A method
// the host lacks is not called and gives the neutral value: nothing, false, 0 or "".
#pragma once
#include <string>
#include <vector>

extern const char* const kHostClass; // "com/zorvagames/gloomkeep/gloomkeep"

namespace hostcall {
using Args = std::vector<std::string>;
void callVoid(const char* method, const char* sig, const Args& args = {});
bool callBool(const char* method, const char* sig, const Args& args = {});
int callInt(const char* method, const char* sig, const Args& args = {});
std::string callString(const char* method, const char* sig, const Args& args = {});
} // namespace hostcall
