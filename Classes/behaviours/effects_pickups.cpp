// Effects, pickups and number carriers: short-lived objects spawned for show, for
// loot or to float a number. Each kind is its only state.
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/body_placement.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/object_kinds.h"
#include "behaviours/shared.h" // OBJSTATE_HURT_SPARKLE
#include "core/combat.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/dictionary.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <algorithm>
#include <cmath>

// Runs short-lived objects one frame at a time: particles, floating numbers, effects tied to a
// body, bullets and pickups. Handlers work from c.t, the frames since the state began, and many
// set their launch values at t = 1. A handler that removes its object returns false, so nothing
// touches it afterwards. Number carriers hold a separate label, which they move along with them
// and detach before they go. Pickups test their distance to the local player, and coins share one
// frame gate that thins out their sounds.
int blockSoundCoin;

// Removes the object; always false, so a case can `return gone(o);`.
static bool gone(Obj* o) {
    removeObj(o);
    return false;
}

// Multiplying keeps the sign, so a mirrored sprite stays mirrored.
static void scaleBy(Obj* o, float k) {
    o->sprite->setScaleX(o->sprite->getScaleX() * k);
    o->sprite->setScaleY(o->sprite->getScaleY() * k);
}

// Adds to both scales. Null is accepted because a carrier may have no label.
static void growBy(eng::Node* n, float d) {
    if (!n) return;
    n->setScaleX(n->getScaleX() + d);
    n->setScaleY(n->getScaleY() + d);
}

static void spin(Obj* o, float d) { o->sprite->setRotation(o->sprite->getRotation() + d); }

// ---- fading and moving particles ----

static bool fade(BehaviourCall& c) {
    Obj* o = c.obj;
    // A spawner may set its own fade step; zero would never fade, so it becomes 10.
    if (c.t == 1 && o->fadeStep == 0) o->fadeStep = 10;
    if (fadeOut(o, o->fadeStep, o->fadeStep)) return gone(o);
    o->x += o->vx;
    o->y += o->vy;
    growBy(o->sprite, o->scaleStep);
    spin(o, o->spin);
    return true;
}

static bool fxHit2(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->sprite->setRotation(degrees(o->angle));
        o->sprite->setScaleX(0.8f + rndfObj(o, 0.8f));
        o->sprite->setScaleY(0.8f + rndfObj(o, 0.8f));
        setDepth(o, 32);
    }
    // Five pictures of three frames each: the last is number 4, and the object goes at t = 15.
    if (c.t / 3 >= 5) return gone(o);
    setCachedPicture(o, formatText("fxhit2_%d.png", c.t / 3));
    return true;
}

static bool fxBlock(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->sprite->setScaleY(1.8f);
        o->sprite->setScaleX(0.6f);
    }
    // Both sides grow by the same factor, so the flash stays three times as tall as it is wide.
    scaleBy(o, 1.1f);
    return fadeOut(o, 20, 30) ? gone(o) : true;
}

static bool fxCharge1(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) setDepth(o, 40);
    scaleBy(o, 1.02f);
    spin(o, 20);
    if (fadeOut(o, 10, 20)) return gone(o);
    if (c.t % 2 == 1 && c.t < 15) {
        // The puff also puts out homing flames close by.
        for (const std::string& id : objectMap.allKeys()) {
            // Removals happen inside this loop, so each id is looked up afresh and a null is
            // skipped.
            Obj* m = objectMap.objectForKey(id);
            if (m && m != o && m->sprite && m->state == KIND_FXFLAME2 && std::fabs(m->x - o->x) < 150 &&
                std::fabs(m->y - o->y) < 300)
                removeObj(m);
        }
    }
    return true;
}

