// Lord Abraxuss: a rooted boss that never walks or turns. Hidden it cannot be hurt and
// sends babies flying at the players; visible it trembles, spits one white bomb and
// stays open for a while. The first three spits circle figure eights around points
// that travel with the camera for good, later ones fade. It withers a little every
// 30 steps in its brain.
#include "behaviours/behaviour_kit.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/stats.h"
#include <algorithm>
#include <cmath>

namespace {

enum {
    STATE_REAPPEAR = 1733,
    KIND_BOSSABRAXUSS = 1785,
    STATE_BABY = 1786,
    STATE_ABRAXUSS_HURT = 1787,
    STATE_ABRAXUSS_DEATH = 1788,
    STATE_SPIT_FIRST = 1791,
    STATE_SPIT_SECOND = 1792,
    STATE_SPIT_THIRD = 1793,
    STATE_SPIT_FADING = 1794,
    STATE_BABY_DEATH = 1795,
    KIND_BOSSABRAXUSSBABY = 1786,
};

enum { PHASE_HIDDEN = 0, PHASE_VISIBLE = 1 };

int wu() { return int(aiWarningRatio * 60); }

void showBody(Obj* o, bool shown) {
    if (o->sprite) o->sprite->setVisible(shown);
}

void wither(Obj* o, int t) {
    if (t < 181 || t % 30 != 1) return;
    float loss = aiHPRatio * 2.5f + 1;
    if (o->hp > 10) o->hp -= loss;
    updateBossBar();
    spawnFXHP(o->x, o->y, loss, "miniwaku0.fnt");
}

void sendBaby(Obj* o) {
    // A quiet spell in the first 360 frames of every 1200.
    o->spawnFrame = frameCount + (frameCount % 1200 < 360 ? 360 : 70);
    int bx = int(float(rndObj(o, int(cameraWidth))) + cameraX);
    int by = int(rndfObj(o, 1) * cameraHeight + cameraY);
    Obj* b = doSpawnEnemy("bossabraxussbaby0.png", "bossabraxussbaby", KIND_BOSSABRAXUSSBABY, bx, by, o->scale, 0,
                          getNextID(), o->side);
    b->partID[0] = o->id;
    setEnemy(b);
    if (!b->sprite) return;
    setMainZ(b->sprite, 20);
    b->damage = o->baseDamage;
    b->baseDamage = b->damage;
}

void spit(Obj* o) {
    int k = std::min(o->aiStep2, 3);
    Obj* m = spawnObj("fxwhitebomb0.png", int(o->x - o->scale * o->facing * 80), int(o->y), STATE_SPIT_FIRST + k, 0,
                      getNextID());
    m->facing = -o->facing;
    m->speed = 22;
    m->hitInvuln = 120;
    m->poiseDamage = 0;
    setAnchor(m, 0.45f, 0.55f);
    m->angle = o->facing * -halfPI; // level, away from the face
    m->side = o->side;
    m->damage = o->baseDamage;
    m->baseDamage = m->damage;
    o->aiStep2 += 1;
}

bool hidden(Obj* o) {
    o->invulnUntil = frameCount + wu() + 20;
    if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 300;
    showBody(o, false);
    if (o->nextActionFrame < frameCount) {
        setObjStateOverwrite(o, STATE_REAPPEAR);
        return false;
    }
    if (o->spawnFrame < frameCount) sendBaby(o);
    return true;
}

// The frame-keyed events fall on frameCount, so those inside a hurt are skipped; the
// return to hiding is a "greater than" test and never missed.
void visible(Obj* o) {
    int n = o->nextActionFrame, w = wu(), f = frameCount;
    showBody(o, true);
    if (n + 5 < f && f < n + w) showPrefixed(o, "%d.png", f % 4 < 2 ? 1 : 2); // it trembles
    if (f == n + w) {
        showPrefixed(o, "3.png");
        o->invulnUntil = 0;
        playSound("bossabraxussspit.mp3");
        spit(o);
    }
    if (f == n + w + 40) showPrefixed(o, "4.png");
    if (f == n + w + 400) {
        o->invulnUntil = f + 60;
        showPrefixed(o, "0.png");
    }
    if (f > n + w + 410) {
        o->aiStep = PHASE_HIDDEN;
        o->nextActionFrame = f + 300;
    }
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    wither(o, c.t);
    if (o->aiStep == PHASE_HIDDEN) return hidden(o);
    visible(o);
    return true;
}

bool reappear(BehaviourCall& c) {
    Obj* o = c.obj;
    o->aiStep = PHASE_VISIBLE;
    o->nextActionFrame = frameCount;
    setObjState(o, KIND_BOSSABRAXUSS); // every peer makes this change from the replicated 1733
    return false;
}

bool wobble(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        showPrefixed(o, "hurt%d.png", rndObj(o, 2));
        o->vx = 20; // the wobble's amplitude
        // Both draws are local: the shared cursor moves alike whether the sound plays or not.
        if (c.s == STATE_ABRAXUSS_HURT && rnd(100) < 30) playPrefixed(o, "hurt%d.mp3", rnd(2));
    }
    setRotation(o, std::sin(float(c.t)) * o->vx);
    o->vx *= 0.95f;
    if (c.s == STATE_ABRAXUSS_DEATH) {
        setObjStateSend(o, OBJSTATE_EXPLODE_DEATH);
        return false;
    }
    if (c.t >= 16) {
        showPrefixed(o, "4.png");
        setRotation(o, 0);
        return backToIdle(o);
    }
    return true;
}

