/*
 * Creates sprites and labels by file name, starts sounds and music behind their on/off flags, and
 * tests touches against nodes. The makers return null after logging a failure, so callers must
 * check the result. The tap tests read the three touch slots and count a touch only in the frame
 * stamped on it, while the hold test ignores the stamp. Visibility and the parent's offset and
 * scale decide what a touch can reach.
 */
#include "core/media.h"
#include "core/frame.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include <climits>
#include <cmath>

bool isMusicOn = true;
bool isSoundOn = true;
int blockSoundFrame;
int fadeMusicFrame;
float fadeMusicRatio;
std::string fadeMusicURL;
// A negative id marks a free slot; the touch tests skip it.
int touchID[3] = {-1, -1, -1};
int tx[3], ty[3];
int touchFr[3];

void playMusic(const std::string& file) {
    // With music off the request is dropped and the file name is not kept, so switching music on
    // later does not start it by itself.
    if (!isMusicOn) return;
    eng::AudioEngine::getInstance()->setBackgroundMusicVolume(0.75f);
    eng::AudioEngine::getInstance()->playBackgroundMusic(file, true);
}

// Only records the request: nothing is played here, and isMusicOn is not looked at.
void fadeInMusic(const std::string& file) {
    fadeMusicFrame = 420;
    fadeMusicRatio = 1;
    fadeMusicURL = file;
}

void playSound(const std::string& file) {
    // The block frame itself is still silent: with blockSoundFrame at 100, the first sound can
    // play in frame 101.
    if (frameCount > blockSoundFrame && isSoundOn) eng::AudioEngine::getInstance()->playEffect(file, false);
}

static bool takesYUpward(eng::Node* parent) {
    // Without the null test, a null parent would match a layer pointer that is still null and lose
    // the flip.
    return parent && (parent == layerCutScene || parent == layerWorldMapMain);
}

// The engine's creation is the only cause of failure; it is retried before giving up.
static eng::Sprite* createSprite(const std::string& file) {
    eng::Sprite* s = nullptr;
    for (int attempt = 0; attempt < 10 && !s; ++attempt) s = eng::Sprite::create(file);
    if (!s) eng::log("loadImg fail!! %s", file.c_str());
    return s;
}

eng::Sprite* loadImg(eng::Node* parent, const std::string& file, float x, float y, eng::Vec2 anchor) {
    eng::Sprite* s = createSprite(file);
    if (!s) return nullptr;
    if (parent) parent->addChild(s);
    s->setAnchorPoint(anchor);
    // Layout y 40 lands at 700. spawnObj passes 740 - y because its world y already points upward:
    // 200 goes in as 540 and comes out as 200.
    s->setPosition(x, takesYUpward(parent) ? y : 740 - y);
    if (parent) parent->reorderChild(s, 10);
    return s;
}

eng::LabelBMFont* createTextBMP(eng::Node* parent, const std::string& text, const std::string& font, float x, float y) {
    eng::LabelBMFont* l = eng::LabelBMFont::create(text, font);
    if (!l) {
        eng::log("createTextBMP fail!! %s", font.c_str());
        return nullptr;
    }
    if (parent) parent->addChild(l);
    l->setAnchorPoint(eng::Vec2(0, 1));
    // Here layerMain is the layer that takes y unchanged, unlike in loadImg. The anchor (0, 1)
    // makes this point the label's top-left corner.
    l->setPosition(x, parent == layerMain ? y : 740 - y);
    l->setScale(0.6f);
    if (parent) parent->reorderChild(l, INT_MAX);
    return l;
}

eng::Sprite* loadLoginImg(eng::Node* parent, const std::string& file, float x, float y, eng::Vec2 anchor) {
    eng::Sprite* s = eng::Sprite::create(file);
    if (!s) {
        eng::log("loadImg fail!! %s", file.c_str());
        return nullptr;
    }
    s->setAnchorPoint(anchor);
    s->setPosition(x, y);
    // Siblings with a higher z draw on top. The background test comes last, so that picture goes
    // to the back on layerInvite too.
    int z = INT_MAX;
    if (parent && parent == layerInvite) z = INT_MAX - 2;
    if (file == "login/bglogin.png") z = -100;
    if (parent) parent->addChild(s, z);
    return s;
}

