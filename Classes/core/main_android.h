// The library's entry points that the host calls.
#pragma once
#include "sdk/jni/jni.h"

extern "C" {
jint JNI_OnLoad(JavaVM* vm, void* reserved);
// The renderer's initialisation with the surface size; does nothing after the first time.
void gloomkeep_renderer_init(int width, int height);
// The host's lifecycle.
void gloomkeep_on_pause();
void gloomkeep_on_resume();
// Touches in window pixels, y from the top.
void gloomkeep_touches_begin(int n, const int* ids, const float* xs, const float* ys);
void gloomkeep_touches_move(int n, const int* ids, const float* xs, const float* ys);
void gloomkeep_touches_end(int n, const int* ids, const float* xs, const float* ys);
void gloomkeep_touches_cancel(int n, const int* ids, const float* xs, const float* ys);
// One display frame.
void gloomkeep_draw_frame();
// The process is ending: the stage's objects, and the removed records held for readers, go.
void gloomkeep_shutdown();
}
