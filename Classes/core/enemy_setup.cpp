/*
 * Turns a bare spawned object into a working enemy, boss or ally. doSpawnEnemy gives it generic
 * values and a hurt box; the caller then sets flags such as isBoss and entryState, and setEnemy
 * fills in the rest. setEnemy writes defaults, looks the kind up in kKindRows, and lets the row's
 * amounts, settings and special function override them in that order. Only after that does it
 * derive maxHp, coins and the boss bar, so a change to hp belongs in the row or its special.
 * spawnFighter runs the same path and then puts flat numbers on top.
 */
#include "core/enemy_setup.h"
#include "coop/coop.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

// Holds a frameCount value, not a length: setEnemy sets it 480 frames ahead when a boss first
// brings up the bar.
int lockScreenFrame;

// Gives only starting values: setEnemy later overwrites hp, damage and maxPoise. Flags that
// setEnemy reads, such as isBoss, isMiniboss and entryState, have to be set between the two calls.
Obj* doSpawnEnemy(const std::string& image, const std::string& prefix, int kind, int x, int y, float scale,
                  float angleDegrees, const std::string& id, bool enemyFlag) {
    Obj* o = spawnObj(image, x, y, kind, float(angleDegrees * M_PI / 180), id);
    // The same seed on every peer.
    o->rndCursor = std::abs(x / 5 + y / 5) % 100;
    o->scale = scale;
    // An object left of the view's centre faces right (1), otherwise left (-1), so it looks toward
    // the middle.
    o->facing = cameraX + cameraMidX > float(x) ? 1.0f : -1.0f;
    o->sprite->setScale(scale);
    // Has to follow setScale, which sets both axes and would wipe out the mirroring.
    o->sprite->setScaleX(o->facing * scale);
    o->prefix = prefix;
    o->height = 80;
    o->maxPoise = 100;
    o->hp = o->maxHp = 1;
    // One flag decides both: an object on the players' side isn't marked replicated either.
    o->side = o->replicated = enemyFlag;
    o->isAlly = !enemyFlag;
    o->resetPose = true;
    o->damage = aiDamageRatio * 15;
    // A kind's number doubles as its idle state, so kind 1825 idles in state 1825.
    o->idleState = kind;
    o->deathState = OBJSTATE_DIE;
    o->hurtState = OBJSTATE_HURT;
    o->knockdownState = OBJSTATE_KNOCKDOWN;
    const eng::Size& cs = o->sprite->getContentSize();
    // Used both as the box's offset and as its half height, so the box starts at the object's y
    // and covers 90% of the picture. A picture 100 high at scale 2 gives 90, a box from 0 to 180.
    int hh = int(cs.height * 0.45 * scale);
    o->proneIndex = addProne(o, 0, hh, int(cs.width * 0.4 * scale), hh);
    if (layerMain) layerMain->reorderChild(o->sprite, 20);
    setObjState(o, o->idleState);
    // A kind row with S_DESPAWNY replaces this when setEnemy runs.
    if (isAutoScroll) o->despawnMarginY = 1000;
    return o;
}

// Differs from doSpawnEnemy only in the angle of 0. Which side the object fights on still depends
// on enemyFlag.
Obj* doSpawnAllie(const std::string& image, const std::string& prefix, int kind, int x, int y, float scale,
                  const std::string& id, bool enemyFlag) {
    return doSpawnEnemy(image, prefix, kind, x, y, scale, 0, id, enemyFlag);
}

// ---- the kind table ----

enum Ratio { R_NONE, R_H, R_BH, R_D, R_BD, R_FIXED };

// BH(300, 200) with a boss ratio of 1.5 means 300 x 1.5 + 200 = 650. R_NONE means "leave the field
// as it is", which differs from FIXED(0), a real zero.
struct Amount {
    Ratio ratio;
    float mul, add; // ratio x mul + add; R_FIXED: add alone
};

// Which of the object's two damage fields the row's amount goes to; the other keeps the default
// from setEnemy.
enum DamageTarget { T_DAMAGE, T_BASE, T_BOTH };

// S_END has to stay first: unused slots of a row's settings are zero-filled, and zero must mean
// "do nothing". Settings apply in the order written, so S_WALKADD has to come after S_WALK, which
// assigns the speed.
enum Field {
    S_END,
    S_MAXPOISE, S_HURTFRAMES, S_KBT, S_BLOCKSTATE, S_BLOCKCHANCE, S_STATE,
    S_WALK,    // walk W x value
    S_WALKADD, // added after S_WALK
    S_ANCHORX, S_ANCHORY,
    S_DEATH, S_HURT, S_KNOCKDOWN, S_HITINVULN, S_DESPAWN, S_DESPAWNY,
    S_COINMUL, S_FIXEDCOINS,
    S_NOBOX,
    S_BOXOY, S_BOXHW, S_BOXHH, // a new box at (0, scale x oy) of half size scale x hw by scale x hh
    S_BOXSETOY,                 // the spawn box keeps its size, moves to this offset y
    S_BOXSETHH,                 // the spawn box gets this half height
    S_HIDDEN, S_RESETPOSEOFF, S_IGNOREWATER, S_POISEDAMAGE, S_SPRITEZ,
};

// States, frames and coins travel as floats too; applySettings truncates them to int where the
// field is whole.
struct Setting {
    Field field;
    float value;
};

// Coin reward of the kind, adjusted by the kind's own set-up.
struct CoinRule {
    // Applied after the amount is rounded up to a multiple of 10.
    float mul = 1;
    // Below 0 means the reward comes from maxHp. Zero is a real value: it makes the reward
    // nothing, whatever mul is.
    int fixed = -1;
};

// One kind's differences from the defaults in setEnemy. A null text leaves the object's field
// alone or shows no message, and an amount of NO keeps the default.
struct KindRow {
    int kind;
    const char* name;
    const char* banner;
    const char* deathText;
    Amount hp;
    // Used when the object is a miniboss; NO falls back to hp.
    Amount minibossHp;
    Amount damage;
    DamageTarget damageTarget;
    // BOX takes up three slots and BLOCK two. More than 14 entries in a row won't compile.
    Setting settings[14];
    // Values that depend on the stage, difficulty or position, and extra parts; false
    // when it removed the object.
    bool (*special)(Obj*, CoinRule&);
};

