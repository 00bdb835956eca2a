// Touch dispatch: began, moved, ended, cancelled, with touch ids.
// The host gives window pixels, y from the top; getLocation() is in GL space, y up.
#pragma once
#include "engine/types.h"
#include <vector>

namespace eng {

class Layer;

class Touch {
public:
    Touch(int id, Vec2 inView, Vec2 gl) : id_(id), inView_(inView), gl_(gl) {}
    int getID() const { return id_; }
    Vec2 getLocationInView() const { return inView_; }
    Vec2 getLocation() const { return gl_; }
private:
    int id_;
    Vec2 inView_, gl_;
};

class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();
    void addDelegate(Layer* l);
    void removeDelegate(Layer* l);

    void handleTouchesBegin(int n, const int* ids, const float* xs, const float* ys);
    void handleTouchesMove(int n, const int* ids, const float* xs, const float* ys);
    void handleTouchesEnd(int n, const int* ids, const float* xs, const float* ys);
    void handleTouchesCancel(int n, const int* ids, const float* xs, const float* ys);

private:
    enum Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase ph, int n, const int* ids, const float* xs, const float* ys);
    std::vector<Layer*> delegates_;
};

} // namespace eng
