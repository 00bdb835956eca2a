// Lord Straxarr: a sorcerer boss that swings its staff up close and casts from afar:
// bouncing magic balls, two drifting sky-bolt pillars, and two rains in which it leaps
// and calls down a hail of orbs (the great one after a super-move pause). It answers
// missiles by jumping or with a magic ball. Pet 3's fire rain drops the same orbs.
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/behaviours.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/stats.h"
#include <algorithm>
#include <cmath>

namespace {

enum {
    KIND_BOSSSTRAXARR = 2080,
    STATE_STAFF = 2081,
    STATE_MAGICBALL = 2082,
    KIND_MAGICBALL = 2083,
    STATE_HIGHJUMP = 2084,
    STATE_RAIN = 2085,
    KIND_RAINCOLUMN = 2086,
    KIND_FALLINGORB = 2087,
    STATE_SKYBOLT = 2088,
    KIND_PILLAR = 2089,
    STATE_GREATRAIN = 2090,
    STATE_STRAIGHTJUMP = 2115,
};

bool choose(Obj* o, int state) {
    setObjStateOwnerSend(o, state);
    return false;
}

// An object of the boss's side and its clone of replication, with a share of its damage.
Obj* castSpell(const Obj* o, const std::string& image, int x, int y, int kind, float angle, float factor) {
    Obj* s = spawnObj(image, x, y, kind, angle, getNextID());
    s->facing = o->facing;
    s->side = o->side;
    s->isAlly = o->isAlly;
    s->replicated = o->replicated;
    s->baseDamage = s->damage = o->baseDamage * factor;
    return s;
}

void sizeSpell(Obj* s, float ax, float ay, float scale) {
    setAnchor(s, ax, ay);
    s->scale = scale;
    s->sprite->setScale(scale);
}

// ---- 2080: brain ----

// The missile answers; 0 when none.
int answerMissile(Obj* o, const Obj* m) {
    float mx = std::fabs(m->x - o->x), my = std::fabs(m->y - o->y);
    if (mx < 500 && my < 150 && rndObj(o, 100) < 15) return OBJSTATE_JUMP;
    if (mx > 350 && my < 150 && rndObj(o, 100) < 50) return STATE_MAGICBALL; // it shoots back
    if (mx < 350 && my < 150 && rndObj(o, 100) < 50) return STATE_STRAIGHTJUMP;
    return 0;
}

bool wallNear(const Obj* o) {
    for (float d : {30.0f, 70.0f, 110.0f})
        if (getWall(int(o->x - o->facing * d), int(o->y + 30))) return true;
    return false;
}

// The big spells first (720 steps apart), then the table; 0 when nothing was chosen.
int decide(Obj* o, int t, const Obj* tg) {
    faceToward(o, tg);
    mirrorFacing(o);
    if (t % 20 == 1) o->destX = tg->x - o->facing * float(rndObj(o, 400) + 300);
    float dx = std::fabs(tg->x - o->x);
    if (o->nextActionFrame < frameCount && rndObj(o, 100) < 30) {
        o->nextActionFrame = frameCount + 720;
        return dx < 400 && rndObj(o, 100) < 6 ? STATE_GREATRAIN : STATE_SKYBOLT;
    }
    if (dx < 350 && std::fabs(o->y + 200 - tg->y) < 150 && rndObj(o, 100) < 26)
        return rndObj(o, 100) < 60 ? STATE_STAFF : STATE_RAIN;
    if (dx < 250 && rndObj(o, 100) < 17) return STATE_RAIN;
    if (dx < 400 && rndObj(o, 100) < 3) return STATE_GREATRAIN;
    bool nearWall = wallNear(o);
    if (dx < 500 && !nearWall && rndObj(o, 100) < 6) {
        o->facing = -o->facing; // it jumps away
        return OBJSTATE_JUMP;
    }
    if (dx < 500 && nearWall && rndObj(o, 100) < 6) return STATE_HIGHJUMP; // out of the corner
    if (dx > 300 && rndObj(o, 100) < 19) return STATE_MAGICBALL;
    if (dx > 400 && rndObj(o, 100) < 3) return STATE_SKYBOLT;
    if (dx < 500 && rndObj(o, 100) < 11) return STATE_STAFF;
    if (dx < 900 && rndObj(o, 100) < 7) return OBJSTATE_JUMP;
    return 0;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    Obj* m = getClosestFireBall(o);
    bool thinks = isThinkStep(o, c.t);
    if (thinks && m)
        if (int s = answerMissile(o, m)) return choose(o, s);
    if (thinks && tg && std::fabs(tg->y - o->y) < 400)
        if (int s = decide(o, c.t, tg)) return choose(o, s);
    walkBackFromWalls(o);
    showPrefixed(o, "walk%d.png", int(o->x / 10 + 2000) % 6);
    return true;
}

// ---- 2081: staff swing ----

bool staff(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 10);
    float s = o->scale;
    showPrefixed(o, "staff%d.png", std::clamp((c.t - w) / 3, 0, 7));
    setAnchor(o, 0.3f, 0.25f);
    if (c.t == w + 6 || c.t == w + 21)
        addAttackUntil(o, int(110 * s * o->facing), int(50 * s), int(110 * s), int(50 * s), frameCount + 2);
    if (c.t >= 31) return backToIdle(o);
    return true;
}

