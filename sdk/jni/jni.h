// Minimal JNI-shaped types of our own, enough for the load hook and the host bridge.
#pragma once
#include <cstdint>

using jint = int32_t;
using jobject = void*;
using jclass = void*;
using jstring = const char*;
using jboolean = uint8_t;

struct JavaVM { int unused = 0; };
// Objects of the stand-in live as long as the process, so a global reference is the
// object itself; the count lets a caller see how many were made.
struct JNIEnv {
    int globalRefs = 0;
    jobject NewGlobalRef(jobject o) { ++globalRefs; return o; }
};

#define JNI_VERSION_1_4 0x00010004