// Keeps the three box settings together: S_BOXOY alone triggers the new box, and a size left out
// would stay 0.
#define BOX(oy, hw, hh) {S_BOXOY, oy}, {S_BOXHW, hw}, {S_BOXHH, hh}
#define BLOCK(state, chance) {S_BLOCKSTATE, state}, {S_BLOCKCHANCE, chance}
static const Amount NO = {R_NONE, 0, 0};
// These helpers store only the factors. The ratios themselves are read when an enemy is set up, so
// one table serves whatever ratio is current at that moment.
static Amount H(float m, float a = 0) { return {R_H, m, a}; }
static Amount BH(float m, float a = 0) { return {R_BH, m, a}; }
static Amount D(float m, float a = 0) { return {R_D, m, a}; }
static Amount BD(float m, float a = 0) { return {R_BD, m, a}; }
static Amount FIXED(float v) { return {R_FIXED, 0, v}; }

static float ratioValue(Ratio r) {
    switch (r) {
    case R_H: return aiHPRatio;
    case R_BH: return bossHPRatio;
    case R_D: return aiDamageRatio;
    case R_BD: return bossDamageRatio;
    default: return 0;
    }
}

// R_NONE comes out as 0 here, so applyKindRow tests for it first; otherwise an unset amount would
// wipe out the default.
static float amountOf(const Amount& a) { return a.ratio == R_FIXED ? a.add : ratioValue(a.ratio) * a.mul + a.add; }

// Index 0 stands for "no box", which is how ownBox reads it.
static void removeBox(Obj* o) {
    removeProne(o);
    o->proneIndex = 0;
}

// Clears the old box first, or the object would keep both: a further addProne adds a box, as
// setMandara does on purpose.
static void replaceBox(Obj* o, int ox, int oy, int hw, int hh) {
    removeBox(o);
    o->proneIndex = addProne(o, ox, oy, hw, hh);
}

// Finds the box that proneIndex names. Each side has its own table, so the index means something
// only together with side. The range check and the owner check make a stale or foreign index give
// null, and callers then skip their change.
static HitBox* ownBox(Obj* o) {
    if (o->proneIndex <= 0) return nullptr;
    HitBox* box = o->side ? (o->proneIndex < MAX_PRONE_AI ? &proneAI[o->proneIndex] : nullptr)
                          : (o->proneIndex < MAX_PRONE ? &prone[o->proneIndex] : nullptr);
    return box && box->owner == o ? box : nullptr;
}

// Makes a piece that belongs to a boss. The part holds the boss both as a pointer and by id, while
// the caller stores the part's id in the boss. Part 1 of object "e5" is "e5part1", so each part of
// one boss needs its own index. It gets no hurt box and no hit points here.
static Obj* spawnPart(Obj* boss, const std::string& image, int kind, float x, float y, float scale, int index) {
    Obj* part = spawnObj(image, int(x), int(y), kind, 0, formatText("%spart%d", boss->id.c_str(), index));
    part->scale = scale;
    part->sprite->setScale(scale);
    part->linkedObj = boss;
    part->side = boss->side;
    part->partID[0] = boss->id;
    return part;
}

static bool onStage14() { return currentStageID == 14; }

// Takes its flight direction from the spawn angle, and its walk speed from difficulty alone: 12 at
// difficulty 2, without the walk ratio.
static bool setGhost(Obj* o, CoinRule&) {
    o->damage = aiDamageRatio * (currentStageID == 3 ? 30 : 40);
    o->heading = o->angle;
    // entryState serves here only as a left or right sign. It is cleared below so that setEnemy
    // doesn't take it for a state and replace the 2045 from the row.
    o->facing = o->entryState == 2047 ? 1.0f : -1.0f;
    o->entryState = 0;
    o->walkSpeed = float(difficulty * 3 + 6);
    o->despawnMargin = 3000;
    return true;
}

// Works as a pair with setNameless: on stage 14, difficulty 1 keeps the Nameless and higher ones
// keep Jacob. False tells setEnemy to stop, since the object has been removed.
static bool setJacob(Obj* o, CoinRule&) {
    if (onStage14() && difficulty == 1) {
        removeObj(o);
        return false;
    }
    return true;
}

static bool setNameless(Obj* o, CoinRule&) {
    // One player gives 120, two give 180. For a boss, scaleBossForPlayers then multiplies again,
    // which makes 288 for two.
    o->maxPoise = int(getPlayerCount() * 60 + 60);
    if (onStage14() && difficulty > 1) {
        removeObj(o);
        return false;
    }
    return true;
}

static bool setPortabello(Obj* o, CoinRule&) {
    // A miniboss hits with 7 times the boss ratio instead of the row's 9.
    if (o->isMiniboss) o->damage = bossDamageRatio * 7;
    return true;
}

static bool setAbigail(Obj* o, CoinRule&) {
    // Replaces the row's 70 x ratio + 150, so at ratio 1 she has 140 here and 220 elsewhere.
    if (onStage14()) o->hp = bossHPRatio * 140;
    return true;
}

static bool setBuldur(Obj* o, CoinRule&) {
    // Chain and fist start on the boss itself at its own scale, and the boss keeps their ids in
    // slots 0 and 1.
    o->partID[0] = spawnPart(o, "bossbuldurchain.png", 1, o->x, o->y, o->scale, 0)->id;
    o->partID[1] = spawnPart(o, "bossbuldurfist.png", 1, o->x, o->y, o->scale, 1)->id;
    return true;
}

// Turns the object into a fighter for the players' side, shared by both ally kinds. It runs as
// part of the row's special, so it overrides the defaults from setEnemy, and setEnemy still
// derives maxHp afterwards.
static void setAlly(Obj* o) {
    // setEnemy turns level 0 into 20 before this runs, so an ally without a level counts as a
    // veteran.
    bool veteran = o->level > 11;
    // At ratio 1: 30 on land, 50 on a water stage, and 36 or 60 for a veteran.
    o->hp = aiHPRatio * (isWaterStage ? 50 : 30) * (veteran ? 1.2f : 1.0f);
    o->damage = aiDamageRatio * 10;
    o->side = false;
    o->isAlly = true;
    o->resetPose = true;
    // Multiplies the default of 9 times the walk ratio, so it relies on setEnemy having written
    // that just before.
    o->walkSpeed *= 1.3f;
    o->sprite->setOpacity(150);
    o->deathState = OBJSTATE_DIE;
    o->hurtState = OBJSTATE_HURT;
    o->knockdownState = OBJSTATE_KNOCKDOWN;
    o->blockState = 1501;
    o->blockChance = 60;
    o->maxPoise = o->poise = 100;
    o->aiParam1 = veteran ? 25 : 18;
    o->aiParam2 = veteran ? 350 : 250;
    o->aiParam3 = veteran ? 200 : 150;
    o->specialState = 1470;
    // Comes after side is set, because the side decides which box table the index belongs to.
    replaceBox(o, 0, int(o->scale * 60), int(o->scale * 30), int(o->scale * 60));
    o->despawnMargin = 600;
    o->despawnMarginY = 400;
    o->facing = 1;
}