static bool fxWood(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->vx = float(rndObj(o, 30) - 15);
        o->vy = float(rndObj(o, 30) - 5);
    }
    o->x += o->vx;
    // The tumble follows the sideways speed: 10 units a frame turns it 0.1 radian, and a bounce
    // off a wall reverses it.
    o->angle += o->vx / 100;
    if (getWall(int(o->x), int(o->y))) {
        o->x -= o->vx;
        o->vx *= -0.5f;
        o->vy *= 0.8f;
    }
    o->y += o->vy;
    if (getWall(int(o->x), int(o->y))) {
        o->y -= o->vy;
        o->vy *= -0.5f;
        o->vx *= 0.8f;
    }
    o->vy -= 0.8f;
    o->vx *= 0.96f;
    o->vy *= 0.96f;
    scaleBy(o, 1.02f);
    o->sprite->setRotation(degrees(o->angle));
    // The age test comes first, so fading does not begin before t = 11.
    if (c.t >= 11 && fadeOut(o, 10, 20)) return gone(o);
    return true;
}

static bool fxClearRing(BehaviourCall& c) {
    Obj* o = c.obj;
    // Growth compounds: ten frames make the ring about six times as large.
    scaleBy(o, 1.2f);
    if (c.t >= 41 && fadeOut(o, 5, 20)) return gone(o);
    return true;
}

static bool fxRain(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->sprite->setRotation(degrees(o->angle));
        o->sprite->setScaleY(1.5f);
        o->vx = std::sin(o->angle) * 30;
        o->vy = std::cos(o->angle) * 30;
    }
    // nextActionFrame is zero while the drop falls and holds the landing frame afterwards, which
    // times the splash.
    if (o->nextActionFrame == 0) {
        o->x += o->vx;
        o->y += o->vy + cameraVelY * 0.6f;
        // Leaving the bottom of the view also counts as landing.
        if (getWall(int(o->x), int(o->y)) || o->y < cameraY) {
            o->y = float(getGroundHeightSolid(o->x, o->y + 100));
            o->nextActionFrame = frameCount;
            o->sprite->setRotation(0);
        }
        return true;
    }
    // Four splash pictures of three frames each, so the drop goes 12 frames after it lands.
    int k = (frameCount - o->nextActionFrame) / 3;
    if (k >= 4) return gone(o);
    setPicture(o, formatText("fxrainsplash%d.png", k));
    return true;
}

static bool fxSplash(BehaviourCall& c) {
    Obj* o = c.obj;
    o->x += o->vx;
    o->y += o->vy;
    float sy = o->sprite->getScaleY();
    // The width copies the height's size and takes its sign from the angle the previous frame
    // left, so the picture is mirrored when flying left.
    o->sprite->setScaleX(std::sin(o->angle) <= 0 ? -sy : sy);
    o->vy -= 1;
    o->angle = std::atan2(o->vx, o->vy);
    o->sprite->setRotation(degrees(o->angle));
    return true;
}

static bool fxBubble(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->vy = rndfObj(o, 8) - 1;
        o->vx = o->facing * rndfObj(o, 8);
        setDepth(o, 35);
    }
    o->x += o->vx;
    o->y += o->vy;
    // From t = 21 a steady lift is added, so a bubble that started downwards turns and rises.
    if (c.t >= 21) o->vy += 0.5f;
    o->vx *= 0.95f;
    o->vy *= 0.96f;
    if (c.t >= 31 && fadeOut(o, 10, 20)) return gone(o);
    return true;
}

// Draws a new width every frame and mirrors it for two frames out of every four, which makes a
// still picture crackle.
static void flickerWidth(Obj* o, int t, float base, float range) {
    float w = base + rndfObj(o, range);
    o->sprite->setScaleX(t % 4 < 2 ? w : -w);
}

static bool fxLightning2(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // The anchor is at the bottom edge, so the bolt stands on the player's position and
        // shrinks down towards it.
        setAnchor(o, 0.5f, 0);
        o->sprite->setScaleY(2);
    }
    flickerWidth(o, c.t, 0.2f, 0.8f);
    if (c.t >= 21) {
        if (fadeOut(o, 10, 15)) return gone(o);
        o->sprite->setScaleY(o->sprite->getScaleY() * 0.95f);
    }
    if (player) {
        o->x = player->x;
        o->y = player->y;
    }
    return true;
}

