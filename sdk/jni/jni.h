// Minimal JNI-shaped types of our own, enough for the load hook and the host bridge.
#pragma once
#include <cstdint>

struct JavaVM { int unused = 0; };
struct JNIEnv { int unused = 0; };
using jint = int32_t;
using jobject = void*;
using jclass = void*;
using jstring = const char*;
using jboolean = uint8_t;

#define JNI_VERSION_1_4 0x00010004
