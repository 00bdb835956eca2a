// Hero skills of character 1: the dragon fist (shared with character 6's demon fist),
// the fireball cast and its balls' flight, the super fireball volley and the
// hurricane kick. Bosses that fight like a hero enter some of these states too.
#include "behaviours/behaviours.h"
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "progress/progress.h"
#include "behaviours/shared.h"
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
#include "screens/screens.h"
#include <cmath>
#include <cstdlib>

enum {
    OBJSTATE_FIREBALL = 224,
    OBJSTATE_DRAGONFIST = 225,
    OBJSTATE_SUPERFIREBALL = 1635,
    OBJSTATE_HURRICANE = 1676,
    KIND_CHAR1BALL = 1022,
    KIND_CHAR1BALLGREEN = 2161,
};

// Skill numbers of character 1's skills list that change these states.
enum {
    SKILL_INTENSITY = 6,          // third super fireball
    SKILL_BIG_FIST = 8,           // dragon fist hits leave no invulnerability
    SKILL_MOTION_SICKNESS = 9,    // faster, longer hurricane kick
    SKILL_NOT_A_BUG = 10,         // some fireballs are acid
    SKILL_TURBO = 11,             // fourth super fireball
    SKILL_BLACKOUT = 13,          // character 6: charged, critical demon fist
    SKILL_SWIFTNESS = 14,         // hurricane kick faster still, invulnerable launch
    SKILL_TURBO_HD = 15,          // super fireballs are acid
};

static bool isChar6(const Obj* o) { return o->kind == CHAR_RAVEN; }

// ---- 225: dragon fist / demon fist ----

static bool dragonFist(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        if (isChar6(o)) playSound("char6skill0.mp3");
        else playHeroSound(o, "dragon.mp3");
        o->hitFreeze = 15;
        o->vx = o->vy = 0;
        setAnchor(o, 0.4f, 0.1f);
        o->imageName = prefixed(o, "dragon0.png");
    }
    if (t < 15) o->invulnUntil = frameCount + 15;
    if (t == 1 && isChar6(o)) {
        addScaledBox(o, 30, 30, 70, 30, 2);
        o->poiseDamage = 100;
        o->damage = o->baseDamage;
        if (!hasSkill(o, SKILL_BIG_FIST)) o->hitInvuln = 20;
    }
    if (t == 4) {
        o->imageName = prefixed(o, "dragon1.png");
        addScaledBox(o, 30, 30, 70, 30, 2);
        o->poiseDamage = 100;
        o->damage = o->baseDamage * 0.6f;
        if (o->kind == CHAR_DUBERRY && !hasSkill(o, SKILL_BIG_FIST)) o->hitInvuln = 20;
        if (isChar6(o) && hasSkill(o, SKILL_BLACKOUT)) {
            o->element = 3;
            o->critChance = 100;
        }
    }
    if (t == 7) {
        if (isChar6(o) && hasSkill(o, SKILL_BLACKOUT)) {
            o->element = o->weaponElement;
            o->critChance = ownCriticalChance(o);
        }
        o->hitFreeze = 10;
        o->imageName = prefixed(o, "dragon2.png");
        o->vy = 10;
        o->vx = o->facing * 2;
        o->knockbackXDealt = 18;
        addScaledBox(o, 20, 100, 70, 50, 3);
    }
    if (t == 11) {
        addScaledBox(o, 20, 100, 70, 90, 3);
        o->critChance = 100; // the last hit always lands critical
    }
    if (t == 14) o->imageName = prefixed(o, "dragon3.png");
    if (t == 24) o->imageName = prefixed(o, "dragon4.png");
    if (t == 32 && waterFall(o)) return false;
    if (isChar6(o) && t % 3 == 1 && t < 25) spawnClone(o);

    showPicture(o, o->imageName);
    doMove(o);
    if (t >= 14 && t <= 20) {
        o->vx *= 0.9f;
        o->vy *= 0.9f;
    }
    if (t >= 21) {
        if (o->vy > -18) o->vy -= 1.6f;
        if (standsOnPlatform(o) || landsNow(o)) {
            setOnFooting(o);
            return backToIdle(o);
        }
    }
    if (t >= 7 && endStuckAirMove(o, t)) return false; // airborne from the uppercut on
    return true;
}

