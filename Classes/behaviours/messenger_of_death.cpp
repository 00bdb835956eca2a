// The messenger of death: a boss that drops from the sky, walks in bursts, kicks,
// sweeps the ground and throws sonic booms, and at every slice of hit points lost
// splits into a fan of eleven crawling clones.
#include "behaviours/behaviour_kit.h"
#include "behaviours/hazard_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "coop/coop.h"
#include "core/combat.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include <algorithm>
#include <cmath>

namespace {

enum {
    KIND_BOSSMESSENGER = 1584,
    KIND_CASTCLONE = 1580,
    STATE_CLONE_FLUNG = 1582,
    STATE_SONIC = 1587,
    STATE_SPLIT = 1588,
    STATE_FLIPKICK = 1599,
    STATE_DEATH = 1586,
    STATE_INTRO = 1591,
    KIND_SONICBOOM = 1598,
    CLONES = 11,
};

bool within(float d, float range) { return std::fabs(d) < range; }

// The step at which a sonic series ends, drawn when the series begins.
void drawSeriesEnd(Obj* o) { o->aiTimer = 28 + rndObj(o, 40); }

// ---- brain ----

// Every 30 steps a burst: toward its facing, or back off when close, and always back
// into view.
void chooseBurst(Obj* o, float dx) {
    o->vx = o->facing * o->walkSpeed;
    if (within(dx, 500) && rndObj(o, 100) < 50) o->vx = -o->vx;
    if (o->x < cameraX) o->vx = o->walkSpeed;
    if (o->x > cameraX + cameraWidth) o->vx = -o->walkSpeed;
}

// Gravity, and no step onto a ledge or into a drop of 90 or more. The ground within
// reach before the fall holds it too: arriving at full falling speed with its feet
// among the cells of a stair, the step's fall alone would take it past the stair's top
// and then on through the floor under it.
void keepToGround(Obj* o) {
    float g = float(getGroundHeight(o->x, o->y + 100));
    if (o->vy > -18) o->vy -= 1;
    if (std::fabs(g - o->y) >= 90) o->x = o->prevX;
    g = float(getGroundHeight(o->x, o->y + 100));
    bool stood = std::fabs(g - o->y) < 90;
    o->y += o->vy;
    if (stood || std::fabs(g - o->y) < 90) {
        o->y = g;
        o->vy = -2;
    }
}

// A missile close by: kick it, leap it or boom it; a missile further off: roll or
// vault. True when the boss took a new state.
bool dodgeMissile(Obj* o, const Obj* f) {
    if (within(f->x - o->x, 300) && within(f->y - o->y, 150) && rndObj(o, 100) < 60) {
        if (rndObj(o, 100) < 10) {
            setObjStateOwnerSend(o, STATE_FLIPKICK);
        } else if (rndObj(o, 100) < 40) {
            setObjStateOwnerSend(o, OBJSTATE_HIGHJUMPATTACK);
        } else {
            setObjStateOwnerSend(o, STATE_SONIC);
            if (o->state == STATE_SONIC) {
                // Straight to the release; the end timer is set as the series' own
                // set-up sets it, so the boom at t 28 always comes.
                o->stateFrame -= 21;
                drawSeriesEnd(o);
            }
        }
        return true;
    }
    if (within(f->x - o->x, 700) && within(f->y - (o->y + 150), 150)) {
        if (rndObj(o, 100) < 25) {
            setObjStateOwnerSend(o, OBJSTATE_FLIP);
            return true;
        }
        if (rndObj(o, 100) < 25) {
            setObjStateOwnerSend(o, OBJSTATE_VAULT);
            return true;
        }
    }
    return false;
}

// Each rule that passes enters its state; a later passing rule overrides an earlier.
void attackRules(Obj* o, const Obj* tg, int t) {
    int ti = o->thinkInterval;
    float dx = tg->x - o->x, dy = tg->y - o->y;
    if (isThinkStep(o, t)) {
        if (within(dx, 320) && within(tg->y - (o->y + 150), 170) && rndObj(o, 100) < 18)
            setObjStateOwnerSend(o, STATE_FLIPKICK);
        if (within(dx, 280) && within(dy, 50) && rndObj(o, 100) < 18)
            setObjStateOwnerSend(o, OBJSTATE_GENERICATTACK2);
    }
    if (ti <= 0 || t % (3 * ti) != 0) return;
    bool inRange = within(dx, 800) && within(dy, 400);
    if (inRange && rndObj(o, 100) < 20) setObjStateOwnerSend(o, OBJSTATE_FLIP);
    if (inRange && rndObj(o, 100) < 20) setObjStateOwnerSend(o, OBJSTATE_VAULT);
    if (inRange && rndObj(o, 100) < 16) setObjStateOwnerSend(o, OBJSTATE_HIGHJUMPATTACK);
    if (within(dx, 700) && rndObj(o, 100) < 40 && o->x > cameraX) setObjStateOwnerSend(o, STATE_SONIC);
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    showWalkFrame(o);
    if (!tg || tg->hp <= 0) return true;
    float dx = tg->x - o->x;
    if (c.t % 30 == 1) {
        if (o->hp < float(o->aiStep)) {
            setObjStateOwnerSend(o, STATE_SPLIT);
            return false;
        }
        chooseBurst(o, dx);
    }
    if (c.t % 30 < 20) o->x += o->vx;
    keepToGround(o);
    if (isThinkStep(o, c.t))
        if (Obj* f = getClosestFireBall(o))
            if (dodgeMissile(o, f)) return false;
    faceToward(o, tg);
    mirrorFacing(o);
    attackRules(o, tg, c.t);
    return true;
}

// ---- intro: it falls from above the screen and lands with a shake ----

bool intro(BehaviourCall& c) {
    Obj* o = c.obj;
    int a = isBossVBoss ? 180 : 120, b = isBossVBoss ? 30 : 100;
    o->invulnUntil = frameCount + 2;
    if (c.t == 1) {
        setAnchor(o, 0.2f, 0.05f);
        if (o->sprite) o->sprite->setVisible(true);
        if (!isBossVBoss) o->facing = -1;
        mirrorFacing(o);
        o->y = cameraY + cameraHeight + 50;
        showPicture(o, "bossmessengerintro0.png");
    }
    if (c.t == a) playSound("bossmessengerintro.mp3");
    if (c.t > a && o->aiStep == 0) {
        float g = float(getGroundHeight(o->x, o->y + 200));
        o->y -= 200;
        if (o->y <= g) {
            o->y = g;
            o->aiStep = 1;
            screenShakeY = 20;
            showPicture(o, "bossmessengerintro1.png");
        }
    }
    if (c.t == a + b) showPicture(o, "bossmessengerintro2.png");
    if (c.t == a + b + 10) showPicture(o, "bossmessengerintro3.png");
    if (c.t >= a + b + 30 && frameCount > stopBetFrame) {
        setObjStateSend(o, STATE_SPLIT);
        return false;
    }
    return true;
}

// ---- split cast ----

// The fan of clones. Their ids come from the boss's id and its shared random cursor,
// so every peer makes the same eleven.
void castClones(Obj* o) {
    int k = o->rndCursor;
    for (int i = 0; i < CLONES; ++i) {
        std::string id = formatText("%sclone%d_%d", o->id.c_str(), k + i, k + i);
        int cx = int(o->x + o->facing * float(i - 5) * 10);
        removeById(id);
        Obj* cl = doSpawnEnemy("bossmessengercastclone.png", "bossmessenger", KIND_CASTCLONE, cx, int(o->y), o->scale,
                               0, id, o->side);
        if (!cl || !cl->sprite) continue;
        setEnemy(cl);
        if (!cl->sprite) continue;
        cl->x = float(cx);
        cl->y = o->y;
        if (i < 5 && !isMultiPlayer) setDepth(cl, 19);
        cl->facing = o->facing;
        mirrorFacing(cl);
        cl->silentDeath = true;
        cl->vx = o->facing * 0.3f * float(i - 5);
        cl->state = STATE_CLONE_FLUNG; // its clock runs from its spawn
        cl->damage = cl->baseDamage = o->baseDamage;
        cl->invulnUntil = frameCount + 2;
    }
}

bool splitCast(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 2;
    if (c.t == 1) {
        playSound("bossmessengersplit.mp3");
        o->x = std::min(std::max(o->x, cameraX + 100), cameraX + cameraWidth - 100);
        o->y = float(getGroundHeight(o->x, o->y + 200));
        int u = isBossVBoss ? 80 : int(bossHPRatio * 50 + 50);
        o->aiStep = int(o->hp - float(u));
        setAnchor(o, 0.5f, 0.05f);
        showPicture(o, "bossmessengercast.png");
    }
    if (c.t == 30) castClones(o);
    if (c.t == 150) showPicture(o, "bossmessengercrawl0.png");
    if (c.t == 250) return backToIdle(o);
    return true;
}

// ---- sonic series: a crouch, a sweep along the ground, then the boom ----

void launchSonicBoom(Obj* o) {
    Obj* b = spawnObj("fxsonicboom0.png", int(o->x + o->facing * 100), int(o->y + o->scale * 42), KIND_SONICBOOM,
                      o->facing * halfPI, getNextID());
    b->speed = aiBulletSpeed + 15;
    b->damage = o->baseDamage;
    b->side = o->side;
    if (b->sprite) b->sprite->setScale(2);
    b->facing = o->facing;
    showPrefixed(o, "sonic4.png");
}

bool sonicSeries(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        o->guarding = true;
        setAnchor(o, 0.5f, 0.05f);
        drawSeriesEnd(o);
    }
    if (t >= 1 && t <= 9) showPrefixed(o, "crawl0.png");
    if (t >= 11 && t <= 19) {
        setAnchor(o, 0.3f, 0.2f);
        if (t % 4 == 1) {
            playSound("swoosh1.mp3");
            showPrefixed(o, "lowattack0.png");
        }
        if (t % 4 == 3) {
            showPrefixed(o, "lowattack1.png");
            addPlainBox(o, int(o->facing * 130), 60, 140, 1, 1);
        }
    }
    if (t < 20 && getClosestFireBall(o)) {
        // A missile cuts the sweep short: the boom at once.
        o->stateFrame = frameCount - 20;
        t = 20;
    }
    if (t == 19 && rndObj(o, 100) < 30) {
        setObjStateSend(o, STATE_SONIC);
        return false;
    }
    if (t == 20) {
        playSound("bossmessengersonicboom.mp3");
        o->guarding = false;
        setAnchor(o, 0.3f, 0.2f);
        showPrefixed(o, "sonic0.png");
    }
    if (t == 22 || t == 24 || t == 26) showPrefixed(o, "sonic%d.png", (t - 20) / 2);
    if (t == 28) launchSonicBoom(o);
    if (t == 35) {
        setAnchor(o, 0.5f, 0.05f);
        showPrefixed(o, "crawl0.png");
    }
    if (t >= o->aiTimer) {
        setObjStateSend(o, rndObj(o, 100) < 66 ? STATE_SONIC : o->idleState);
        return false;
    }
    return true;
}