static bool setAlly1(Obj* o, CoinRule&) {
    setAlly(o);
    return true;
}

// Starts from the common ally and then replaces hp, damage, speed and poise with weaker fixed
// values, so the veteran bonus doesn't reach this kind.
static bool setAlly2(Obj* o, CoinRule&) {
    setAlly(o);
    o->hp = aiHPRatio * 35;
    o->damage = aiDamageRatio * 7;
    o->walkSpeed = 5;
    o->aiParam1 = 11;
    o->aiParam2 = 300;
    o->aiParam3 = 150;
    o->specialState = 1470;
    // Starts hidden but at full opacity, so it shows solid once made visible, unlike the
    // half-transparent common ally.
    o->sprite->setVisible(false);
    o->sprite->setOpacity(255);
    o->maxPoise = o->poise = 20;
    o->state = 1878;
    return true;
}

// The body is only a carrier: its row gives it 1 hit point and no box. The head built here holds
// the real hit points, the damage and the hurt boxes, and two arms are added as plain parts.
static bool setEG209(Obj* o, CoinRule&) {
    // With this entry state the body stands alone, without head or arms.
    if (o->entryState == 1995) return true;
    float px = o->x + o->facing * o->scale * 20;
    Obj* head = spawnObj("bosseg209head.png", int(px), int(o->y), 1, 0, o->id + "head");
    head->scale = o->scale * 0.5f;
    head->sprite->setScale(head->scale);
    if (layerMain) layerMain->reorderChild(head->sprite, 20);
    head->linkedObj = o;
    head->partID[0] = o->id;
    // Side goes in before the boxes are added, as the side decides the box table.
    head->side = o->side;
    head->replicated = o->replicated;
    head->isAlly = o->isAlly;
    // The head has two boxes. This large one's index isn't kept; the smaller one, 150 below at
    // scale 1, goes into proneIndex and is the one ownBox can find.
    addProne(head, 0, 0, int(o->scale * 100), int(o->scale * 100));
    head->proneIndex = addProne(head, 0, int(o->scale * -150), int(o->scale * 50), int(o->scale * 30));
    head->hurtState = 1857;
    head->knockdownState = 0;
    // With no death state, doNuke passes over the head.
    head->deathState = 0;
    head->isBoss = o->isBoss;
    head->isMiniboss = o->isMiniboss;
    head->damage = bossDamageRatio * 18;
    // A boss ratio of 2 gives 900, or 500 for a miniboss.
    head->hp = head->maxHp = bossHPRatio * (o->isMiniboss ? 250 : 450);
    o->partID[0] = head->id;
    // Head and body sit at z 20, so one arm is drawn behind them and the other in front.
    const int armZ[2] = {18, 22};
    for (int k = 0; k < 2; ++k) {
        Obj* arm = spawnPart(o, "bosseg209arm.png", 1, px, o->y, o->scale * 0.5f, k + 1);
        if (layerMain) layerMain->reorderChild(arm->sprite, armZ[k]);
        o->partID[k + 1] = arm->id;
    }
    return true;
}

static bool setDinDins(Obj* o, CoinRule&) {
    // Position picks the tougher half, not chance: x 1010 leaves 10 and gets 15 times the ratio, x
    // 1030 leaves 30 and keeps the row's 4.
    if (int(o->x) % 40 <= 19) o->hp = aiHPRatio * 15;
    return true;
}

static bool setWerebear(Obj* o, CoinRule&) {
    // Taller than the default 80: at scale 2.2 this gives 286.
    o->height = int(o->scale * 130);
    return true;
}

static bool setEnvoy(Obj* o, CoinRule&) {
    // The new name has to be set here, since showBossName reads displayName after the special
    // returns.
    if (onStage14()) {
        o->displayName = "GUARDIANS HALL";
        o->baseDamage = bossDamageRatio * 3;
    }
    if (currentStageID == 9) showIntroMsg("You must fight the ENVOY OF DEATH");
    return true;
}

static bool setAbraxuss(Obj* o, CoinRule&) {
    // Facing comes first because the box and the parts below are placed by it.
    if (currentStageID == 8) o->facing = 1;
    // The box sits behind the centre: facing right at scale 2 it is offset by -120 with half size
    // 140 by 80.
    replaceBox(o, int(o->scale * o->facing * -60), 0, int(o->scale * 70), int(o->scale * 40));
    Obj* body = spawnPart(o, "bossabraxussbody0.png", 1732, o->x + o->facing * o->scale * 20, o->y, o->scale * 1.2f, 0);
    o->partID[0] = body->id;
    int rootX = int(o->x - o->facing * o->scale * 10);
    const float rootDy[2] = {120, -110}, rootRot[2] = {-45, 45};
    for (int k = 0; k < 2; ++k) {
        Obj* root = spawnPart(o, formatText("bossabraxussroot%d.png", k), 1732, float(rootX), o->y + o->scale * rootDy[k],
                              o->scale * 0.9f, k + 1);
        root->sprite->setRotation(rootRot[k]);
        o->partID[0] = root->id;
    }
    return true;
}

static bool setEagle(Obj* o, CoinRule&) {
    if (onStage14()) {
        o->displayName = "GUARDIANS HALL";
        o->baseDamage = bossDamageRatio * 4;
    }
    // An entryState given by the spawner still wins over this.
    if (currentStageID == 7) o->state = 1722;
    return true;
}

static bool setRegulus(Obj* o, CoinRule&) {
    if (onStage14()) o->hp = aiHPRatio * 70;
    // Changes only the width; height and offset stay as doSpawnEnemy made them.
    if (HitBox* box = ownBox(o)) box->halfWidth = int(o->scale * 70);
    return true;
}

// Builds eight linked minions, kept in partID 0 to 7. Their baseAngle runs from 0 for the first to
// half a turn for the eighth, since 7 / 14 is a half.
static bool setPorkulator(Obj* o, CoinRule&) {
    for (int j = 0; j < 8; ++j) {
        // Pictures run 1, 2, 1, 3 and then repeat for the second four.
        const char* image = j % 2 == 0 ? "enemyporkulator1.png" : (j == 1 || j == 5) ? "enemyporkulator2.png"
                                                                                     : "enemyporkulator3.png";
        Obj* m = spawnObj(image, int(o->x), int(o->y), 1704, 0, formatText("%sminion%d", o->id.c_str(), j));
        m->scale = o->scale * 0.8f;
        m->sprite->setScale(m->scale);
        // Read as a fraction of a turn: j / 14 in real numbers.
        m->baseAngle = float(j) / 14 * twoPI;
        m->deathState = 1703;
        m->hurtState = 1702;
        m->hp = m->maxHp = aiHPRatio * 5;
        // The row's damage has been applied by now, so minions hit with 4 times the AI ratio, not
        // the default 12.
        m->damage = m->baseDamage = o->baseDamage;
        m->side = o->side;
        m->hitInvuln = 90;
        m->despawnMargin = 900;
        m->despawnMarginY = 600;
        m->linkedObj = o;
        m->partID[0] = o->id;
        o->partID[j] = m->id;
    }
    return true;
}