// ---- number carriers ----

static void labelFollows(Obj* o) {
    if (o->label) o->label->setPosition(o->x, o->y);
}

// Fades the label from t = 41; true once the carrier's time is up.
static bool numberEnds(Obj* o, int t, int last) {
    // The clamp comes before the cast to uint8_t, where a negative value would wrap round to
    // nearly opaque. From t = 41 to 80 the label loses 200 of its opacity.
    if (t >= 41 && o->label) o->label->setOpacity(uint8_t(std::max(0, int(o->label->getOpacity()) - 5)));
    return t > last;
}

// Callers run this before removing the carrier, while the label can still be reached through it.
static void dropLabel(Obj* o) {
    if (o->label) o->label->removeFromParent();
    o->label = nullptr;
}

static bool fxHurt(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) o->vy = 20;
    // Three frames add 0.9 and the next thirteen take off 0.91, so the number swells and ends near
    // its first size.
    if (t < 4) growBy(o->label, 0.3f);
    else if (t < 17) growBy(o->label, -0.07f);
    o->y += o->vy;
    o->x += o->vx;
    // Nine cuts of a fifth bring the rise from 20 down to about 2.7, and it drifts on at that
    // speed.
    if (t < 10) o->vy *= 0.8f;
    labelFollows(o);
    if (numberEnds(o, t, 80)) {
        dropLabel(o);
        return gone(o);
    }
    return true;
}

// Critical numbers and combo texts pop, shrink, then rise.
static bool popNumber(BehaviourCall& c, float grow, float shrink) {
    Obj* o = c.obj;
    int t = c.t;
    if (t < 3) growBy(o->label, grow);
    else if (t < 12) growBy(o->label, -shrink);
    // The number hangs in place while it shrinks unless its spawner gave it a speed, then climbs 5
    // a frame.
    if (t >= 8) o->vy = 5;
    o->y += o->vy;
    o->x += o->vx;
    labelFollows(o);
    if (numberEnds(o, t, 80)) {
        dropLabel(o);
        return gone(o);
    }
    return true;
}

static bool critNumber(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1 && o->label) {
        o->label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        o->label->setScale(3);
        setMainZ(o->label, 50);
    }
    // From scale 3, two frames of growth reach 4 and nine of shrinking end at 1.3.
    return popNumber(c, 0.5f, 0.3f);
}

static bool comboText(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->label) {
        if (c.t == 1) o->label->setScale(0.5f);
        o->label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    }
    // From scale 0.5 the text peaks at 1.5 and settles at 0.6.
    return popNumber(c, 0.5f, 0.1f);
}

// ---- status and critical effects ----

// The body a sparkle or skull circles, or null once it is gone.
static Obj* orbitHost(const Obj* o) { return o->controllerID.empty() ? nullptr : getObj(o->controllerID); }

// An ellipse 100 wide and 70 high, centred 100 above the host's position. The sprite is largest at
// the top of its path and smallest at the bottom: 0.8 and 0.4 for a base of 0.6.
static void orbit(Obj* o, const Obj* host, float a, float baseScale) {
    o->x = host->x + 50 * std::sin(a);
    o->y = host->y + 100 + 35 * std::cos(a);
    o->sprite->setScale(baseScale + 0.2f * std::cos(a));
}

static bool fxSparkle(BehaviourCall& c) {
    Obj* o = c.obj;
    // One turn takes about 69 frames. The object's own angle offsets it, so several can share a
    // circle.
    float a = o->angle + float(c.t) / 11;
    Obj* host = orbitHost(o);
    if (!host) return gone(o);
    // The first 120 frames run whatever the host does; after that the sparkle lasts only while the
    // host is in one of these two states.
    if (c.t >= 121 && host->state != OBJSTATE_HURT_SPARKLE && host->state != host->knockdownState) return gone(o);
    orbit(o, host, a, 0.6f);
    return true;
}

