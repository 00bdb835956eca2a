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

// Native methods of the host activity class; the host calls them on the GL thread.
void Java_com_zorvagames_gloomkeep_gloomkeep_Logout(JNIEnv* env, jobject thiz);
// The stored Google sign-in flag.
jboolean Java_com_zorvagames_gloomkeep_gloomkeep_GoogleLogin(JNIEnv* env, jobject thiz);
// Only while the scene exists: both act on its layers.
void Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoCallBack(JNIEnv* env, jobject thiz);
void Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoFailCallBack(JNIEnv* env, jobject thiz);
void Java_com_zorvagames_gloomkeep_gloomkeep_checkAdIsReadyCallBack(JNIEnv* env, jobject thiz, jboolean ready);
// Keeps the first activity for the process and hands it to the ad kit as its context.
void Java_com_zorvagames_gloomkeep_gloomkeep_setActivity(JNIEnv* env, jobject thiz);
}