static bool setTerrivor(Obj* o, CoinRule&) {
    o->partMap.clear();
    return true;
}

static bool setZambarBone(Obj*, CoinRule&) {
    // Done here and not as the row's banner, because a banner would also show in boss against
    // boss.
    if (!isBossVBoss) showIntroMsg("ZAMBAR BONE");
    return true;
}

static bool setMandara(Obj* o, CoinRule&) {
    // A second box beside the one from the spawn. proneIndex keeps pointing at the first.
    addProne(o, 60, 40, 60, 50);
    return true;
}

static bool setBvulcrux(Obj* o, CoinRule&) {
    if (onStage14()) {
        o->displayName = "GUARDIANS HALL";
        o->hp = bossHPRatio * 120;
    }
    return true;
}

// Two hit points on the first difficulty.
static bool setWeakling(Obj* o, CoinRule&) {
    o->hp = difficulty > 1 ? aiHPRatio * 7 : 2;
    return true;
}

static bool setTook(Obj* o, CoinRule& coins) {
    setWeakling(o, coins);
    // Read here while entryState is still only a request; setEnemy makes it the state afterwards.
    // Either way the hit points are those of setWeakling.
    if (o->entryState == 1122) coins.mul = 2;
    return true;
}

static bool setJagabee(Obj* o, CoinRule&) {
    o->facing = o->x < cameraX + cameraMidX ? -1.0f : 1.0f;
    return true;
}