bool sonicBoom(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->isMissile = true;
        o->hitFreeze = 9;
        o->tileDamage = 1;
        o->scale = 1;
        if (o->sprite) o->sprite->setScaleX(o->sprite->getScaleY() / 2);
        o->facing = o->angle >= 0 ? 1 : -1;
        if (o->speed == 0) o->speed = 15;
        o->vx = std::sin(o->angle) * o->speed;
        o->vy = std::cos(o->angle) * o->speed;
        showAngle(o, o->angle);
        addScaledBox(o, 0, 0, 20, 40, -1);
        addProne(o, 0, int(o->scale * 50), int(o->scale * 50), int(o->scale * 80));
        setDepth(o, 40);
    }
    o->x += o->vx;
    o->y += o->vy;
    setCachedPicture(o, formatText("fxsonicboom%d.png", c.t % 8));
    if (outsideCamera(o, 100, 0, 0)) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- flip kick ----

bool flipKick(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        playSound("bossmessengerkick.mp3");
        showPrefixed(o, "flipkick0.png");
        o->vx = o->facing * 20;
        o->vy = 10;
        o->invulnUntil = frameCount + 7;
        o->damage = o->baseDamage * 0.9f;
    }
    if (t == 3 || t == 6) showPrefixed(o, "flipkick%d.png", t / 3);
    if (t == 9) {
        showPrefixed(o, "flipkick3.png");
        addScaledBox(o, 80, 70, 60, 60, 3);
    }
    if (t == 12) {
        showPrefixed(o, "flipkick4.png");
        addScaledBox(o, 70, 70, 70, 60, 3);
    }
    if (t == 20 || t == 25) showPrefixed(o, "flipkick%d.png", t == 20 ? 5 : 6);
    o->x += o->vx;
    float g = float(getGroundHeight(o->x, o->y + 100));
    if (g > o->y + 50) o->x = o->prevX;
    o->y += o->vy;
    g = float(getGroundHeight(o->x, o->y + 100));
    bool ends = false;
    if (o->y < g && g < o->y + 90) {
        o->y = g;
        ends = t >= 31;
    }
    if (o->vy > -18) o->vy -= 0.8f;
    o->vx *= 0.94f;
    if (ends) setObjStateSend(o, o->idleState);
    return true;
}

