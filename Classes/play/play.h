// The stage step and the scene's touch callbacks.
#pragma once
#include <vector>

namespace eng { class Touch; }

void doGame();

void onTouchesBegan(const std::vector<eng::Touch*>& touches);
void onTouchesMoved(const std::vector<eng::Touch*>& touches);
void onTouchesEnded(const std::vector<eng::Touch*>& touches);

extern int touchX, touchY;
extern int pressX, pressY;
extern int releaseFrame;
// The stage is paused with its inventory overlay open.
extern bool isPaused;
extern float anchorX[3], anchorY[3];