// Searched by kind, first match wins. RAVEN, for example, gets 400 times the boss ratio, or 200 as
// a miniboss, deals 4 times the boss damage ratio, and starts in state 1450. A kind without a row
// keeps the setEnemy defaults.
static const KindRow kKindRows[] = {
    {2100, "AZURON", nullptr, nullptr, BH(400), NO, BD(7), T_DAMAGE, {{S_MAXPOISE, 300}, {S_HURTFRAMES, 8}, {S_KBT, 1.2f}}, nullptr},
    {2200, "LRRR", nullptr, nullptr, BH(400), NO, BD(7), T_DAMAGE, {{S_MAXPOISE, 300}, {S_HURTFRAMES, 8}, {S_KBT, 1.2f}}, nullptr},
    {2080, "LORD STRAXARR", nullptr, nullptr, BH(400), NO, BD(7), T_DAMAGE,
     {{S_MAXPOISE, 200}, {S_ANCHORY, 0.13f}, BLOCK(1971, 25), {S_KBT, 0.9f}, {S_STATE, 1450}, {S_FIXEDCOINS, 10000}}, nullptr},
    {2110, "RAVEN", nullptr, nullptr, BH(400), BH(200), BD(4), T_DAMAGE,
     {{S_MAXPOISE, 100}, {S_WALK, 12}, {S_KBT, 1.2f}, BLOCK(1501, 30), {S_STATE, 1450}, BOX(55, 40, 45), {S_FIXEDCOINS, 10000}}, nullptr},
    {2045, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE,
     {{S_NOBOX, 1}, {S_ANCHORY, 0.5f}, {S_RESETPOSEOFF, 1}, {S_IGNOREWATER, 1}, {S_STATE, 2045}}, setGhost},
    {2030, "JON JACOB", nullptr, nullptr, BH(400), BH(200), BD(6), T_DAMAGE,
     {{S_MAXPOISE, 150}, {S_HURTFRAMES, 9}, {S_WALK, 13}, {S_KBT, 1.2f}, BLOCK(1501, 30)}, setJacob},
    {2020, "NAMELESS", nullptr, nullptr, BH(500, 200), BH(300), BD(7), T_DAMAGE,
     {BLOCK(1971, 20), {S_KBT, 1.2f}, {S_STATE, 2023}}, setNameless},
    {2000, "LE RATTE", nullptr, nullptr, BH(300, 200), BH(200), BD(3, 2), T_DAMAGE,
     {{S_STATE, 2008}, {S_MAXPOISE, 200}, {S_KBT, 1.3f}, BOX(80, 40, 70)}, nullptr},
    {1975, "DON PORTABELLO", nullptr, nullptr, BH(200, 300), BH(80, 120), BD(9), T_DAMAGE,
     {{S_STATE, 1450}, {S_MAXPOISE, 300}, {S_HURT, 1980}, {S_HURTFRAMES, 7}, {S_KBT, 0.4f}, BOX(100, 60, 100)}, setPortabello},
    {1965, "SABERWUUF", nullptr, nullptr, BH(100, 100), NO, D(10), T_DAMAGE,
     {{S_STATE, 1450}, BLOCK(1971, 20), {S_WALK, 12}, BOX(60, 55, 50)}, nullptr},
    {1945, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE,
     {{S_DESPAWN, 1500}, {S_ANCHORX, 0.3f}, {S_HITINVULN, 180}, {S_COINMUL, 3}, BOX(35, 25, 35)}, setJagabee},
    {1950, nullptr, nullptr, "Vulprawn> Bzzzz!!", H(12), NO, NO, T_DAMAGE, {{S_HURT, 1756}, {S_COINMUL, 2}}, nullptr},
    {1940, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {{S_HIDDEN, 1}, {S_NOBOX, 1}}, nullptr},
    {1960, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE,
     {{S_DEATH, 0}, {S_HURT, 0}, {S_DESPAWN, 1500}, {S_WALK, 6}, {S_NOBOX, 1}}, nullptr},
    {1983, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE,
     {{S_DEATH, 0}, {S_HURT, 0}, {S_DESPAWN, 1500}, {S_WALK, 3}, {S_NOBOX, 1}}, nullptr},
    {1955, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {{S_NOBOX, 1}, {S_HIDDEN, 1}}, nullptr},
    {1915, nullptr, "Grunter Hunter", nullptr, NO, NO, D(7), T_BASE,
     {{S_DEATH, 1415}, {S_IGNOREWATER, 1}, {S_HURT, 0}, {S_KNOCKDOWN, 0}, {S_ANCHORY, 0.5f}, {S_BOXSETOY, 0}}, nullptr},
    {1930, "BULDUR", nullptr, nullptr, BH(150, 200), BH(150), BD(4, 2), T_DAMAGE,
     {{S_MAXPOISE, 200}, {S_ANCHORY, 0.05f}, {S_HURTFRAMES, 5}, {S_KBT, 0.5f}, {S_WALK, 7}, {S_STATE, 1450}, BOX(90, 60, 80)},
     setBuldur},
    {1920, "ABIGAIL", nullptr, nullptr, BH(70, 150), NO, BD(2, 2), T_DAMAGE,
     {BLOCK(1501, 13), {S_WALK, 7}, {S_ANCHORY, 0.1f}}, setAbigail},
    {1900, nullptr, "Buugul incoming!", nullptr, H(13), NO, NO, T_DAMAGE, {{S_HURT, 1756}, {S_COINMUL, 2}}, nullptr},
    {1885, nullptr, "Beware the Vivibear", nullptr, H(20), NO, NO, T_DAMAGE, {{S_WALK, 5}, {S_KBT, 2}, {S_COINMUL, 2}}, nullptr},
    {1880, nullptr, "The Garyboys!", nullptr, H(20), NO, D(15), T_DAMAGE, {{S_WALK, 5}, {S_KBT, 2}, {S_COINMUL, 2}}, nullptr},
    {1875, "The Pawn", "The Pawn", nullptr, H(20), NO, NO, T_DAMAGE,
     {{S_STATE, 1878}, {S_HIDDEN, 1}, BLOCK(1501, 20), {S_KBT, 1.5f}, {S_WALK, 8}, {S_DESPAWNY, 600}, {S_FIXEDCOINS, 0},
      {S_COINMUL, 2}},
     nullptr},
    {1890, nullptr, nullptr, nullptr, H(100), NO, D(15), T_DAMAGE,
     {{S_HIDDEN, 1}, {S_WALK, 9}, {S_ANCHORY, 0.1f}, {S_DESPAWN, 600}, {S_DESPAWNY, 1000}}, nullptr},
    {1674, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {}, setAlly1},
    {1905, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {}, setAlly2},
    {1851, "EG 209K", nullptr, nullptr, FIXED(1), NO, NO, T_DAMAGE,
     {{S_WALK, 12.5f}, {S_DEATH, 1853}, {S_HURT, 0}, {S_KNOCKDOWN, 0}, {S_NOBOX, 1}}, setEG209},
    {1870, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {{S_NOBOX, 1}}, nullptr},
    {1810, "Din Dins", "Me smell Din Dins!", nullptr, H(4), NO, D(7, 3), T_BOTH,
     {{S_HIDDEN, 1}, {S_WALK, 6}, {S_WALKADD, 2}, {S_KBT, 1.5f}, {S_HURTFRAMES, 20}, {S_HITINVULN, 120}, {S_STATE, 1812}},
     setDinDins},
    {1801, "Poliana", "Poliana> you're in trouble young man!", nullptr, H(30), NO, D(8), T_BASE,
     {{S_MAXPOISE, 50}, {S_WALK, 5}, {S_KBT, 1.2f}, {S_HITINVULN, 90}, {S_DEATH, 1803}}, nullptr},
    {1815, "Zambar Bone", nullptr, nullptr, H(50), NO, D(6), T_BASE, {{S_WALK, 7}, BLOCK(1501, 35), {S_DEATH, 1524}},
     setZambarBone},
    {1805, nullptr, nullptr, nullptr, FIXED(0), NO, NO, T_DAMAGE,
     {{S_DEATH, 0}, {S_KNOCKDOWN, 0}, {S_HURT, 0}, {S_ANCHORY, 0.2f}, {S_RESETPOSEOFF, 1}, {S_NOBOX, 1}}, nullptr},
    {1820, "Banshee", "word of advice... dont disturb the BANSHEE", nullptr, H(120), NO, NO, T_DAMAGE,
     {{S_HURT, 1756}, {S_STATE, 1822}, {S_DESPAWN, 1100}, {S_DESPAWNY, 700}}, nullptr},
    {1825, "THE WEREBEAR", nullptr, nullptr, BH(250), BH(150, 100), BD(8), T_BASE,
     {{S_WALK, 8}, {S_KBT, 1.1f}, BLOCK(1501, 30), {S_STATE, 1450}}, setWerebear},
    {1835, "ENVOY OF DEATH", nullptr, nullptr, BH(350), BH(70, 80), BD(6), T_BASE, {BLOCK(1843, 20), {S_STATE, 1450}},
     setEnvoy},
    {1786, "ABRAXUSS BOYS", nullptr, nullptr, FIXED(1), NO, NO, T_DAMAGE,
     {{S_DEATH, 1795}, {S_HURT, 0}, {S_KNOCKDOWN, 0}, {S_ANCHORY, 0.5f}}, nullptr},
    {1785, "LORD ABRAXUSS", nullptr, nullptr, BH(350), NO, BD(10), T_BASE,
     {{S_BLOCKSTATE, 1501}, {S_ANCHORX, 0.83f}, {S_ANCHORY, 0.5f}, {S_KNOCKDOWN, 0}, {S_DEATH, 1788}, {S_HURT, 1787}},
     setAbraxuss},
    {1750, "WALLACE", nullptr, "Wallace the merman sleeps with the fishes", H(12), NO, NO, T_DAMAGE, {{S_COINMUL, 2}}, nullptr},
    {1745, "MELVAR", nullptr, "MELVAR THE GR8 became sashimi", H(4), NO, NO, T_DAMAGE,
     {{S_HURT, 0}, {S_KNOCKDOWN, 0}, {S_DEATH, 1545}, {S_WALK, 15}, {S_ANCHORY, 0.5f}, {S_COINMUL, 2}, BOX(0, 70, 70),
      {S_SPRITEZ, 8}},
     nullptr},
    {1780, "SKAVENGER", "SKAVENGER the night watchman", nullptr, NO, NO, NO, T_DAMAGE,
     {{S_HURT, 0}, {S_DEATH, 0}, {S_WALK, 15}, {S_ANCHORY, 0.5f}, {S_SPRITEZ, 25}, {S_NOBOX, 1}}, nullptr},
    {1755, "SOFTSHELL CRAB", "SOFTSHELL CRAB", "Thats dinner for tomorrow", H(12), NO, NO, T_DAMAGE,
     {{S_HURT, 1756}, {S_KNOCKDOWN, 0}, {S_WALK, 15}, {S_ANCHORY, 0.5f}, {S_COINMUL, 2}, BOX(0, 70, 50)}, nullptr},
    {1735, "VIVISECT", "mind the VIVISECTS", nullptr, NO, NO, NO, T_DAMAGE, {{S_DEATH, 0}}, nullptr},
    {1740, "SPIKE", "SPIKE the foul tasting urchin", nullptr, NO, NO, NO, T_DAMAGE,
     {{S_ANCHORY, 0.5f}, {S_NOBOX, 1}, {S_DEATH, 0}, {S_HURT, 0}, {S_POISEDAMAGE, 0}, {S_HITINVULN, 120}}, nullptr},
    {1721, "EAGLE", nullptr, nullptr, BH(350), BH(80, 60), BD(5), T_BASE,
     {BLOCK(1501, 45), {S_ANCHORX, 0.3f}, {S_ANCHORY, 0.05f}}, setEagle},
    {1691, "REGULUS", nullptr, nullptr, H(130), NO, D(6), T_BASE, {BLOCK(1501, 35), {S_STATE, 1450}}, setRegulus},
    {1706, "MACABRE", nullptr, nullptr, H(130), NO, D(4), T_BASE,
     {BLOCK(1501, 35), {S_WALK, 15}, {S_STATE, 1729}, {S_HIDDEN, 1}}, nullptr},
    {1716, "DAMIEN", nullptr, nullptr, H(100), NO, D(4), T_BASE, {BLOCK(1501, 25)}, nullptr},
    {1711, "SHISHIMA", nullptr, nullptr, H(60), NO, D(4), T_BASE, {BLOCK(1501, 20), {S_STATE, 1729}, {S_HIDDEN, 1}}, nullptr},
    {1701, "PORKULATOR", nullptr, nullptr, H(80), NO, D(4), T_BASE,
     {{S_DEATH, 1546}, {S_HURT, 1702}, {S_KNOCKDOWN, 0}, {S_ANCHORY, 0.5f}, {S_DESPAWN, 900}, BOX(0, 30, 30)}, setPorkulator},
    {1696, "Malice", "MALICE", nullptr, H(14), NO, D(5), T_BASE, {{S_DESPAWN, 900}, {S_COINMUL, 2}}, nullptr},
    {1681, nullptr, nullptr, nullptr, FIXED(90000), NO, NO, T_DAMAGE, {}, nullptr},
    {1580, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {{S_HITINVULN, 30}, {S_ANCHORY, 0.05f}, {S_WALK, 7}}, nullptr},
    {1584, "MESSENGER OF DEATH", nullptr, nullptr, BH(300), BH(150, 50), BD(4.5f), T_BASE,
     {{S_DEATH, 1586}, BLOCK(1501, 35), {S_ANCHORX, 0.3f}, {S_ANCHORY, 0.05f}, {S_STATE, 1591}, {S_HIDDEN, 1}}, nullptr},
    {1575, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {{S_COINMUL, 5}}, nullptr},
    {1569, nullptr, "MACK the knife", nullptr, NO, NO, D(6), T_BASE, {{S_HITINVULN, 30}, {S_COINMUL, 2}}, nullptr},
    {1534, "TUNNELLING TERRIVOR", nullptr, nullptr, BH(200), NO, BD(5), T_BASE,
     {{S_DEATH, 1546}, {S_KNOCKDOWN, 0}, {S_HURT, 1538}, {S_STATE, 1536}, {S_ANCHORY, 0.3f}, {S_RESETPOSEOFF, 1}}, setTerrivor},
    {1513, nullptr, nullptr, "BEEDUL> Oohh Shii..", NO, NO, NO, T_DAMAGE, {{S_WALK, 6}, {S_HURT, 216}, {S_COINMUL, 2}}, nullptr},
    {1522, nullptr, "BLOODCAGE", nullptr, H(50), NO, D(6), T_BASE,
     {{S_WALK, 6}, BLOCK(1501, 30), {S_DEATH, 1524}, {S_COINMUL, 3}}, nullptr},
    {1511, nullptr, nullptr, "SKULLGRIN died doing what he loved", NO, NO, NO, T_DAMAGE, {{S_DEATH, 1163}, {S_BOXSETHH, 100}},
     nullptr},
    {1519, nullptr, nullptr, nullptr, H(20), NO, D(10), T_BOTH,
     {{S_WALK, 5.5f}, {S_HURTFRAMES, 8}, {S_HURT, 215}, {S_DESPAWN, 3000}, {S_ANCHORY, 0.3f}, {S_NOBOX, 1}}, nullptr},
    {1531, nullptr, nullptr, "MANDARA R.I.P", H(10), NO, NO, T_DAMAGE, {{S_DEATH, 1533}, {S_KNOCKDOWN, 0}, {S_HURT, 0}},
     setMandara},
    {1532, nullptr, nullptr, "MANDARA R.I.P", H(10), NO, NO, T_DAMAGE, {{S_DEATH, 1533}, {S_KNOCKDOWN, 0}, {S_HURT, 0}},
     setMandara},
    {1421, "THE BLACK BARKER", nullptr, nullptr, BH(250), NO, D(4), T_BASE,
     {{S_DEATH, 1442}, {S_KNOCKDOWN, 0}, {S_WALK, 2}, {S_HURTFRAMES, 10}, {S_STATE, 1450}}, nullptr},
    {1419, "JAY THE DEFORMED", nullptr, nullptr, H(50), NO, D(6), T_BASE, {{S_WALK, 6}, BLOCK(1501, 40)}, nullptr},
    {1411, nullptr, "TOM the bandit leader", nullptr, H(7), NO, NO, T_DAMAGE, {{S_WALK, 5}}, nullptr},
    {1413, nullptr, "RICKY the boy", nullptr, NO, NO, NO, T_DAMAGE, {{S_WALK, 8}, {S_KBT, 1.8f}, {S_HURTFRAMES, 20}}, setWeakling},
    {1414, nullptr, nullptr, "BARNABEE the owl met his doom", NO, NO, NO, T_DAMAGE,
     {{S_DEATH, 1415}, {S_HURT, 0}, {S_KNOCKDOWN, 0}, {S_ANCHORY, 0.5f}, {S_BOXSETOY, 0}}, nullptr},
    {1162, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {{S_FIXEDCOINS, 0}, {S_HURT, 0}, {S_DESPAWN, 2500}}, nullptr},
    {1021, "THE BVULCRUX", nullptr, nullptr, BH(200), NO, BD(6), T_BOTH, {{S_ANCHORY, 0.05f}, {S_DEATH, 1169}, {S_STATE, 1172}},
     setBvulcrux},
    {1003, nullptr, nullptr, "ZURL the archer died doing\nwhat he loved", H(15), NO, NO, T_DAMAGE, {{S_WALK, 3}}, nullptr},
    {1004, nullptr, nullptr, nullptr, H(15), NO, NO, T_DAMAGE, {{S_WALK, 3}, {S_DESPAWN, 2500}}, nullptr},
    {1001, nullptr, nullptr, nullptr, NO, NO, NO, T_DAMAGE, {{S_HITINVULN, 30}, {S_KBT, 1.5f}}, setTook},
};

