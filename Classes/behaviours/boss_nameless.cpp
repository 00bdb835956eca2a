// Nameless as a boss: it fights with the seventh hero's punches and skills, and every
// 2400 steps, while it stands nearly alone, it heals a little, floats over its target,
// calls in guards from other stages and sends props flying across the view.
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hazard_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "coop/coop.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/stats.h"
#include <algorithm>
#include <cmath>

namespace {

enum {
    KIND_CHAR7 = 2020,
    STATE_FLOAT = 2021,
    KIND_PROP = 2022,
    STATE_ENTRY = 2023,
    STATE_FIST = 1470,
    STATE_HEADSTOMP = 1636,
    STATE_LASHKICK = 1637,
    STATE_SLIDETACKLE = 1638,
    STATE_CORKSCREW = 1639,
    STATE_HOP = 1935,
    STATE_BREAK = 1163,
};

// ---- brain ----

const BrainRule closeRules[] = {
    {1, 0, 300, 300, 0, 15, STATE_FIST},
    {1, 0, 320, 200, 0, 11, STATE_LASHKICK},
    {1, 0, 0, 300, 0, 8, STATE_SLIDETACKLE},
};
// Below 60 % of its health, with hardly anyone else about.
const BrainRule aloneRules[] = {
    {1, 0, 900, 300, 0, 7, STATE_HEADSTOMP},
    {1, 0, 500, 300, 0, 6, STATE_CORKSCREW},
};
const BrainRule pounceRule[] = {{1, 0, 900, 300, 0, 7, OBJSTATE_POUNCE}};

bool choose(Obj* o, int state) {
    setObjStateOwnerSend(o, state);
    return false;
}

// One dodge; the corkscrew's roll is drawn whatever the health, later rolls are not.
int dodgeChoice(Obj* o) {
    if (rndObj(o, 100) < 10 && o->hp < 0.6f * o->maxHp) return STATE_CORKSCREW;
    if (rndObj(o, 100) < 20) return OBJSTATE_HIGHJUMPATTACK;
    if (rndObj(o, 100) < 40) return OBJSTATE_POUNCE;
    if (rndObj(o, 100) < 60) return STATE_HEADSTOMP;
    return OBJSTATE_JUMP;
}

bool missileNear(Obj* o, int t) {
    Obj* m = getClosestFireBall(o);
    return isThinkStep(o, t) && m && std::fabs(m->x - o->x) < 500 && std::fabs(m->y - (o->y + 50)) < 150 &&
           rndObj(o, 100) < 50;
}

// The float heals 7 % first; this peer takes control of the boss for it.
bool startFloat(Obj* o) {
    if (!(o->nextActionFrame < frameCount && enemyCount < 2)) return false;
    o->hp = std::min(o->maxHp, o->hp + 0.07f * o->maxHp);
    if (o->isBoss || o->isMiniboss) updateBossBar();
    o->nextActionFrame = frameCount + 2400;
    o->controllerID = myPlayerID;
    setObjStateOwnerSend(o, STATE_FLOAT);
    return true;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    o->facing = o->x < tg->x ? 1.0f : -1.0f;
    if (c.t % 30 == 1) {
        o->guarding = true;
        if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 120;
        o->destX = tg->x - o->facing * float(rndObj(o, 600) + 100);
    }
    settleAndWalk(o);
    float dx = std::fabs(tg->x - o->x), dy = std::fabs(tg->y - o->y);
    if (dy > 300 || dx > 0.8f * cameraWidth) return false;
    if (missileNear(o, c.t)) return choose(o, dodgeChoice(o));
    if (startFloat(o)) return false;
    const BrainRule* r = pickRule(o, c.t, tg, closeRules);
    if (!r && o->hp < 0.6f * o->maxHp && enemyCount < 2) r = pickRule(o, c.t, tg, aloneRules);
    if (!r) r = pickRule(o, c.t, tg, pounceRule);
    if (r) return choose(o, r->state);
    return true;
}

// ---- 2023: entry ----

bool entry(BehaviourCall& c) {
    if (c.t == 1) setObjStateSend(c.obj, OBJSTATE_BOSSINTRO);
    return false;
}

// ---- 2021: float and summon ----

struct Guard {
    int below; // the summon roll below this
    int kind;
    const char* prefix;
    float scale; // times the boss's scale
    int count;
    int entry;
};
const Guard guards[] = {
    {20, 1965, "enemysaberwuuf", 1, 1, OBJSTATE_FLIPJUMP}, {40, 1721, "bosseagle", 0.7f, 1, OBJSTATE_FLIPJUMP},
    {60, 1419, "enemyjason", 1, 1, OBJSTATE_FLIPJUMP},     {80, 1711, "enemyshishima", 1, 1, STATE_HOP},
    {100, 1815, "enemyzambarbone", 1, 2, STATE_HOP},
};

// Ids come from the boss's and the roll, so every peer makes the same guards.
void summonGuards(Obj* o) {
    int r = rndObj(o, 100);
    const Guard* g = &guards[0];
    while (r >= g->below) ++g;
    for (int i = 0; i < g->count; ++i) {
        std::string id = formatText("%sguard%d_%d", o->id.c_str(), i, r);
        removeById(id);
        int gy = int(cameraY + 0.5f * cameraHeight);
        int gx = int(40 * i + cameraX);
        if (rndObj(o, 100) < 50) gx = int(cameraX + cameraWidth - 40 * i);
        doSpawnEnemy(formatText("%swalk0.png", g->prefix), g->prefix, g->kind, gx, gy, g->scale * o->scale, 0, id,
                     o->side);
        Obj* e = getObj(id);
        if (e) setEnemy(e);
        e = getObj(id); // set-up may take it away again
        if (!e || !e->sprite) continue;
        if (isBossVBoss) {
            e->maxHp = e->hp = float(60 / g->count);
            e->baseDamage = e->damage = 4;
        } else {
            e->maxHp = e->hp = aiHPRatio * 80 / float(g->count);
            e->baseDamage = e->damage = aiDamageRatio * 4;
        }
        e->sprite->setVisible(true);
        setObjState(e, g->entry);
    }
}

void throwProp(Obj* o) {
    std::string image = formatText("char7prop%d.png", rndObj(o, 3));
    int py = int(cameraY + 300 + float(rndObj(o, 300)));
    Obj* p = spawnObj(image, int(cameraX), py, KIND_PROP, 0, getNextID());
    p->side = o->side;
    p->isAlly = o->isAlly;
    p->replicated = o->replicated;
    p->hitInvuln = 60;
    p->baseDamage = p->damage = o->baseDamage * 0.3f;
    p->hurtState = p->deathState = STATE_BREAK;
    addProne(p, 0, 0, 50, 60);
    addPlainBox(p, 0, 0, 10, 20, -1);
}

bool floatAndSummon(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    int a = isBossVBoss ? 40 : 90, b = isBossVBoss ? 300 : 720;
    o->invulnUntil = frameCount + 2;
    if (c.t == 1) {
        o->nextActionFrame = frameCount + 2400;
        playPrefixed(o, "float.mp3");
        showPrefixed(o, "float.png");
    }
    if (c.t == a) summonGuards(o);
    // It heads for a point 400 above its target.
    if (tg && o->thinkInterval > 0 && c.t % o->thinkInterval == 0) {
        float g = std::atan2(tg->x - o->x, tg->y + 400 - o->y) + rndfObj(o, 1) - 0.5f;
        o->angle = turnTo(o->angle, g, 0.7f);
    }
    o->x += o->vx + 0.7f * cameraVelX;
    o->x = std::max(cameraX + 100, std::min(o->x, cameraX + cameraWidth - 100));
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    // The heading it starts on is the one it last had, which may point into the floor: the
    // body keeps out of rock until the steering turns it.
    bool wasFree = !getWallChar(int(o->x), int(o->y));
    o->y += o->vy;
    if (wasFree && getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    if (tg) o->facing = o->x < tg->x ? 1.0f : -1.0f;
    mirrorFacing(o);
    o->vx = std::sin(o->angle) * o->speed;
    o->vy = std::cos(o->angle) * o->speed;
    o->speed = 2 * std::cos(float(c.t) / 20) + 6; // surges and slows between 4 and 8
    if ((c.t < 120 && c.t % 20 == 0) || (c.t >= 301 && c.t % 60 == 0)) throwProp(o);
    if (c.t > b) {
        o->vy = -5;
        o->vx = 0;
        setObjStateSend(o, OBJSTATE_FALL);
        return false;
    }
    return true;
}

// ---- 2022: a prop drifting across the view ----

bool prop(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->vx = 4;
        o->vy = -2;
    }
    o->x += o->vx;
    o->y += o->vy;
    setRotation(o, float(2 * c.t));
    return true;
}

const StateEntry entries[] = {
    {KIND_CHAR7, brain}, {STATE_FLOAT, floatAndSummon}, {KIND_PROP, prop}, {STATE_ENTRY, entry},
};

} // namespace

const BehaviourFamily namelessStates = {"Nameless", entries, sizeof entries / sizeof entries[0]};
