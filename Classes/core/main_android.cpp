/*
 * Passes the host's native calls on to the engine, the ad kit and the game's scene. Loading the
 * library stores the Java VM, and the first renderer initialisation with a usable size creates the
 * view and starts the application. From then on each display frame runs the director's main loop
 * and then the ad kit's service. Shutdown empties the stage before it destroys the server client
 * and drains the autorelease pool.
 */
#include "core/main_android.h"
#include "online/zorva_comm.h"
#include "core/app_delegate.h"
#include "core/obj.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/touch.h"
#include "sdk/adkit/adkit.h"
#include "core/hello_world.h"
#include "engine/user_default.h"
#include "progress/user_encryption.h"
#include "sdk/jni/host_methods.h"
#include <mutex>

namespace {
AppDelegate* appDelegate = nullptr;
}

extern "C" jint JNI_OnLoad(JavaVM* vm, void*) {
    jni::JniHelper::setJavaVM(vm);       // the engine's helper
    jni::JniHelper::setJavaVM(vm);       // the engine's plug-in helper shares it here
    adkit::Kit::getInstance()->setJavaVM(vm);
    return JNI_VERSION_1_4;
}

extern "C" void gloomkeep_renderer_init(int width, int height) {
    eng::Director* director = eng::Director::getInstance();
    if (director->getOpenGLView()) return; // the GL context was re-created: nothing to do
    // Refusing here leaves the director without a view, so a later call with a real size can still
    // initialise.
    if (width <= 0 || height <= 0) {
        eng::log("renderer init refused: window %d x %d", width, height);
        return;
    }
    eng::GLView* view = eng::GLView::sharedOpenGLView();
    view->setFrameSize(float(width), float(height));
    // Setting the view is also what makes later calls return early, and it comes before run() so
    // the application starts with a view in place.
    director->setOpenGLView(view);
    appDelegate = new AppDelegate();
    appDelegate->run();
}

extern "C" void gloomkeep_on_pause() {
    // With no application object yet, a pause is simply ignored; resume does the same.
    if (eng::Application* app = eng::Application::getInstance()) app->applicationDidEnterBackground();
}

extern "C" void gloomkeep_on_resume() {
    if (eng::Application* app = eng::Application::getInstance()) app->applicationWillEnterForeground();
}

extern "C" void gloomkeep_touches_begin(int n, const int* ids, const float* xs, const float* ys) {
    eng::TouchDispatcher::getInstance()->handleTouchesBegin(n, ids, xs, ys);
}
extern "C" void gloomkeep_touches_move(int n, const int* ids, const float* xs, const float* ys) {
    eng::TouchDispatcher::getInstance()->handleTouchesMove(n, ids, xs, ys);
}
extern "C" void gloomkeep_touches_end(int n, const int* ids, const float* xs, const float* ys) {
    eng::TouchDispatcher::getInstance()->handleTouchesEnd(n, ids, xs, ys);
}
extern "C" void gloomkeep_touches_cancel(int n, const int* ids, const float* xs, const float* ys) {
    eng::TouchDispatcher::getInstance()->handleTouchesCancel(n, ids, xs, ys);
}

extern "C" void gloomkeep_draw_frame() {
    eng::Director::getInstance()->mainLoop();
    adkit::Kit::getInstance()->service();
}

extern "C" void gloomkeep_shutdown() {
    // Walks the keys rather than the map, since removeObj erases entries. It also removes linked
    // objects, so a later key may find nothing; removeObj accepts that null.
    for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
    player = nullptr;
    // removeObj keeps a reference to each record it removes; this drops them, so it must follow
    // the loop, and player is cleared first so that it cannot point at a freed record.
    releaseRemovedObjs();
    // The HTTP worker ends with the server client, so nothing is left in flight.
    ZorvaComm::destroy();
    eng::AutoreleasePool::drain();
}

extern "C" void Java_com_zorvagames_gloomkeep_gloomkeep_Logout(JNIEnv*, jobject) {}

extern "C" jboolean Java_com_zorvagames_gloomkeep_gloomkeep_GoogleLogin(JNIEnv*, jobject) {
    return HelloWorld::isGoogleLoginnend() ? 1 : 0;
}

extern "C" void Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoCallBack(JNIEnv*, jobject) {
    HelloWorld::rewardedVideoCallBack();
}

extern "C" void Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoFailCallBack(JNIEnv*, jobject) {
    HelloWorld::rewardedVideoFailCallBack();
}

extern "C" void Java_com_zorvagames_gloomkeep_gloomkeep_checkAdIsReadyCallBack(JNIEnv*, jobject, jboolean) {}

extern "C" void Java_com_zorvagames_gloomkeep_gloomkeep_setActivity(JNIEnv* env, jobject thiz) {
    static std::once_flag once;
    static jobject activity = nullptr;
    // A JNI local reference ends with the call, so a global one is kept. Later calls with another
    // activity still pass on the first.
    std::call_once(once, [env, thiz] { activity = env ? env->NewGlobalRef(thiz) : thiz; });
    tapjoy::Tapjoy::setContext(activity);
}