static bool fxSkull(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float a = o->angle + float(t) / 11;
    Obj* host = orbitHost(o);
    if (!host) return gone(o);
    if (host->hp <= 0 && t >= 181) return gone(o);
    orbit(o, host, a, 0.8f);
    // Only the skull whose starting angle is exactly 0 deals damage, so others circling the same
    // body add none. It ticks at t = 81, 121 and on to 601, each for a tenth of base damage but at
    // least 1: a base of 50 costs 5 a tick.
    if (o->angle == 0 && t >= 51 && t % 40 == 1 && host->hp > 0) {
        int d = std::max(1, int(o->baseDamage * 0.1f));
        spawnFXHP(host->x, host->y + 100, float(d), host == player ? "miniwaku3.fnt" : "miniwaku0.fnt");
        host->hp -= float(d);
        // The hp test above keeps a dead host from being hit again, so this skull runs the death
        // steps once.
        if (host->hp <= 0) {
            host->hp = 0;
            onObjDie(host);
            if (host->isBoss || host->isMiniboss) updateBossBar();
            setObjStateSend(host, host->deathState);
        }
    }
    if (t >= 601) return gone(o);
    return true;
}

static bool fxCrit(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        o->sprite->setScaleX(1.3f);
        o->sprite->setScaleY(1.5f);
        setDepth(o, 40);
    }
    if (o->element == ELEMENT_CHARGED && t == 7) lightningHeal(player);
    if (o->element == ELEMENT_FIERY && t % 2 == 1 && t >= 3 && t <= 29) {
        // Each spark is 0.6 radian further round than the last, so they wind around the burst at
        // varying distances.
        o->angle += 0.6f;
        float r = float(rndObj(o, 40) + 70);
        Obj* s = spawnEffect("fxsmokeyellow.png", o->x + r * std::sin(o->angle), o->y + r * std::cos(o->angle),
                             KIND_MAGICSPARK, 0);
        s->sprite->setScale(1 + rndfObj(o, 0.7f));
        setDepth(s, 50);
    }
    scaleBy(o, 1.05f);
    o->sprite->setRotation(30.0f * float(t));
    if (t >= 6 && fadeOut(o, 15, 20)) return gone(o);
    return true;
}

static bool fxCrit2(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t % 4 == 2) {
        // Boxes are added at t = 2, 6, 10 and so on, each further ahead: 80, 240, then 400 units.
        // The hits therefore sweep forward although the object itself stays put.
        o->attackStat = addPlainBox(o, int(float(t) * 40 * o->facing), 0, 40, o->level > 15 ? 400 : 250, 3);
        o->poiseDamage = 200;
        o->knockbackXDealt = 5;
        o->knockbackYDealt = 6;
    }
    o->sprite->setRotation(15.0f * float(t));
    growBy(o->sprite, 0.03f);
    // Above level 15 the fade starts after t = 15 instead of 10, which leaves time for the box at
    // t = 14.
    if (t > (o->level > 15 ? 15 : 10) && fadeOut(o, 16, 20)) return gone(o);
    return true;
}

static bool fxCrit1(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    setBurstHits(o);
    if (o->level > 15) o->critChance = 100;
    if (t >= 4 && fadeOut(o, 10, 30)) return gone(o);
    if (t == 1 || t == 4 || t == 7) {
        float sx = o->x + o->scale * float(rndObj(o, 100) - 50);
        float sy = o->y + o->scale * float(rndObj(o, 100) - 50);
        Obj* s = spawnEffect("fxcrit1.png", sx, sy, KIND_MAGICSPARK, rndfObj(o, twoPI));
        s->sprite->setScale(o->scale);
    }
    // The first box waits until t = 4. The life of 19 ends before another could follow 20 frames
    // later.
    if (t % 20 == 4) addPlainBox(o, 0, 0, 80, 80, 19);
    return true;
}

