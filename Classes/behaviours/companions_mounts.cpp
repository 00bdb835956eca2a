// Companion, allies, mount and rider: character 4's companion with its shots and its
// arcane barrage, character 5's raise dead with the undead knights it summons, the ally
// fighters that stage spawners place, and the mount an enemy rider charges on.
#include "behaviours/behaviour_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

namespace {

enum {
    KIND_DOG = KIND_MOUNT + 1,
    OBJSTATE_BARRAGE = 1625,
    OBJSTATE_RAISEDEAD = 1629,
    KIND_ALLY1 = 1674,
    OBJSTATE_ALLYJUMP = 1675,
    KIND_ALLY2 = 1905,
    KIND_FXFLAME2SEEKER = 1731,
};

// Skill numbers of the skills lists of characters 4 and 5 that change these states.
enum {
    SKILL_EVOLVE = 5,       // 4: longer barrage, the companion's second look
    SKILL_UNTETHERED = 10,  // 4: wider, keener shots, longer barrage
    SKILL_UNLEASH = 15,     // 4: the widest shots, denser and shorter barrage
    SKILL_CALLING = 5,      // 5: two knights
    SKILL_DARK_CALLING = 10, // 5: larger knights
    SKILL_FINAL_CALLING = 15, // 5: three knights
};

// ---- 1671: the companion follows its hero and shoots at the nearest enemy ----

bool companion(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    Obj* hero = heroOrRemove(o);
    if (!hero) return false;
    if (std::fabs(o->x - hero->x) > cameraMidX || std::fabs(o->y - hero->y) > cameraMidY) {
        o->x = hero->x;
        o->y = hero->y;
    }
    o->unblockable = true;
    if (t == 1) {
        o->aiParam2 = 300;
        o->aiParam3 = 150;
        o->aiParam1 = 30;
        if (hasSkill(hero, SKILL_UNTETHERED)) {
            o->aiParam2 = 350;
            o->aiParam1 = 40;
        }
        if (hasSkill(hero, SKILL_UNLEASH)) {
            o->aiParam2 = 400;
            o->aiParam1 = 50;
        }
        o->thinkInterval = 10;
        o->baseDamage = hero->baseDamage;
    }
    o->damage = o->baseDamage * 0.2f;

    flyToward(o, hero->x - 100, hero->y + 120, hero->x - 100, hero->y + 90, 100);

    int look = hasSkill(hero, SKILL_UNLEASH) ? 15 : hasSkill(hero, SKILL_UNTETHERED) ? 14 : hasSkill(hero, SKILL_EVOLVE) ? 13 : 12;
    showPicture(o, formatText("item_pet%d_%d.png", look, (t / 30) % 2));

    if (Obj* e = getClosestEnemy(o)) {
        faceToward(o, e);
        mirrorFacing(o);
        if (o->thinkInterval < 10) o->thinkInterval = 10;
        if (rollsTrigger(o, e, t)) {
            Obj* b = spawnBullet("pet1shot.png", int(o->x), int(o->y), o->facing * halfPI, 20, o->side);
            b->aiTimer = frameCount + 10;
            b->damage = o->baseDamage * 0.2f;
            b->unblockable = true;
            if (o->isRemote) {
                // A mirrored companion's shot is hit-tested on its own peer only.
                b->isRemote = true;
                removeAttack(b);
                b->attackStat = 0;
            } else if (b->attackStat > 0) {
                attack[b->attackStat].halfWidth = attack[b->attackStat].halfHeight = 50;
            }
        }
    }
    return true;
}

// ---- 1625: arcane barrage, the companion's fans of seeking missiles ----

bool arcaneBarrage(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) superPause(o);
    Obj* hero = heroOrRemove(o);
    if (!hero) return false;
    if (t == 2) playSound(hero->prefix + "skill2.mp3");
    hero->invulnUntil = frameCount + 10;
    int duration = 25, spread = 3;
    if (hasSkill(hero, SKILL_EVOLVE)) duration = 40;
    if (hasSkill(hero, SKILL_UNTETHERED)) duration = 55;
    if (hasSkill(hero, SKILL_UNLEASH)) {
        duration = 40;
        spread = 2;
    }
    if (t % 15 == 2) {
        float a0 = float(t) / 15 * 0.8f; // real division: about 0.107, 0.907, 1.707, 2.507
        // Counted in whole steps of the spread, so rounding never adds a missile.
        for (int k = 0; k * spread < 6; ++k) {
            Obj* m = spawnObj("fxflame2.png", int(o->x), int(o->y), KIND_FXFLAME2SEEKER, a0 + float(k * spread),
                              getNextID());
            m->side = o->side;
            m->isRemote = o->isRemote;
            m->speed = 5;
            m->baseDamage = m->damage = o->baseDamage * 0.4f;
            m->isMissile = true;
            m->hitFreeze = 9;
        }
    }
    if (t > duration) {
        setObjStateSend(o, KIND_CHAR4PET);
        return false;
    }
    return true;
}

