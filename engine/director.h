// The director: GL view, frame interval, running scene, the loop, pause and resume.
#pragma once
#include "engine/types.h"

namespace eng {

class Scene;
class Scheduler;

class GLView {
public:
    static GLView* sharedOpenGLView();
    void setFrameSize(float w, float h) { size_ = Size(w, h); }
    const Size& getFrameSize() const { return size_; }
private:
    Size size_{1100, 740};
};

class Director {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* v) { view_ = v; }
    Size getWinSize() const;

    void setAnimationInterval(double s) { interval_ = s; }
    double getAnimationInterval() const { return interval_; }

    void runWithScene(Scene* s);
    void replaceScene(Scene* s);
    Scene* getRunningScene() const { return running_; }

    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // One display frame: the pending scene switch, the scheduler, then the pool.
    void mainLoop();
    long long framesRun() const { return frames_; }

    Scheduler* getScheduler();
    // Ends the running scene and drops every schedule (process exit, test teardown).
    void end();

private:
    GLView* view_ = nullptr;
    double interval_ = 1.0 / 60;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool animating_ = true;
    bool paused_ = false;
    long long frames_ = 0;
};

} // namespace eng