// ---- 2082: magic ball cast, 2083: the bouncing ball ----

bool castBall(BehaviourCall& c) {
    Obj* o = c.obj;
    float sf = o->scale * o->facing;
    setAnchor(o, 0.3f, 0.25f);
    showPrefixed(o, "magic%d.png", std::min(c.t / 3, 2));
    if (c.t == 1) playSound("bossstraxarball.mp3");
    if (c.t == 6) {
        Obj* b = castSpell(o, "fxstraxarrball0.png", int(o->x + 90 * sf), int(o->y + 90 * o->scale), KIND_MAGICBALL,
                           2 * o->facing, 0.6f);
        sizeSpell(b, 0.5f, 0.5f, 1.5f);
        b->isMissile = true;
    }
    if (c.t >= 31) return backToIdle(o);
    return true;
}

bool magicBall(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        armBouncingShot(o, 13);
        // The angle gives only the side: it starts at 45 degrees downward.
        o->vx = o->facing * o->speed;
        o->vy = -o->speed;
        setRotation(o, degrees(o->angle));
        addAttack(o, 0, 0, int(20 * s), int(20 * s));
        o->proneIndex = addProne(o, 0, int(30 * s), int(40 * s), int(50 * s));
    }
    o->x += o->vx;
    bounceOffViewSides(o);
    o->y += o->vy;
    if (o->vy > -18) o->vy -= 0.8f;
    if (getWall(int(o->x), int(o->y))) {
        o->y = o->prevY;
        o->vy = o->vy <= 0 ? 16 : -o->vy; // off the floor, or off a ceiling
    }
    bounceUnderViewTop(o);
    o->angle = std::atan2(o->vx, o->vy);
    setRotation(o, degrees(o->angle));
    showPicture(o, formatText("fxstraxarrball%d.png", c.t % 4));
    if (c.t >= 131) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 2088: sky bolt, 2089: its pillars ----

bool skyBolt(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound("bossstraxarrskybolt.mp3");
        o->invulnUntil = frameCount + 11;
        showPicture(o, "bossstraxarrspell0.png");
    }
    if (c.t == 5) showPicture(o, "bossstraxarrspell1.png");
    if (c.t == 10) {
        showPicture(o, "bossstraxarrspell2.png");
        int d = int(o->facing);
        if (rndObj(o, 100) < 30) d = -d;
        for (int k : {-1, 1}) {
            int x = int(cameraX + cameraMidX + float((rndObj(o, 200) + 240) * k));
            Obj* p = castSpell(o, "fxstraxarrbeam.png", x, int(o->y), KIND_PILLAR, 2 * o->facing, 0.6f);
            sizeSpell(p, 0.5f, 0.1f, 1.5f);
            p->sprite->setScaleY(4);
            p->facing = float(d); // both drift the same way
        }
    }
    if (c.t == 30 && rndObj(o, 100) < 75) {
        setObjStateSend(o, OBJSTATE_JUMP);
        return false;
    }
    if (c.t >= 80) return backToIdle(o);
    return true;
}

// Spell pictures fade in over their first 20 steps.
void fadeIn(Obj* o, int t) {
    if (t < 21) o->sprite->setOpacity(uint8_t(10 * t + 50));
}

bool pillar(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 20);
    int life = isBossVBoss ? 90 : 180;
    o->x += o->facing * 2;
    fadeIn(o, c.t);
    if (c.t > w && c.t % 30 == 1) {
        float s = o->scale;
        addAttackUntil(o, 0, int(260 * s), int(30 * s), int(260 * s), frameCount + 29);
        showPicture(o, formatText("char1magic4_%d.png", c.t % 4));
    }
    o->y = float(getGroundHeight(o->x, o->y + 100)); // it follows the ground
    if (c.t > life) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 2085: rain, 2090: great rain, 2086: the column, 2087: the orbs ----