// ---- death: it never ends; its coins come out one every 3 steps ----

bool death(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound("bossmessengerdeath.mp3");
        o->y = float(getGroundHeight(o->x, o->y + 100));
        showPrefixed(o, "die0.png");
    }
    if (c.t == 60 || c.t == 70 || c.t == 80) showPrefixed(o, "die%d.png", (c.t - 50) / 10);
    if (c.t >= 61 && c.t % 3 == 0) spawnCoinObj(o, float(int(o->x)), float(int(o->y)));
    return true;
}

// ---- clones ----

bool cloneFlung(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 2;
    if (o->sprite) o->sprite->setOpacity(180);
    o->x += o->vx;
    if (c.t < 121) return true;
    o->y = float(getGroundHeight(o->x, o->y + 200));
    // Out of a wall it was flung into, before it leaps.
    for (int i = 0; i < 20; ++i)
        if (getWall(int(o->x), int(o->y + 50))) o->x -= o->vx * 10;
    o->scale = 2;
    if (o->sprite) o->sprite->setOpacity(255);
    setObjStateSend(o, OBJSTATE_VAULT);
    o->facing = o->vx > 0 ? 1 : -1;
    if (o->sprite) {
        o->sprite->setScaleX(o->facing * o->scale);
        o->sprite->setScaleY(o->scale);
    }
    o->vx = o->vx * 5 + o->facing * 19;
    o->vy = 14;
    addPlainBox(o, 0, 100, 50, 50, -1); // goes when it reaches its idle state
    return false;
}