static bool fxCharge2(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    Obj* host = o->linkedObj;
    if (!host) return gone(o);
    if (host->hp <= 0) return gone(o);
    setDepth(o, 40);
    int f = std::min(t / 2, 10);
    o->x = host->x - 20 * host->facing;
    o->y = host->y + 60;
    // The spin is 2 degrees a frame until picture 10 is reached at t = 20, then 20 degrees a
    // frame.
    o->sprite->setRotation(float(f < 10 ? 2 * t : 20 * t));
    setPicture(o, formatText("fxcharge2_%d.png", f));
    return true;
}

// ---- level-up ----

static bool levelUp(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t >= 61) return gone(o);
    setAnchor(o, 0.5f, 0.05f);
    if (player) {
        o->x = player->x;
        o->y = player->y - 5;
    }
    // Each picture holds for eight frames; the last comes at t = 40 and stays until the end.
    setCachedPicture(o, formatText("levelup%d.png", std::min(c.t / 8, 5)));
    return true;
}

static bool levelUpText(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) playSound(formatText("char%dlevel.mp3", myCharID));
    o->sprite->setRotation(0);
    if (player) {
        o->x = player->x;
        o->y = player->y + 180;
    }
    // Text spawned larger than 2 closes in by 0.1 a frame and then holds until t = 151.
    if (o->sprite->getScaleX() > 2) growBy(o->sprite, -0.1f);
    if (c.t >= 151) {
        growBy(o->sprite, -0.05f);
        if (fadeOut(o, 20, 30)) return gone(o);
    }
    return true;
}

// ---- KIND_BULLET ----

static bool bullet(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // A spawner that set a velocity keeps it; otherwise the angle, measured from straight up,
        // gives a speed of 9.
        if (o->vx == 0 && o->vy == 0) {
            o->vx = 9 * std::sin(o->angle);
            o->vy = 9 * std::cos(o->angle);
        }
        o->sprite->setRotation(degrees(o->angle));
    }
    o->x += o->vx;
    o->y += o->vy;
    // Here speed is a spin in degrees per frame, not a travel speed, and it replaces the heading
    // set at t = 1.
    if (o->speed > 0) o->sprite->setRotation(o->speed * float(c.t));
    if (o->isBullet && getMap(int(o->x), int(o->y)) >= 1) {
        spawnEffect("fxsmokeyellow.png", o->x, o->y, KIND_FXCHARGE1, 0);
        return gone(o);
    }
    // aiTimer is an absolute frame number, not a duration; zero means no time limit.
    if (o->aiTimer >= 1 && o->aiTimer < frameCount) return gone(o);
    if (o->x < cameraX - 100 || o->x > cameraX + cameraWidth + 100 || o->y < cameraY || o->y > cameraY + cameraHeight)
        return gone(o);
    return true;
}

// ---- pickups: only the local player of this peer collects them ----

static bool onLadder(float x, float y) { return getMap(int(x), int(y)) == CELL_SOFTFLOOR; }

// A pickup stops where a hero can stand: ground, one-way platforms and stairs, and ladders.
static bool restsAt(float x, float y) { return getPlatform(int(x), int(y)) || onLadder(x, y); }

// Pickups share the hero's floor: the sides of a fight's arena are walls from top to bottom,
// and one dropped out there would fall inside them for ever. Taken in over the side, it goes
// on in its flight there over the floor under it; taken into rock, or under the arena's
// floor with nothing below, it goes onto the nearest floor.
static void keepInArena(Obj* o) {
    float x = intoArena(o->x);
    if (x == o->x) return;
    // A ground height of zero or less is taken as no floor below.
    if (getWall(int(x), int(o->y)) || getGroundHeight(x, o->y) <= 0) {
        placeBody(o, x, o->y);
        return;
    }
    // prevX moves too, because a coin that meets a wall is put back to prevX and would otherwise
    // land outside again.
    o->x = o->prevX = x;
}