static const KindRow* findKindRow(int kind) {
    for (const KindRow& r : kKindRows)
        if (r.kind == kind) return &r;
    return nullptr;
}

// Runs through all 14 slots in order and writes each into the object; coin settings go to coins
// instead. Box sizes are only collected in the loop, because they arrive as three separate
// settings.
static void applySettings(Obj* o, const KindRow& row, CoinRule& coins) {
    bool newBox = false;
    int boxOy = 0, boxHw = 0, boxHh = 0;
    for (const Setting& s : row.settings) {
        float v = s.value;
        int n = int(v);
        switch (s.field) {
        // Leaves the switch, not the loop; the remaining empty slots simply do nothing.
        case S_END: break;
        // Both together, so the object doesn't start partly staggered.
        case S_MAXPOISE: o->maxPoise = o->poise = n; break;
        case S_HURTFRAMES: o->hurtFrames = n; break;
        case S_KBT: o->knockbackTakenFactor = v; break;
        case S_BLOCKSTATE: o->blockState = n; break;
        case S_BLOCKCHANCE: o->blockChance = n; break;
        case S_STATE: o->state = n; break;
        case S_WALK: o->walkSpeed = aiWalkSpeedRatio * v; break;
        // Not scaled by the walk ratio: Din Dins at ratio 1.5 walk 6 x 1.5 + 2 = 11.
        case S_WALKADD: o->walkSpeed += v; break;
        // Only stored here. setEnemy hands both anchors to the sprite after the special has run.
        case S_ANCHORX: o->spriteAnchorX = v; break;
        case S_ANCHORY: o->spriteAnchorY = v; break;
        case S_DEATH: o->deathState = n; break;
        case S_HURT: o->hurtState = n; break;
        case S_KNOCKDOWN: o->knockdownState = n; break;
        case S_HITINVULN: o->hitInvuln = n; break;
        case S_DESPAWN: o->despawnMargin = n; break;
        case S_DESPAWNY: o->despawnMarginY = n; break;
        case S_COINMUL: coins.mul = v; break;
        case S_FIXEDCOINS: coins.fixed = n; break;
        case S_NOBOX: removeBox(o); break;
        case S_BOXOY: newBox = true; boxOy = n; break;
        case S_BOXHW: boxHw = n; break;
        case S_BOXHH: boxHh = n; break;
        case S_BOXSETOY:
            // An offset of 0 centres the box on the object's y, which suits kinds anchored at 0.5.
            if (HitBox* box = ownBox(o)) box->offsetY = n;
            break;
        case S_BOXSETHH:
            if (HitBox* box = ownBox(o)) box->halfHeight = n;
            break;
        case S_HIDDEN: o->sprite->setVisible(false); break;
        case S_RESETPOSEOFF: o->resetPose = false; break;
        case S_IGNOREWATER: o->ignoreWater = true; break;
        case S_POISEDAMAGE: o->poiseDamage = n; break;
        case S_SPRITEZ:
            if (layerMain) layerMain->reorderChild(o->sprite, n);
            break;
        }
    }
    // RAVEN's 55, 40, 45 at scale 1.5 become offset 82 and half size 60 by 67, as fractions are
    // cut. This replaces the box made at spawn.
    if (newBox)
        replaceBox(o, 0, int(o->scale * float(boxOy)), int(o->scale * float(boxHw)), int(o->scale * float(boxHh)));
}