// ---- babies ----

bool baby(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (c.t == 1) {
        o->angle = std::atan2(cameraX + cameraWidth / 2 - o->x, cameraY + cameraHeight / 2 - o->y);
        if (tg) o->angle = std::atan2(tg->x - o->x, tg->y - o->y) + rndfObj(o, 1.2f) - 0.6f;
        o->speed = float(rndObj(o, 6) + 8);
        setRotation(o, degrees(o->angle));
    }
    if (frameCount % 60 == 0) {
        int h = int(o->scale * 23);
        addAttackUntil(o, 0, 0, h, h, frameCount + 59);
        o->poiseDamage = 0;
        o->hitInvuln = 120;
    }
    // Straight on until it leaves the stage area and is despawned.
    o->x += std::sin(o->angle) * o->speed;
    o->y += std::cos(o->angle) * o->speed;
    showPrefixed(o, "%d.png", (c.t / 3) % 4);
    return true;
}

bool babyDeath(BehaviourCall& c) {
    setObjStateSend(c.obj, OBJSTATE_EXPLODE_SHORT);
    return false;
}

// ---- spits ----

struct Loop {
    float cx, cy; // centre from cameraX and the spit's spawnY
    float radius, turn, facing, entry, exit;
};

struct Figure {
    Loop a, b;
};

const float PI_F = float(M_PI);

const Figure kFigures[3] = {
    {{400, -250, 250, -0.04f, -1, 0, PI_F / 4}, {720, 70, 200, 0.06f, 1, 5 * PI_F / 4, 5 * PI_F / 4}},
    {{470, 200, 200, 0.04f, 1, PI_F, 3 * PI_F / 4}, {790, -120, 250, -0.03f, -1, 7 * PI_F / 4, 7 * PI_F / 4}},
    {{1150, 250, 250, 0.03f, 1, PI_F, PI_F}, {1150, -200, 250, -0.04f, -1, 0, 0}},
};

void spitBox(Obj* o) {
    int h = int(o->scale * 30);
    addAttackUntil(o, 0, 0, h, h, frameCount + 59);
}

void flyStraight(Obj* o) {
    o->x += std::sin(o->angle) * o->speed;
    o->y += std::cos(o->angle) * o->speed;
}

// One step round the loop; true when it has come round to the exit.
bool circle(Obj* o, const Loop& l) {
    o->facing = l.facing;
    o->angle += l.turn;
    if (o->angle < 0) o->angle += twoPI;
    if (o->angle >= twoPI) o->angle -= twoPI;
    o->x = cameraX + l.cx + std::sin(o->angle) * l.radius;
    o->y = float(o->spawnY) + l.cy + std::cos(o->angle) * l.radius;
    return std::fabs(o->angle - l.exit) < 0.1f && frameCount > o->nextActionFrame + 10;
}

void nextSegment(Obj* o, int segment, float angle) {
    o->aiStep = segment;
    o->nextActionFrame = frameCount;
    o->angle = angle;
}

bool circlingSpit(BehaviourCall& c) {
    Obj* o = c.obj;
    const Figure& fig = kFigures[c.s - STATE_SPIT_FIRST];
    bool boxStep = c.s == STATE_SPIT_FIRST ? c.t % 60 == 1 : frameCount % 60 == 0;
    if (boxStep) spitBox(o);
    if (o->aiStep == 0) {
        flyStraight(o);
        // A launch that cannot reach its loop (it set off beyond it, or met rock or the
        // arena's side) joins the loop all the same, after 600 steps at the latest.
        bool lost = c.t >= 600 || getWall(int(o->x), int(o->y)) || isOutsideArena(int(o->x));
        if (lost || std::fabs(o->x - (cameraX + fig.a.cx)) < o->speed) nextSegment(o, 1, fig.a.entry);
    } else if (o->aiStep == 1) {
        if (circle(o, fig.a)) nextSegment(o, 2, fig.b.entry);
    } else if (circle(o, fig.b)) {
        nextSegment(o, 1, fig.a.exit);
    }
    setRotation(o, float(c.t) * o->facing * 20);
    return true;
}

bool fadingSpit(BehaviourCall& c) {
    Obj* o = c.obj;
    if (frameCount % 60 == 0) spitBox(o);
    flyStraight(o);
    setRotation(o, float(c.t) * o->facing * 20);
    if (c.t >= 41 && fadeOut(o, 20, 20)) {
        removeObj(o);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSABRAXUSS, brain},      {STATE_REAPPEAR, reappear},        {STATE_ABRAXUSS_HURT, wobble},
    {STATE_ABRAXUSS_DEATH, wobble},  {STATE_BABY, baby},                {STATE_BABY_DEATH, babyDeath},
    {STATE_SPIT_FIRST, circlingSpit}, {STATE_SPIT_SECOND, circlingSpit}, {STATE_SPIT_THIRD, circlingSpit},
    {STATE_SPIT_FADING, fadingSpit},
};

} // namespace

const BehaviourFamily abraxussStates = {"Lord Abraxuss", entries, sizeof entries / sizeof entries[0]};