// A coin still inside terrain once it falls would sink through everything under it: it is
// set on the terrain's top when that is near, else left to fall out of the world.
static bool liftOntoTerrain(Obj* o) {
    const int reach = 10 * CELL_SIZE;
    // The first cell boundary above the coin: with cells of 30, a y of 95 gives 120. The search
    // goes up from there for at most ten cells.
    int top = (int(o->y) / CELL_SIZE + 1) * CELL_SIZE;
    for (; top <= int(o->y) + reach; top += CELL_SIZE) {
        if (!getWall(int(o->x), top)) {
            o->y = o->prevY = float(top);
            o->vy = 0;
            return true;
        }
    }
    return false;
}

// The order matters: the coin is first brought into the arena, then freed from terrain, then moved
// in x and in y, and only then tested for collection.
static bool coin(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    keepInArena(o);
    if (t == 1) {
        setDepth(o, 32);
        if (player) o->facing = o->x < player->x ? 1.0f : -1.0f;
        o->vx = 5 * o->facing + float(rndObj(o, 5));
        o->vy = float(rndObj(o, 5) + 15);
        // Once the stage is cleared, coins scatter to both sides instead of being thrown towards
        // the player.
        if (stageClearFrame >= 1) {
            o->vx = rndfObj(o, 16) - 8;
            o->vy = float(rndObj(o, 15) + 15);
        }
    }
    // A coin that starts the frame inside a wall ignores collisions, since undoing its moves would
    // hold it there. Lifting it out clears the flag, so the tests below apply again.
    bool inWall = getWall(int(o->x), int(o->y));
    if (inWall && o->vy < 0 && liftOntoTerrain(o)) inWall = false;
    if (!restsAt(o->x, o->y - 20)) {
        // A coin with nothing 20 units below it drifts with 30 percent of the camera's scroll.
        o->x += cameraVelX * 0.3f;
        if (getWall(int(o->x), int(o->y)) && !inWall) {
            o->x = o->prevX;
            o->vx = -o->vx;
        }
    }
    o->x += o->vx;
    if (o->x < cameraX) {
        o->x = cameraX;
        o->vx = std::fabs(0.8f * o->vx);
        // The view's edge carries the coin along the ground, up a slope as a walker goes,
        // never in under the next step of it.
        o->y = snapGround(o->x, o->y);
    }
    if (getWall(int(o->x), int(o->y)) && !inWall) {
        o->x = o->prevX;
        o->vx = -o->vx;
    }
    o->y += o->vy;
    // A ladder stops a coin only on the way down, so a rising coin passes through it.
    bool lands = getPlatform(int(o->x), int(o->y)) || (o->vy < 0 && onLadder(o->x, o->y));
    if (lands && !inWall) {
        o->y -= o->vy;
        // Each landing keeps 30 percent of the fall as a bounce and 60 percent of the slide:
        // falling at 10 gives a hop of 3.
        o->vy *= -0.3f;
        o->vx *= 0.6f;
        if (currentStageID == 10 && player && std::fabs(o->y - player->y) > 300) return gone(o);
    }
    if (o->vy > -18) o->vy -= 1;
    // Only values of 10 and 50 are animated here; other coins keep the picture they have.
    if (o->coins == 10) setCachedPicture(o, formatText("loot_coinbronze_%d.png", (t / 3) % 10));
    if (o->coins == 50) setCachedPicture(o, formatText("loot_coingold_%d.png", (t / 3) % 10));
    if (t >= 16 && player && std::fabs(o->x - player->x) < 100 && std::fabs(o->y - (player->y + 60)) < 110) {
        addCoins(o->coins);
        // Only the sound is limited, not the coins. After one at frame 500 the next can play at
        // 503, so a heap collected together does not stack its sounds.
        if (frameCount > blockSoundCoin) {
            blockSoundCoin = frameCount + 2;
            if (o->coins <= 50) playSound("collect.mp3");
            else playSound(formatText("gem%d.mp3", rndObj(o, 2) + 1));
        }
        return gone(o);
    }
    return true;
}

static void healPlayer(float h, float x, float y) {
    // The caller must have checked player. Hp stops at the maximum, but the floating number shows
    // the full amount.
    player->hp = std::min(player->maxHp, player->hp + h);
    spawnFXHP(x, y, h, "miniwaku2.fnt");
}