// ---- 224: fireball cast ----

static bool fireballCast(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float s = o->scale, f = o->facing;
    if (t == 1) {
        setAnchor(o, 0.3f, 0.03f);
        showPrefixed(o, "fireball0.png");
    }
    if (t == 2) {
        playHeroSound(o, "fireball.mp3");
        showPrefixed(o, "fireball1.png");
    }
    if (t == 4) {
        showPrefixed(o, "fireball2.png");
        // The raised casting arm can be hit while the ball forms.
        addScaledHurtBox(o, 40, 60, 70, 60, 33);
    }
    if (t == 5) showPrefixed(o, "fireball3.png");
    if (t == 6) {
        showPrefixed(o, "fireball4.png");
        int bx = int(o->x + f * s * 70), by = int(o->y + 80);
        Obj* b;
        // The draw happens only once the skill is learnt, so peers below it draw nothing.
        if (hasSkill(o, SKILL_NOT_A_BUG) && rndObj(o, 100) < 10) {
            b = spawnObj("char1ballgreen0.png", bx, by, KIND_CHAR1BALLGREEN, f * halfPI, getNextID());
            b->prefix = "char1ballgreen";
            b->sprite->setScale(s * 1.3f);
        } else {
            b = spawnObj("char1ball0.png", bx, by, KIND_CHAR1BALL, f * halfPI, getNextID());
            b->sprite->setScale(s * 1.1f);
        }
        // A mirrored caster's ball is only a picture: the casting peer's ball makes the hits.
        b->isRemote = o->isRemote;
        b->hp = 1;
        b->knockbackYDealt = 5;
        b->baseDamage = b->damage = o->baseDamage;
        b->side = o->side;
        setDepth(b, 20);
        if (isLocalPlayer(o)) b->speed = pressingButton(btnA) ? 20 : 10;
    }
    if (t == 39) return backToIdle(o);
    return true;
}

// ---- 1022 and 2161: fireball flight ----

static bool fireballFlight(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float s = o->scale;
    if (t == 1) {
        o->tileDamage = 1;
        o->isMissile = true;
        o->hitFreeze = o->hp > 1 ? 9 : 20;
        o->facing = o->angle >= 0 ? 1.0f : -1.0f;
        if (o->speed == 0) o->speed = 15;
        o->vx = std::sin(o->angle) * o->speed;
        o->vy = std::cos(o->angle) * o->speed;
        o->knockbackXDealt = int(std::fabs(o->vx));
        setRotation(o, degrees(o->angle));
        if (o->prefix.empty()) o->prefix = "char1ball";
        addProne(o, 0, int(s * 50), int(s * 50), int(s * 80));
    }
    o->x += o->vx;
    o->y += o->vy;
    int frame = (t / 3) % 5;
    if (t % 4 == 1) {
        removeAttack(o); // one live box a ball, even if the last one outlived its step
        addScaledBox(o, 0, 0, 30, 40, 3);
    }
    std::string image = prefixed(o, "%d.png", frame);
    if (o->sprite->getScaleY() >= 1.9f) {
        // Super fireballs leave a trail; the two draws go x first, then y.
        float fx = o->x - 10 + rndfObj(o, 20);
        float fy = o->y - 10 + rndfObj(o, 20);
        Obj* trail = spawnFade(image, fx, fy);
        trail->fadeStep = 20;
        trail->scaleStep = 0.02f;
        trail->vx = -0.2f * o->vx;
        trail->vy = -0.2f * o->vy;
        trail->sprite->setScaleX(o->sprite->getScaleX());
        trail->sprite->setScaleY(o->sprite->getScaleY());
        trail->sprite->setRotation(o->sprite->getRotation());
    }
    showPicture(o, image);
    if (o->x < cameraX - 100 || o->x > cameraX + cameraWidth + 100 || o->y < cameraY || o->y > cameraY + cameraHeight) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 1635: super fireball volley ----

static void superShot(Obj* o, int t) {
    float s = o->scale, f = o->facing;
    showPrefixed(o, "fireball4.png");
    int bx = int(o->x + f * s * 90), by = int(o->y + 80);
    Obj* b;
    if (hasSkill(o, SKILL_TURBO_HD)) {
        b = spawnObj("char1ballgreen0.png", bx, by, KIND_CHAR1BALLGREEN, f * halfPI, getNextID());
        b->prefix = "char1ballgreen";
    } else {
        b = spawnObj("char1ball0.png", bx, by, KIND_CHAR1BALL, f * halfPI, getNextID());
    }
    b->baseDamage = b->damage = o->baseDamage;
    b->isRemote = o->isRemote;
    int k = t / 3 - 5;
    b->scale = 2 - 0.3f * float(k);
    b->sprite->setScale(b->scale);
    if (isLocalPlayer(o)) b->speed = 25;
    b->side = o->side;
    b->hp = 2;
    setDepth(b, 20 - k);
    setRotation(b, degrees(b->angle));
    if (t == 10) b->poiseDamage = 100;
}

static bool superFireball(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        o->invulnUntil = frameCount + 20;
        setAnchor(o, 0.3f, 0.03f);
        showPrefixed(o, "fireball0.png");
    }
    if (t == 2) showPrefixed(o, "fireball1.png");
    if (t == 3) {
        showPrefixed(o, "fireball2.png");
        superPause(o);
    }
    if (t == 4) {
        showPrefixed(o, "fireball3.png");
        playSound("char1superfireball.mp3");
    }
    bool shot = t == 4 || t == 7 || (t == 10 && hasSkill(o, SKILL_INTENSITY)) || (t == 13 && hasSkill(o, SKILL_TURBO));
    if (shot) superShot(o, t);
    if (t == 4 || t == 7 || t == 10) {
        Obj* fade = spawnPoseFade(o, "char1fireball2.png", 25);
        fade->vx = -6 * o->facing;
        setAnchor(fade, 0.3f, 0.03f);
    }
    if (t == 50) return backToIdle(o);
    return true;
}