// The kind's row; false when the kind's set-up removed the object.
static bool applyKindRow(Obj* o, CoinRule& coins) {
    const KindRow* row = findKindRow(o->kind);
    // An unknown kind isn't an error; it goes on with the defaults.
    if (!row) return true;
    // Comes before the hit points are chosen, so a werebear that isn't a boss gets 150 x ratio +
    // 100 instead of 250 x ratio, and later its name on the bar.
    if (o->kind == 1825 && !o->isBoss) o->isMiniboss = true;
    if (row->name) o->displayName = row->name;
    if (row->banner) showIntroMsg(row->banner);
    if (row->deathText) o->deathText = row->deathText;
    const Amount& hp = o->isMiniboss && row->minibossHp.ratio != R_NONE ? row->minibossHp : row->hp;
    if (hp.ratio != R_NONE) o->hp = amountOf(hp);
    if (row->damage.ratio != R_NONE) {
        float d = amountOf(row->damage);
        // The two tests overlap on purpose: T_BOTH passes each of them.
        if (row->damageTarget != T_BASE) o->damage = d;
        if (row->damageTarget != T_DAMAGE) o->baseDamage = d;
    }
    applySettings(o, *row, coins);
    // A row without a special counts as success. Settings come before it, so specials can read and
    // replace them.
    return !row->special || row->special(o, coins);
}

// An opacity below 0 leaves the present one alone. Shown with opacity 0 means visible to the
// engine but still fully transparent.
static void setBarShown(bool shown, int opacity) {
    for (eng::Sprite* s : imgBossBar) {
        if (!s) continue;
        if (opacity >= 0) s->setOpacity(uint8_t(opacity));
        s->setVisible(shown);
    }
    if (txtBossBar) {
        if (opacity >= 0) txtBossBar->setOpacity(uint8_t(opacity));
        txtBossBar->setVisible(shown);
    }
}

static void showBossName(const Obj* o) {
    if (txtBossBar) txtBossBar->setString(o->displayName);
}

// Makes a boss harder to stagger as players join. One player leaves poise and hurtFrames
// unchanged; two give poise x 1.6 and three x 2.2. It multiplies in place, so a second call
// without fresh values would scale twice.
void scaleBossForPlayers(Obj* o, float players) {
    o->maxPoise = int(o->maxPoise * (players * 0.6 + 0.4));
    o->poise = o->maxPoise;
    // 100 for one player, 60 for two, and 20 from three on.
    o->stunChance = std::max(140 - int(players) * 40, 20);
    // From 13 frames, two players leave 3. With three the factor stops at 0.1, which gives 1, and
    // the outer limit lifts that to 2.
    o->hurtFrames = std::max(int(o->hurtFrames * std::max(1.7 - players * 0.7, 0.1)), 2);
    eng::log("stunPercent %d %d", o->stunChance, o->hurtFrames);
}