eng::LabelBMFont* createLoginTextBMP(eng::Node* parent, const std::string& text, const std::string& font, float x, float y) {
    eng::LabelBMFont* l = eng::LabelBMFont::create(text, font);
    if (!l) {
        eng::log("createTextBMP fail!! %s", font.c_str());
        return nullptr;
    }
    l->setWidth(448);
    l->setAlignment(eng::TextHAlignment::Center);
    l->setAnchorPoint(eng::Vec2(0, 1));
    l->setPosition(x, y);
    l->setScale(0.4f);
    // One below the usual login sprite, yet above sprites on layerInvite, which sit at INT_MAX -
    // 2. "Select All" shares that lower level, so there the order of adding decides.
    int z = INT_MAX - 1;
    if (text == "Select All") z = INT_MAX - 2;
    if (text.empty()) z = INT_MAX;
    if (parent) parent->addChild(l, z);
    return l;
}

void setTexture(eng::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    if (!sprite->setTexture(file)) eng::log("setTexture fail!! %s", file.c_str());
}

// A new sprite from a picture would differ from the old one only in its picture, its
// place among its siblings and its position cut to whole units, as long as the old one
// has none of what the copy leaves behind: children, timers, tag, tint, flips. Such a
// sprite takes the new picture itself.
static bool replaceableInPlace(eng::Sprite* sprite) {
    // A sprite without a parent cannot take the short way, which re-orders it through its parent.
    if (!sprite->getParent() || sprite->getChildrenCount() != 0 || sprite->getTag() != -1) return false;
    if (!(sprite->getColor() == eng::Color3B()) || sprite->isFlipX() || sprite->isFlipY()) return false;
    return !eng::Director::getInstance()->getScheduler()->hasAnyFor(sprite);
}

// Callers must go on with the returned pointer: on the long way the old sprite leaves its parent
// and may be freed.
eng::Sprite* setTextureFull2(eng::Sprite* sprite, const std::string& file) {
    if (!sprite) return nullptr;
    // A missing picture goes the long way, which logs it and keeps the old sprite.
    if (!file.empty() && replaceableInPlace(sprite) && (sprite->getTextureName() == file || sprite->setTexture(file))) {
        // The cast cuts toward zero, 12.7 to 12 and -3.6 to -3, just as the long way does with px
        // and py.
        sprite->setPosition(float(int(sprite->getPositionX())), float(int(sprite->getPositionY())));
        // Re-ordering gives it the newest arrival: the place a new sprite would take.
        sprite->getParent()->reorderChild(sprite, sprite->getZOrder());
        return sprite;
    }
    eng::Node* parent = sprite->getParent();
    // Everything the copy needs is read now, because removeFromParent below may free the old
    // sprite.
    float sx = sprite->getScaleX(), sy = sprite->getScaleY(), rot = sprite->getRotation();
    uint8_t op = sprite->getOpacity();
    bool vis = sprite->isVisible();
    int px = int(sprite->getPositionX()), py = int(sprite->getPositionY());
    int z = sprite->getZOrder();
    eng::Vec2 anchor = sprite->getAnchorPoint();
    // Made before the old one is removed, so a missing picture keeps the old sprite.
    eng::Sprite* s = createSprite(file);
    if (!s) return sprite;
    sprite->removeFromParent();
    if (parent) parent->addChild(s);
    s->setAnchorPoint(anchor);
    s->setPosition(float(px), float(py));
    if (parent) parent->reorderChild(s, z);
    s->setScaleX(sx);
    s->setScaleY(sy);
    s->setRotation(rot);
    s->setOpacity(op);
    s->setVisible(vis);
    return s;
}

