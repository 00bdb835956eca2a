// Media and touch helpers: sprites, labels and sounds by file name, and tap tests.
#pragma once
#include "engine/types.h"
#include <string>

namespace eng { class Node; class Sprite; class LabelBMFont; }

// Sound gates.
extern bool isMusicOn;
extern bool isSoundOn;
extern int blockSoundFrame;

// Music fade request, carried out by the stage's music section.
extern int fadeMusicFrame;
extern float fadeMusicRatio;
extern std::string fadeMusicURL;

// Touch slots: 0 joystick, 1 buttons, 2 any further touch.
extern int touchID[3];
extern int tx[3], ty[3];
extern int touchFr[3];

void playMusic(const std::string& file);
void fadeInMusic(const std::string& file);
void playSound(const std::string& file);

// Layout y is measured from the top; the sprite lands at 740 - y except on the
// layers that take y upward (layerCutScene, layerWorldMapMain).
eng::Sprite* loadImg(eng::Node* parent, const std::string& file, float x, float y, eng::Vec2 anchor);
eng::LabelBMFont* createTextBMP(eng::Node* parent, const std::string& text, const std::string& font, float x, float y);
// The sign-in screens' makers take design points (y upward) unchanged and draw above
// the layer's other widgets.
eng::Sprite* loadLoginImg(eng::Node* parent, const std::string& file, float x, float y, eng::Vec2 anchor);
eng::LabelBMFont* createLoginTextBMP(eng::Node* parent, const std::string& text, const std::string& font, float x, float y);
void setTexture(eng::Sprite* sprite, const std::string& file);
// Replaces the sprite by a new one with the same place and looks; the old one is kept
// (and returned) when the new picture cannot be made.
eng::Sprite* setTextureFull2(eng::Sprite* sprite, const std::string& file);

bool hitArea(eng::Node* sprite, int px, int py, int margin);
bool hitButton(eng::Node* sprite, bool withSound = true);
// The same tests for a 421 x 51 text box anchored at its top-left corner.
bool hitEditBoxArea(eng::Node* box, int px, int py);
bool hitEditBox(eng::Node* box);
bool pressingButton(eng::Node* sprite);