// ---- 1629: raise dead (character 5): a blast over the view, then the undead knights ----

int knightCount(const Obj* o) {
    if (hasSkill(o, SKILL_FINAL_CALLING)) return 3;
    if (hasSkill(o, SKILL_CALLING)) return 2;
    return 1;
}

bool raiseDead(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    castSpellBlast(o, t, "char5spell0.png", "char5skill2.mp3");
    if (t < 21) return true;
    // A shadow clone replaying the cast calls no knights.
    if (o->cloneIndex < 1) {
        float size = o->scale * (hasSkill(o, SKILL_DARK_CALLING) ? 1.1f : 0.8f);
        for (int i = 1, n = knightCount(o); i <= n; ++i) {
            // spawnObj removes the knight of the last cast under the same id first.
            std::string id = o->id + formatText("ally%d", i);
            Obj* k = spawnObj("ally1walk0.png", int(o->x), int(o->y), KIND_ALLY1, 0, id);
            setDepth(k, 30 - i);
            k->prefix = "ally1";
            k->level = o->level;
            k->side = o->side;
            k->isAlly = !o->side;
            k->controllerID = o->id;
            k->scale = size;
            if (k->sprite) k->sprite->setScale(size);
            setEnemy(k);
            k->baseDamage = k->damage = o->baseDamage * 0.3f;
        }
    }
    return backToIdle(o);
}

// ---- what knights and ally fighters share ----

// A step toward destX at walking speed.
void walkTowardDest(Obj* o) {
    if (o->x + o->walkSpeed < o->destX) o->x += o->walkSpeed;
    if (o->x - o->walkSpeed > o->destX) o->x -= o->walkSpeed;
}

// On the water stage knights and allies swim toward destY; true when it did.
bool swimTowardDest(Obj* o) {
    if (!isWaterStage) return false;
    if (o->y + o->walkSpeed < o->destY) o->y += o->walkSpeed;
    if (o->y - o->walkSpeed > o->destY) o->y -= o->walkSpeed;
    if (getWall(int(o->x), int(o->y + 10)) || getWall(int(o->x), int(o->y + float(o->height)))) o->y = o->prevY;
    return true;
}

// The walk picture, crawling while a target is within 500; facing the target and, on a
// think step with the target inside the trigger window, the attack.
void fightAsAlly(BehaviourCall& c, bool mayCrawl) {
    Obj* o = c.obj;
    Obj* e = c.target;
    if (mayCrawl && e && std::fabs(e->x - o->x) < 500) showPrefixed(o, "crawl%d.png", ringIndex(int(o->x / 10 + 2000), 6));
    else showWalkFrame(o);
    if (!e) return;
    faceToward(o, e);
    mirrorFacing(o);
    if (rollsTrigger(o, e, c.t)) setObjStateSend(o, o->specialState);
}

bool standsOnGround(float x, float y, int height) { return y <= float(getGroundHeight(x, y + float(height))); }

// ---- 1674: the undead knight wanders near its hero and attacks ----

bool undeadKnight(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    Obj* hero = heroOrRemove(o);
    if (!hero) return false;
    if (t % 30 == 1) {
        o->destX = hero->x - 200 + float(rndObj(o, 400));
        o->destY = hero->y - 100 + float(rndObj(o, 200));
    }
    walkTowardDest(o);
    float g = float(getGroundHeight(o->x, o->y + 200));
    if (g < 1) g = float(getGroundHeight(o->x, o->y + 600));
    if (g >= o->y + 200) o->x = o->prevX; // the ground ahead is too high
    if (!swimTowardDest(o) && o->y - 200 < g && g < o->y + 100) o->y = g;
    bool farBehind = std::fabs(o->y - hero->y) > 400 || std::fabs(o->x - hero->x) > 600;
    if (farBehind && standsOnGround(hero->x, hero->y, hero->height)) {
        faceToward(o, hero);
        setObjStateSend(o, OBJSTATE_ALLYJUMP);
        o->destX = hero->x + o->facing * 200;
        o->destY = hero->y;
        return false;
    }
    fightAsAlly(c, true);
    return true;
}

// ---- 1675: a 50-step jump to (destX, destY) ----

bool allyJump(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    showPrefixed(o, "jump.png");
    if (t == 1) {
        o->vx = (o->destX - o->x) / 50;
        o->vy = (o->destY - o->y) / 50 + 50 * 1.2f * 0.5f;
        o->facing = o->vx > 0 ? 1.0f : -1.0f;
        mirrorFacing(o);
    }
    o->x += o->vx;
    o->y += o->vy;
    o->vy -= 1.2f;
    if (t >= 16 && std::fabs(o->vx) > 5) { // a somersault
        showPrefixed(o, "flip.png");
        setAnchor(o, 0.5f, 0.4f);
        setRotation(o, o->facing * float(t) * 20);
    }
    if (t == 50) {
        o->x = o->destX;
        o->y = o->destY;
        return backToIdle(o);
    }
    return true;
}

// ---- 1905: the ally fighter wanders in view and attacks ----