// Up to the next multiple of 10 (division truncates toward zero, which is up below 0).
static int roundUpTo10(int n) { return n > 0 ? (n + 9) / 10 * 10 : n / 10 * 10; }

// Expects side, facing, level, mount, entryState and the boss flags to be set already. Defaults
// come first, then the kind row, and then the values derived from the result. A null object or one
// without a sprite is left alone.
void setEnemy(Obj* o) {
    if (!o || !o->sprite) return;
    o->hurtFrames = 13;
    o->spriteAnchorY = 0.1f;
    o->hp = aiHPRatio;
    if (o->level == 0) o->level = 20;
    o->maxPoise = o->poise = 100;
    o->corpseState = OBJSTATE_CORPSE;
    o->walkSpeed = aiWalkSpeedRatio * 9;
    o->damage = o->baseDamage = aiDamageRatio * 12;
    o->thinkInterval = getThinkInterval(10); // never below 2, so "t mod interval = 1" can happen
    // Moves an enemy spawned inside a wall out the way it faces, by at most 10 steps of 20, so 200
    // in all. The test point lies 10 above its y.
    for (int i = 0; i < 10 && getWall(int(o->x), int(o->y + 10)); ++i) o->x += o->facing * 20;

    CoinRule coins;
    // The special may have removed the object, so nothing below may touch it then.
    if (!applyKindRow(o, coins)) return;

    // The spawner's entry state wins over the state from the row or the special.
    if (o->entryState > 0) {
        o->state = o->entryState;
        if (o->entryState == 1729) o->sprite->setVisible(false);
    }
    o->sprite->setAnchorPoint(eng::Vec2(o->spriteAnchorX, o->spriteAnchorY));
    // Refilled here because a special may have raised maxPoise alone, as setNameless does.
    o->poise = o->maxPoise;
    // Taken only now, so rows and specials need to set just hp.
    o->maxHp = o->hp;

    int n = coins.fixed >= 0 ? coins.fixed : int(o->maxHp);
    // With 13 hit points and mul 2: rounded up to 20, then 20 x 2 x 2 = 80.
    n = int(float(roundUpTo10(n)) * coins.mul * 2);
    if (o->mount) n += 20;

    if (o->isBoss) {
        // A boss pays the stage bonus instead; its hit points, coin rule and mount don't count.
        n = getStageBonus(currentStageID);
        showBossName(o);
        // Only the first boss brings up the bar, lock and music. One that joins while the bar is
        // up changes just the name.
        if (!isBossBarShown()) {
            setBarShown(true, currentStageID < 15 || isBossVBoss ? 0 : -1);
            updateBossBar();
            lockScreenFrame = frameCount + 480;
            fadeInMusic("bgmboss1.mp3");
        }
    }
    // Experience takes the amount before the player's coin ratio, which affects only the coins.
    o->xpValue = n;
    o->coins = int(float(n) * getMyCoinRatio());

    if ((o->isBoss || o->isMiniboss) && player) {
        sendMessage(formatText("showBoss %d %d %d %d %d", currentBossBorder, int(cameraX), int(cameraY), int(player->x),
                               int(player->y)));
        // Follows the poise refill above and sets poise again itself, so the scaled value is the
        // one that stays.
        scaleBossForPlayers(o, getPlayerCount());
    }
    // A miniboss shows the bar at full opacity at once, without the screen lock or boss music.
    if (o->isMiniboss && !isBossVBoss) {
        showBossName(o);
        setBarShown(true, 255);
        updateBossBar();
    }
}

// hp and damage are flat numbers here, so the difficulty ratios don't affect a fighter's strength.
struct Fighter {
    int kind;
    const char* prefix; // the picture is "%swalk0.png"
    float scale;
    int thinkInterval;
    float hp;
    float damage;
};

// spawnFighter takes the position in this list, so inserting or reordering rows changes which
// fighter an index means. Add new ones at the end.
static const Fighter kFighters[] = {
    {1825, "bossbearwolf", 2.2f, 6, 110, 13},
    {2030, "bossjacob", 1.8f, 5, 110, 11},
    {2020, "char7", 1.8f, 11, 80, 8},
    {2110, "char6", 1.5f, 10, 110, 11},
    {2000, "bossleratte", 2, 5, 110, 11},
    {1920, "bossabigail", 2.2f, 5, 110, 13},
    {1965, "enemysaberwuuf", 2.2f, 6, 100, 12},
    {1721, "bosseagle", 1.4f, 5, 100, 10},
    {2080, "bossstraxarr", 2.2f, 10, 100, 10},
    {1584, "bossmessenger", 2.2f, 9, 100, 9},
    {1706, "enemymacabre", 2.2f, 4, 130, 12},
    {1835, "bossenvoy", 1.8f, 5, 100, 11},
    {1021, "bossbvulcrux", 2.2f, 4, 140, 14},
};

// Sets up one contestant: the flags go in first, setEnemy gives the kind's behaviour, and the
// table's numbers replace its strength last.
Obj* spawnFighter(int index, bool side, int x, int y) {
    if (index < 0 || index >= int(sizeof kFighters / sizeof kFighters[0])) {
        eng::log("spawnFighter bad index %d", index);
        return nullptr;
    }
    const Fighter& f = kFighters[index];
    Obj* o = doSpawnAllie(formatText("%swalk0.png", f.prefix), f.prefix, f.kind, x, y, f.scale, getNextID(), side);
    if (o->state == o->idleState) o->state = 1450;
    // Side decides the direction here, not the camera as in doSpawnEnemy, so the sprite has to be
    // mirrored again.
    o->facing = side ? -1.0f : 1.0f;
    o->sprite->setScaleX(o->facing * o->scale);
    o->invulnUntil = frameCount + 180;
    // Has to come before setEnemy, which reads it to bring up the boss bar.
    o->isBoss = true;
    // A fighter on the players' side spawned at x 300 heads for 500, an enemy there for 100.
    o->destX = float(x) + o->facing * 200;
    setEnemy(o);
    if (!o->sprite) return o;
    // These come after setEnemy because it writes the same fields.
    o->thinkInterval = f.thinkInterval;
    o->hp = o->maxHp = f.hp;
    o->damage = o->baseDamage = f.damage;
    o->coins = 0;
    // Called again because the bar was filled from the hit points that setEnemy gave.
    updateBossBar();
    return o;
}

void doNuke(bool side) {
    objectMap.forEach([&](const std::string&, Obj* o) {
        // Sends living objects of one side straight into their death state, without a hit. Those
        // whose deathState is 0, such as the EG 209K head, are passed over.
        if (o->side == side && o->hp > 0 && o->deathState >= 1) setObjState(o, o->deathState);
    });
}
