// The Java host's part, played on Linux: loads the library, initialises the renderer
// with the surface size, answers the host's static methods, drives frames, feeds touches.
#pragma once
#include <string>
#include <vector>

namespace host {

// What the host answers when the game asks (sign-in state and the like).
struct HostAnswers {
    bool facebookSession = false;
    std::string facebookUserId, facebookToken;
    bool googleSession = false, googleAccess = false;
    bool deletePermission = false, returnDelete = false;
    std::string googleUserId, googleToken;
    // Links the game asked to open; a Linux host opens none, but says it did.
    std::vector<std::string> openedLinks;
};
HostAnswers& answers();

// Defines the host's static methods in the method table (neutral values, every call recorded).
void installHostMethods();
// Load hook, then the renderer initialisation with the surface size; false when the
// renderer refused the surface.
void load();
bool initRenderer(int width, int height);
void frame();
// The process is ending.
void shutdown();
void background();
void foreground();
// Touches in window pixels, y from the top.
void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);
void touchCancel(int id, float x, float y);

} // namespace host