// ---- 1676: hurricane kick ----

static bool hurricaneKick(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        playHeroSound(o, "hurricane.mp3");
        if (isLocalPlayer(o)) blockCmdFrame = 0;
        o->vy = 5;
        o->vx = o->facing * 7;
        if (hasSkill(o, SKILL_MOTION_SICKNESS)) o->vx = o->facing * 8;
        if (hasSkill(o, SKILL_SWIFTNESS)) {
            o->vx = o->facing * 9;
            o->invulnUntil = frameCount + 7;
        }
        o->knockbackXDealt = 11;
        // The spinning legs are raised off the ground.
        reshapeOwnHurtBox(o, 110, 40);
    }
    if (t < 30 && o->vy > -17) o->vy -= 0.2f;
    if (t > 40 && o->vy > -17) o->vy -= 1.5f;
    if (t % 8 == 1 && t < 40) playSound("swoosh1.mp3");
    if (t % 16 == 3) {
        addScaledBox(o, 20, 50, 27, 20, 8);
        o->damage = o->baseDamage * 0.4f;
        o->poiseDamage = 100;
        o->hitFreeze = 10;
    }
    if (t % 16 == 11) {
        addScaledBox(o, -30, 50, 27, 20, 8);
        o->damage = o->baseDamage * 0.4f;
        o->hitFreeze = 10;
        o->knockbackXDealt = 18;
    }
    doMove(o);
    if (landsNow(o)) {
        setOnFooting(o);
        playSound(formatText("land%d.mp3", rndObj(o, 2)));
        return backToIdle(o);
    }
    if (giveUpAirMove(o, t)) return false;
    if (t == 30) waterFall(o); // the kick goes on in the water
    int p = hasSkill(o, SKILL_MOTION_SICKNESS) ? 2 : 3;
    showPrefixed(o, "hurricane%d.png", t < 4 ? 0 : (t / p) % 4 + 1);
    return true;
}

static const StateEntry entries[] = {
    {OBJSTATE_FIREBALL, fireballCast},
    {OBJSTATE_DRAGONFIST, dragonFist},
    {KIND_CHAR1BALL, fireballFlight},
    {KIND_CHAR1BALLGREEN, fireballFlight},
    {OBJSTATE_SUPERFIREBALL, superFireball},
    {OBJSTATE_HURRICANE, hurricaneKick},
};

const BehaviourFamily heroChar1States = {"hero 1", entries, sizeof entries / sizeof entries[0]};