static bool food(BehaviourCall& c) {
    Obj* o = c.obj;
    keepInArena(o);
    if (!restsAt(o->x, o->y)) {
        o->y -= 1;
        o->x += 2 * std::sin(float(frameCount) * 0.07f);
    }
    // Nothing can be taken in the first 15 frames. The null test here also covers the uses of
    // player below.
    if (c.t < 16 || !player || std::fabs(o->x - player->x) >= 100 || std::fabs(o->y - (player->y + 70)) >= 130)
        return true;
    if (c.s == KIND_DROPITEM) {
        playSound("pickup1.mp3");
        // The object is used up even when there is no current drop item to add.
        if (currentDropItem) addItem(myCharID, currentDropItem->itemKey);
        saveRecord();
    } else {
        // An apple gives 5 percent of maximum hp plus 5, so 15 for a maximum of 200; the other
        // foods give 25. The bonus below is cut to a whole number: 25 becomes 28.
        int h = c.s == KIND_LOOT_APPLE ? int(player->maxHp * 0.05f + 5) : 25;
        if (myCharID == 5 && myLevel >= 9) h = int(float(h) * 1.15f);
        playSound("food.mp3");
        healPlayer(float(h), o->x, o->y - 10);
    }
    return gone(o);
}

static bool heart(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (!player) return true;
    if (t == 1) {
        o->angle = rndfObj(o, 2) - 1;
        o->speed = 3;
    }
    // Steering happens every third frame and stops at t = 150; a heart that has missed by then
    // flies straight on.
    if (t % 3 == 1 && t < 150) {
        o->heading = std::atan2(player->x - o->x, player->y - o->y);
        o->angle = turnTo(o->angle, o->heading, 0.5f);
    }
    if (std::fabs(player->x - o->x) < 100 && std::fabs(player->y - o->y) < 100) {
        healPlayer(o->level > 13 ? 4.0f : 3.0f, o->x, o->y);
        playSound("food.mp3");
        return gone(o);
    }
    // Speed climbs from 3 to 20 in 17 frames, beginning at t = 21.
    if (t >= 21 && o->speed < 20) o->speed += 1;
    // The camera's velocity is added so that the heart keeps pace with a scrolling view.
    o->x += std::sin(o->angle) * o->speed + cameraVelX;
    o->y += std::cos(o->angle) * o->speed + cameraVelY;
    return true;
}

// Three pickup kinds share one handler, which tells them apart by the state number in c.s.
static const StateEntry entries[] = {
    {KIND_FADE, fade},
    {KIND_FXHIT2, fxHit2},
    {KIND_FXBLOCK, fxBlock},
    {KIND_FXCHARGE1, fxCharge1},
    {KIND_FXWOOD, fxWood},
    {KIND_FXCLEARRING, fxClearRing},
    {KIND_FXRAIN, fxRain},
    {KIND_FXSPLASH, fxSplash},
    {KIND_FXBUBBLE, fxBubble},
    {KIND_FXLIGHTNING2, fxLightning2},
    {KIND_FXHURT, fxHurt},
    {KIND_CRITNUMBER, critNumber},
    {KIND_COMBOTEXT, comboText},
    {KIND_FXSPARKLE, fxSparkle},
    {KIND_FXSKULL, fxSkull},
    {KIND_FXCRIT, fxCrit},
    {KIND_FXCRIT2, fxCrit2},
    {KIND_FXCRIT1, fxCrit1},
    {KIND_FXCHARGE2, fxCharge2},
    {KIND_LEVELUP, levelUp},
    {KIND_LEVELUPTXT, levelUpText},
    {KIND_BULLET, bullet},
    {KIND_LOOT_COIN, coin},
    {KIND_LOOT_SMALLCHICKEN, food},
    {KIND_LOOT_APPLE, food},
    {KIND_DROPITEM, food},
    {KIND_LOOT_HEART, heart},
};

const BehaviourFamily effectPickupStates = {"effects and pickups", entries, sizeof entries / sizeof entries[0]};