bool allyFighter(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        o->aiStep = rndObj(o, 2); // 0: it crawls near enemies
        setDepth(o, 19);
    }
    if (t % 50 == 1) {
        // With a boss bar up it keeps to the left part of the arena.
        if (isBossBarShown()) o->destX = cameraX + cameraWidth * 0.1f + float(rndObj(o, int(cameraWidth * 0.4f)));
        else o->destX = cameraX + cameraWidth * 0.3f + float(rndObj(o, int(cameraWidth * 0.7f)));
        o->destY = cameraY + cameraHeight * 0.2f + float(rndObj(o, int(cameraHeight * 0.7f)));
    }
    if (t % 50 < 33) walkTowardDest(o);
    float g = float(getGroundHeight(o->x, o->y + 200));
    if (g >= o->y + 200) o->x = o->prevX;
    if (!swimTowardDest(o)) {
        if (o->y - 200 < g && g < o->y + 100) {
            o->y = g;
            o->vy = 0;
        } else if (g < o->y) {
            o->vy -= 1; // it falls
            o->y += o->vy;
        }
    }
    bool farOff = std::fabs(o->y - o->destY) > cameraHeight * 0.6f || std::fabs(o->x - o->destX) > 600;
    if (farOff && standsOnGround(o->destX, o->destY, o->height)) {
        if (c.target) faceToward(o, c.target);
        setObjStateSend(o, OBJSTATE_ALLYJUMP);
        o->destX = cameraX + cameraWidth * 0.3f + float(rndObj(o, int(cameraWidth * 0.5f)));
        float probe = cameraY + cameraHeight * 0.2f + float(rndObj(o, int(cameraHeight * 0.7f))) + 50;
        o->destY = float(getGroundHeight(o->destX, probe));
        if (o->destY <= 20) o->destY = float(getGroundHeight(o->destX, 600));
        return false;
    }
    fightAsAlly(c, o->aiStep == 0);
    return true;
}

// ---- the rider: one leap at the first sight of its target, across the view and back once ----

bool offScreenAhead(const Obj* o) {
    return (o->x < cameraX - 200 && o->facing < 0) || (o->x > cameraX + cameraWidth + 200 && o->facing > 0);
}

bool ride(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (o->proneIndex > 0 && proneAI[o->proneIndex].owner == o) {
        proneAI[o->proneIndex].offsetY = int(s * 80);
        proneAI[o->proneIndex].halfHeight = int(s * 50);
    }
    o->hurtState = 0; // hits do not stop the charge
    showPicture(o, "enemytookmount.png");
    setAnchor(o, 0.5f, -0.5f);
    mirrorFacing(o);
    o->x += o->facing * o->walkSpeed;
    if (c.target && o->aiStep == 0 && std::fabs(c.target->x - o->x) < 300) {
        o->aiStep = 1;
        o->vy = 20;
        o->y += 20;
    }
    if (c.t % 60 == 1) addAttackUntil(o, int(o->facing * 60), 40, 20, 40, frameCount + 59);
    o->y += o->vy;
    float g = float(getGroundHeight(o->x, o->y + 200));
    if (g >= o->y + 200) {
        o->x = o->prevX;
        o->facing = -o->facing;
        g = float(getGroundHeight(o->x, o->y + 200));
    }
    if (o->y - 20 <= g && g < o->y + 200) o->y = g;
    if (o->vy > -18) o->vy -= 0.9f;
    if (o->aiStep >= 1 && offScreenAhead(o)) {
        if (o->aiStep >= 2) {
            removeObj(o);
            return false;
        }
        o->aiStep = 2;
        o->facing = -o->facing;
    }
    return true;
}

// ---- the mount: carries its rider, then tumbles away backward ----

bool mount(BehaviourCall& c) {
    Obj* o = c.obj;
    if (!o->targetID.empty()) {
        Obj* rider = c.target;
        if (!rider) {
            o->targetID.clear();
            return false;
        }
        o->x = rider->x;
        o->y = rider->y;
        o->facing = rider->facing;
        o->vx = o->facing * -15;
        o->vy = 20;
    } else {
        o->x += o->vx;
        o->y += o->vy;
        o->vy -= 2;
        o->vx *= 0.95f;
        setRotation(o, o->facing * -45);
        if (o->y < cameraY - 200) {
            removeObj(o);
            return false;
        }
    }
    mirrorFacing(o);
    showPrefixed(o, "_%d.png", walkFrame(o, 6));
    return true;
}

const StateEntry entries[] = {
    {KIND_CHAR4PET, companion},
    {OBJSTATE_BARRAGE, arcaneBarrage},
    {OBJSTATE_RAISEDEAD, raiseDead},
    {KIND_ALLY1, undeadKnight},
    {OBJSTATE_ALLYJUMP, allyJump},
    {KIND_ALLY2, allyFighter},
    {OBJSTATE_RIDE, ride},
    {KIND_DOG, mount},
};

} // namespace

const BehaviourFamily companionMountStates = {"companions and mounts", entries, sizeof entries / sizeof entries[0]};