struct Rain {
    float rise, pull;    // vy at the start, taken off each step
    bool everyStep;      // an orb on every step below 60, else on odd ones
    int spread, back;    // orb x: f x (rndObj(spread) - back) from the boss
    float share;         // of the boss's base damage per orb
    int lastStep;        // idle from this step, once landed
};
const Rain rain = {18, 1.2f, false, 370, 70, 0.3f, 91};
const Rain greatRain = {15, 3, true, 650, 200, 0.4f, 81};

void startRain(Obj* o, const Rain& r) {
    o->vy = r.rise;
    o->vx = 0;
    o->aiStep = 0;
    Obj* col = castSpell(o, "fxstraxarrbeam2.png", int(o->x), int(cameraY + cameraHeight), KIND_RAINCOLUMN,
                         2 * o->facing, 1);
    sizeSpell(col, 0.5f, 1, 2);
}

void dropOrb(Obj* o, const Rain& r) {
    float share = &r == &greatRain && isBossVBoss ? 0.2f : r.share;
    int x = int(o->x + o->facing * float(rndObj(o, r.spread) - r.back));
    Obj* orb = castSpell(o, "fxstraxarrball0.png", x, int(cameraY + cameraHeight), KIND_FALLINGORB, 0, share);
    sizeSpell(orb, 0.5f, 0.5f, 1);
    orb->sprite->setScaleX(0.6f);
}

// The leap, the landing, the orbs and the end. A leap that never finds ground under it
// ends at the world's bottom, at a wall or the arena's side, or after 600 steps.
bool rainStep(Obj* o, int t, const Rain& r) {
    doMove(o);
    if (o->vy > -18) o->vy -= r.pull;
    if (o->vy < 0) o->y = snapGround(o->x, o->y);
    if (getPlatformFeet(int(o->x), int(o->y)) && o->aiStep == 0 && o->vy < 0) {
        o->aiStep = 1;
        showPicture(o, "bossstraxarrrain2.png");
        screenShakeY = 10;
    }
    if (o->aiStep == 0) {
        o->invulnUntil = frameCount + 20;
        if (r.everyStep) spawnClone(o);
        if (fellOutOfWorld(o)) return backToIdle(o);
        return !endStuckAirMove(o, t);
    }
    if (t < 60 && (r.everyStep || t % 2 == 1)) dropOrb(o, r);
    if (t >= r.lastStep) return backToIdle(o);
    return true;
}

bool rainSpell(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound("bossstraxarrskybolt.mp3");
        showPicture(o, "bossstraxarrrain0.png");
        startRain(o, rain);
    }
    if (c.t == 17) showPicture(o, "bossstraxarrrain1.png");
    return rainStep(o, c.t, rain);
}

bool greatRainSpell(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->imageName = "bossstraxarrrain0.png"; // the after-images show it too
        showPicture(o, o->imageName);
        startRain(o, greatRain);
    }
    if (c.t == 4) superPause(o);
    return rainStep(o, c.t, greatRain);
}

bool rainColumn(BehaviourCall& c) {
    fadeIn(c.obj, c.t);
    if (c.t >= 61) {
        removeObj(c.obj);
        return false;
    }
    return true;
}

bool fallingOrb(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->vy = -rndfObj(o, 20) - 5;
        addAttack(o, 0, 0, 20, 20); // not scaled, no expiry
    }
    if (o->vy > -40) o->vy -= 1;
    o->y += o->vy;
    showPicture(o, formatText("fxstraxarrball%d.png", c.t % 4));
    if (o->y < cameraY) {
        removeObj(o);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSSTRAXARR, brain}, {STATE_STAFF, staff},         {STATE_MAGICBALL, castBall},
    {KIND_MAGICBALL, magicBall}, {STATE_SKYBOLT, skyBolt},    {KIND_PILLAR, pillar},
    {STATE_RAIN, rainSpell},    {STATE_GREATRAIN, greatRainSpell}, {KIND_RAINCOLUMN, rainColumn},
    {KIND_FALLINGORB, fallingOrb},
};

} // namespace

const BehaviourFamily straxarrStates = {"Lord Straxarr", entries, sizeof entries / sizeof entries[0]};