bool cloneBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        if (o->sprite) o->sprite->setOpacity(255);
        o->aiTimer = frameCount + 20 + rndObj(o, 90);
        showPrefixed(o, "crawl0.png");
    }
    if (frameCount <= o->aiTimer) return true;
    o->x += o->facing * o->walkSpeed;
    float g = float(getGroundHeight(o->x, o->y + 100));
    if (std::fabs(g - o->y) >= 100) {
        o->x = o->prevX;
        o->facing = -o->facing;
        mirrorFacing(o);
    } else {
        o->y = g;
    }
    Obj* tg = c.target;
    if (tg && isThinkStep(o, c.t) && within(tg->x - o->x, 180) && within(tg->y - o->y, 100) && rndObj(o, 100) < 20) {
        setObjStateOwnerSend(o, OBJSTATE_GENERICATTACK2);
        return false;
    }
    showWalkFrame(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSMESSENGER, brain}, {STATE_INTRO, intro},     {STATE_SPLIT, splitCast},
    {STATE_SONIC, sonicSeries},  {KIND_SONICBOOM, sonicBoom}, {STATE_FLIPKICK, flipKick},
    {STATE_DEATH, death},        {STATE_CLONE_FLUNG, cloneFlung}, {KIND_CASTCLONE, cloneBrain},
};

} // namespace

const BehaviourFamily messengerOfDeathStates = {"messenger of death", entries, sizeof entries / sizeof entries[0]};