// Builds the sprite's box from position, anchor and scaled size, then applies the margin and the
// parent's offset and scale. The edges do not count: a 100 x 60 sprite centred at (200, 300),
// under an unscaled parent at the origin, spans 150 to 250, so x from 151 to 249 hits; a margin of
// 10 makes that 141 to 259.
bool hitArea(eng::Node* sprite, int px, int py, int margin) {
    if (!sprite) return false;
    eng::Node* p = sprite->getParent();
    eng::Node* g = p ? p->getParent() : nullptr;
    // The sign-in and invite pages skip the layers' visibility (their back button is hero
    // select's), never the button's own: a hidden button there must not fire.
    if (!sprite->isVisible()) return false;
    // On all other screens a hidden parent or grandparent also blocks the hit. The grandparent
    // counts for nothing else: its offset and scale are not applied.
    if (currentState != SCREEN_LOGIN && currentState != SCREEN_INVITE) {
        if ((p && !p->isVisible()) || (g && !g->isVisible())) return false;
    }
    float scx = sprite->getScaleX(), scy = sprite->getScaleY();
    const eng::Size& cs = sprite->getContentSize();
    float ax = std::fabs(sprite->getAnchorPoint().x * cs.width), ay = std::fabs(sprite->getAnchorPoint().y * cs.height);
    int left = int(sprite->getPositionX() - ax * scx);
    float width = std::fabs(cs.width * scx);
    int bottom = int(sprite->getPositionY() - ay * scy);
    float height = std::fabs(cs.height * scy);
    int right = int(float(left) + width), top = int(float(bottom) + height);
    float PX = p ? p->getPositionX() : 0, PY = p ? p->getPositionY() : 0;
    float SX = p ? p->getScaleX() : 1, SY = p ? p->getScaleY() : 1;
    int x1 = int(float(int(float(left) + PX - float(margin))) * SX);
    int x2 = int(float(int(float(right) + PX + float(margin))) * SX);
    int y1 = int(float(int(float(bottom) + PY - float(margin))) * SY);
    int y2 = int(float(int(float(top) + PY + float(margin))) * SY);
    return x1 < px && px < x2 && y1 < py && py < y2;
}

static void slotPoint(int slot, int& px, int& py) {
    px = tx[slot];
    py = ty[slot];
    // Slot 0 is stored scaled by dragRatio, so it is divided back: 300 at a ratio of 2 gives 150.
    // A ratio of zero leaves the point as stored.
    if (slot == 0 && dragRatio != 0) {
        px = int(float(px) / dragRatio);
        py = int(float(py) / dragRatio);
    }
}

bool hitEditBoxArea(eng::Node* box, int px, int py) {
    if (!box) return false;
    eng::Node* p = box->getParent();
    float PX = p ? p->getPositionX() : 0, PY = p ? p->getPositionY() : 0;
    float SX = p ? p->getScaleX() : 1, SY = p ? p->getScaleY() : 1;
    int left = int(box->getPositionX()), top = int(box->getPositionY());
    // For a box at (100, 500) under an unscaled parent at the origin, x from 101 to 520 and y from
    // 450 to 499 hit.
    int x1 = int(float(int(float(left) + PX)) * SX), x2 = int(float(int(float(left + 421) + PX)) * SX);
    int y1 = int(float(int(float(top - 51) + PY)) * SY), y2 = int(float(int(float(top) + PY)) * SY);
    return x1 < px && px < x2 && y1 < py && py < y2;
}

bool hitEditBox(eng::Node* box) {
    if (!box || !box->isVisible()) return false;
    for (int i = 0; i < 3; ++i) {
        if (touchID[i] < 0) continue;
        int px, py;
        slotPoint(i, px, py);
        // The first slot that is inside and stamped with this frame decides the result; a finger
        // held since an earlier frame is passed over and the next slot is tried.
        if (hitEditBoxArea(box, px, py) && touchFr[i] == frameCountAll) return frameCountAll == touchFrame;
    }
    return false;
}

bool hitButton(eng::Node* sprite, bool withSound) {
    if (!sprite || !sprite->isVisible()) return false;
    bool hit = false;
    for (int i = 0; i < 3 && !hit; ++i) {
        if (touchID[i] < 0) continue;
        int px, py;
        slotPoint(i, px, py);
        if (hitArea(sprite, px, py, 0) && touchFr[i] == frameCountAll) hit = true;
    }
    // Nothing marks the tap as used, so a second call in the same frame returns true again. The
    // click still obeys playSound's own conditions.
    if (hit && frameCountAll == touchFrame) {
        if (withSound) playSound("click.mp3");
        return true;
    }
    return false;
}

bool pressingButton(eng::Node* sprite) {
    if (!sprite || !sprite->isVisible()) return false;
    for (int i = 0; i < 3; ++i) {
        if (touchID[i] < 0) continue;
        int px, py;
        slotPoint(i, px, py);
        // No frame stamp is compared, so this stays true in every frame while a finger rests on
        // the button, even one that slid onto it.
        if (hitArea(sprite, px, py, 0)) return true;
    }
    return false;
}
