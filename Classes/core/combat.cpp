/*
 * Turns a hit between an attack box and a hurt box into damage, states, effects and messages. The
 * collision pass first calls onAttackAI or onAttackPlayer for what the hit does to the attacker,
 * then, unless the hurt box is a block, onHurtAI or onHurtPlayer for the victim. The hurt path
 * tries block and shield, works out the damage and ends in hurtOutcome, which chooses death,
 * flinch or knockdown. Hits feed comboCountAll, which checkComboAll shows and clears, and
 * spawnCoinsObj turns an object's coins into pickups.
 */
#include "core/combat.h"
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
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <algorithm>
#include <cmath>

// Index 0 counts hits by attackers whose side is false, index 1 those whose side is true.
int comboCountAll[2];

enum {
    KIND_FXSPARKLE = 2132,
    KIND_FXSKULL = 2133,
    KIND_FXCRITNUMBER = 2134,
    KIND_FXCRIT = 2135,
    KIND_FXBLAST = 1644,
    KIND_FXBURST = 1108,
    KIND_FXHIT = 1106,
    KIND_FXBLOCK = 1107,
    KIND_FXCOMBO = 1109,
    KIND_FXHP = 1187,
    KIND_COIN = 1188,
    KIND_HEART = 1630,
    KIND_BOSSABRAXUSS = 1785,
};

// Roughly thirds of a circle in radians, which spreads the three effects evenly.
static const float kTrioAngles[3] = {0, 2.07f, 4.14f};

static Obj* spawnFx(const std::string& image, int kind, float x, float y, float angle, int z = -1) {
    Obj* o = spawnObj(image, int(x), int(y), kind, angle, getNextID());
    // The default of -1 leaves the sprite at the depth it was spawned with.
    if (z >= 0 && layerMain) layerMain->reorderChild(o->sprite, z);
    return o;
}

Obj* spawnBurst(float x, float y) {
    float a = rndf(6);
    return spawnFx("fxcharge1.png", KIND_FXBURST, x, y, a);
}

static void burstAndRemove(Obj* o) {
    spawnBurst(o->x, o->y);
    removeObj(o);
}

// Three effects circling the victim (sparkles, skulls).
static void spawnTrio(const char* image, int kind, int hx, int hy, const Obj* v, float damage) {
    for (float a : kTrioAngles) {
        Obj* fx = spawnFx(image, kind, float(hx), float(hy), a, 40);
        // The victim is held by id, not by pointer, so its removal leaves nothing dangling in the
        // effect.
        fx->controllerID = v->id;
        fx->damage = fx->baseDamage = damage;
    }
}

// The dark blast left at a hit point: a tenth of the attacker's base damage.
Obj* spawnBlast(const Obj* a, int hx, int hy) {
    Obj* fx = spawnFx("fxcrit2.png", KIND_FXBLAST, float(hx), float(hy), 0, 40);
    fx->facing = a->facing;
    // Taking over side and isRemote makes the blast count for the same side and peer as its
    // attacker.
    fx->side = a->side;
    fx->isRemote = a->isRemote;
    fx->damage = fx->baseDamage = float(a->baseDamage * 0.1);
    return fx;
}

// The carrier's sprite is hidden and the label shows in its place. A scale of 0 keeps the label's
// own size.
static void attachLabel(Obj* carrier, const std::string& text, const char* font, float scale) {
    carrier->sprite->setVisible(false);
    carrier->label = createTextBMP(layerMain, text, font, carrier->x, carrier->y);
    if (carrier->label && scale > 0) carrier->label->setScale(scale);
}

// A victim at x 300 hit from 200 gets -1 and looks left at the attacker; equal positions give 1.
// Only the field changes, so mirrorSprite must follow for the sprite to turn.
static void faceAttacker(Obj* v, const Obj* a) { v->facing = v->x > a->x ? -1.0f : 1.0f; }

static void mirrorSprite(Obj* o) {
    if (o->sprite) o->sprite->setScaleX(o->scale * o->facing);
}

static void updateBossBarFor(const Obj* v) {
    if (v->isBoss || v->isMiniboss) updateBossBar();
}

// The hurt outcome with the knockback the peers apply.
static void sendHurtAction(const Obj* v) {
    // Call this after setObjState, since the text carries the state as it stands now.
    sendMessage(formatText("%s %d %f %f", getActionMsg(v).c_str(), v->state, v->knockbackX, v->knockbackY));
}

static bool isSkullAttack(const Obj* a) {
    return (a->state == 1628 && a->level > 19) || a->state == 2161 || a->state == 2147;
}

static void trySkull(Obj* v, const Obj* a, int hx, int hy) {
    // Allows one trio in 30 frames: set at frame 100, the mark is 130 and the next trio can come
    // at 131.
    if (v->skullUntil >= frameCount) return;
    v->skullUntil = frameCount + 30;
    spawnTrio("fxskull.png", KIND_FXSKULL, hx, hy, v, a->baseDamage);
}

static void trySparkle(Obj* v, int hx, int hy) {
    // onHurtAI reads this flag further on in the same hit and drops the victim's poise.
    v->sparkled = true;
    spawnTrio("fxsparkle.png", KIND_FXSPARKLE, hx, hy, v, 0);
}

// Returning early ends only the attacker's part, as the collision pass still calls the hurt
// method. An attacker removed here goes on to deal its damage there; its fields stay readable
// because doAllCol retains it during the scan.
void onAttackAI(Obj* v, Obj* a, int hx, int hy) {
    if (!v || !a) return;
    // Without a local player there is no base damage to lend.
    if (a->damage == 0 && player) a->damage = player->baseDamage;
    if (a->state == 2148) {
        a->aiStep = 1;
        a->nextActionFrame = frameCount + 1;
    }
    if (a->state == 1966) setObjState(a, 1970);
    if (a->state == 1655) {
        if (a->level > 11 && v->sparkleUntil < frameCount) trySparkle(v, hx, hy);
        a->vx = rndf(20) - 10;
        a->vy = rndf(5) + 3;
        // This frees the boxes for later passes. The scan in progress works on its own copy and
        // can still reach other victims.
        removeAttack(a);
    }
    if (v->isMissile && (a->state == 1828 || a->state == 1921 || a->state == 1171 || a->state == 1977)) {
        // The burst projectile loses its sprite, so the onHurtAI call that follows returns at
        // once.
        burstAndRemove(v);
        return;
    }
    if (a->state == 1620 && a->cloneIndex < 1) {
        if (v->isMissile) {
            Obj* fade = spawnFx("fxcrit2.png", 1451, float(hx), float(hy), 0);
            fade->spin = 5;
            fade->scaleStep = 0.03f;
            burstAndRemove(v);
            return;
        }
        playSound(a->prefix + "skill0b.mp3");
        spawnBlast(a, hx, hy)->level = a->level;
    }

    // These two kinds are used up by their first hit whatever their hp, so they are handled before
    // the missile count below.
    if (a->kind == 1626 || a->kind == 1731) {
        spawnBurst(float(hx), float(hy));
        a->freezeUntil = v->freezeUntil = frameCount + 12;
        removeObj(a);
        return;
    }
    if (a->isMissile) {
        // A missile's hp is the number of hits it can make: with 3 it bursts on the third. One
        // used up here returns before the follow-up effects below.
        a->hp -= 1;
        if (a->hp <= 0) {
            spawnBurst(float(hx), float(hy));
            removeObj(a);
            return;
        }
    }
    if (a->kind == 1601) {
        spawnBurst(float(hx), float(hy));
        a->freezeUntil = v->freezeUntil = frameCount + 12;
        removeObj(a);
    } else if (a->kind == 1631) {
        float angle = rndf(twoPI);
        Obj* o = spawnFx("fxcrit1.png", 1632, a->x, a->y, angle);
        o->level = a->level;
        o->scale = a->level > 9 ? 1.8f : 1.0f;
        o->sprite->setScale(o->scale);
        o->side = a->side;
        o->prefix = a->prefix;
        o->damage = o->baseDamage = a->baseDamage;
        // With the kind cleared, this branch cannot match the same object a second time.
        a->kind = 0;
        removeObj(a);
    } else if (a->kind == 1602) {
        float ox = float(rnd(60) - 30);
        float oy = float(rnd(60) - 30);
        float angle = rndf(twoPI);
        Obj* o = spawnFx(a->prefix + "_1.png", 1604, a->x + ox, a->y + oy, angle);
        o->scale = 2;
        o->sprite->setScale(2);
        o->side = a->side;
        o->prefix = a->prefix;
        o->damage = o->baseDamage = a->baseDamage;
        a->kind = 0;
        removeObj(a);
    }
}

void onAttackPlayer(Obj* v, Obj* a, int hx, int hy) {
    if (!v || !a) return;
    // Set before the shared path, which would otherwise lend an enemy the local player's base
    // damage.
    if (a->damage == 0) a->damage = 10;
    onAttackAI(v, a, hx, hy);
}

// A block by a guarding enemy; true when it absorbed the hit.
static bool blockHit(Obj* v, Obj* a) {
    // About a third gets through: 100 damage costs 33 hp.
    v->hp = float(double(v->hp) - double(a->damage) * 0.33);
    updateBossBarFor(v);
    if (v->kind != KIND_BOSSABRAXUSS) {
        faceAttacker(v, a);
        mirrorSprite(v);
    }
    setObjState(v, v->blockState);
    sendHurtAction(v);
    v->guarding = true;
    removeAttack(a);
    // When the reduced damage still kills, false lets onHurtAI carry on to hurtOutcome, which
    // handles the death.
    return v->hp > 0;
}

static bool shieldStance(const Obj* v, const Obj* a) {
    if (v->state == 202) return true;
    if (v->state != 201) return false;
    // For facing 1 at x 300, an attacker at 200 is behind. State 201 shields only against such
    // hits, and only while dot is more than 30 away; 202 shields from either direction.
    bool behind = (v->facing >= 0 && a->x <= v->x) || (v->facing < 0 && a->x > v->x);
    return behind && dot && std::fabs(dot->x - v->x) > 30;
}

// The local player's stand and crouch take part of a hit; true when it absorbed it.
static bool shieldHit(Obj* v, Obj* a, int hx, int hy) {
    // Kind 1 from level 9 and kind 7 from level 8 take 22 percent, others 33, so 50 damage costs
    // 11 or 16.5 hp.
    double factor = (v->kind == 1 && v->level > 8) || (v->kind == 7 && v->level > 7) ? 0.22 : 0.33;
    v->hp = float(double(v->hp) - double(a->damage) * factor);
    removeAttack(a);
    faceAttacker(v, a);
    v->freezeUntil = frameCount + a->hitFreeze;
    a->freezeUntil = frameCount + a->hitFreeze + 2;
    // Relies on faceAttacker having run: a victim now facing left (-1) gets vx 20 and slides
    // right, away from the attacker.
    v->vx = v->facing * -20;
    playSound(formatText("char%dshield%d.mp3", v->kind, rnd(3)));
    playSound(formatText("%sblock%d.mp3", v->prefix.c_str(), rnd(3)));
    spawnFx("fxblock.png", KIND_FXBLOCK, float(hx), float(hy), 0, 31);
    mirrorSprite(v);
    if (v->hp > 0) {
        setObjState(v, 202);
        return true;
    }
    v->hp = 0;
    return false;
}

static float criticalDamage(Obj* v, const Obj* a, int hx, int hy) {
    // An ELEMENT_FIERY hit of 100 becomes 250, other elements give 200. The kinds below add half
    // the plain damage, so fiery from kind 3 at level 14 makes 300.
    float damage = a->damage * (a->element == ELEMENT_FIERY ? 2.5f : 2.0f);
    if ((a->kind == 3 && a->level > 13) || (a->kind == 7 && a->level > 8)) damage += a->damage * 0.5f;
    Obj* number = spawnFx("fxhurt0.png", KIND_FXCRITNUMBER, float(hx), float(hy), 0, 40);
    attachLabel(number, formatText("%d", int(damage)), "miniwaku1.fnt", 0);
    spawnFx(formatText("fxcrit%d.png", a->element), KIND_FXCRIT, float(hx), float(hy), 0)->element = a->element;
    if (a->element == ELEMENT_DARK) spawnBlast(a, hx, hy);
    if (a->element == ELEMENT_BRIGHT && v->sparkleUntil < frameCount && v->kind != 1534 && v->kind != 1535)
        trySparkle(v, hx, hy);
    if (a->element == ELEMENT_TOXIC) trySkull(v, a, hx, hy);
    return damage;
}

static void hurtOutcome(Obj* v, Obj* a) {
    if (v->hp <= 0) {
        onObjDie(v);
        faceAttacker(v, a);
        // The sprite is tested because handling the death may already have taken it away.
        if (v->sprite) v->sprite->setRotation(0);
        if (v->deathState > 0) {
            // Other victims lose their hurt boxes at death, while the local player's are left in
            // place here.
            if (v != player) removeProne(v);
            setObjState(v, v->deathState);
            sendAction(v);
        }
    } else if (v->poise > 0 || v->knockdownState < 1 || a->unblockable) {
        // Reached while poise is left, when there is no knockdown state, or for an unblockable
        // attack. The last also skips the hurt state, so it costs hp without interrupting the
        // victim.
        if (!v->hurtSound.empty()) playSound(v->hurtSound);
        if (v->hurtState > 0 && !a->unblockable && rnd(100) < v->stunChance) {
            faceAttacker(v, a);
            setObjState(v, v->hurtState);
            sendHurtAction(v);
        }
    } else {
        if (v->kind != KIND_BOSSABRAXUSS) faceAttacker(v, a);
        if (!v->hurtSound.empty()) playSound(v->hurtSound);
        if (v->sprite) v->sprite->setRotation(0);
        setObjState(v, v->knockdownState);
        sendAction(v);
    }
}

void onHurtAI(Obj* v, Obj* a, int hx, int hy) {
    // An hp of 999999 or more marks an object that takes no damage; a null sprite means it was
    // removed, perhaps by the onAttackAI call just before.
    if (!v || !a || v->hp >= 999999 || !v->sprite) return;
    if (!a->unblockable) {
        v->lastAttackerID = a->id;
        v->knockbackX = float(a->knockbackXDealt) * v->knockbackTakenFactor * a->knockbackDealtFactor;
        v->knockbackY = float(a->knockbackYDealt);
        // Zero, whether from the attack or from a factor, is replaced by 18 on either axis.
        if (v->knockbackX == 0) v->knockbackX = 18;
        if (v->knockbackY == 0) v->knockbackY = 18;
        a->hitFreeze = v->hitFreeze = 4;
    }
    if (a->cloneIndex >= 1) {
        a->hitFreeze = 2;
        a->spawnFrame -= 10;
        eng::log("ignorestun %s", a->prefix.c_str());
    }
    // Two projectiles destroy each other, while one without a hurt state ignores any other attack.
    if (v->isMissile && a->isMissile) {
        burstAndRemove(a);
        burstAndRemove(v);
        return;
    }
    if (v->isMissile && v->hurtState < 1) return;

    bool blocking = v->state == v->blockState || rnd(100) < v->blockChance;
    // blockHit must stay last in this chain, because calling it already takes hp and changes
    // state. The guard also needs footing 20 below the victim and cannot start from the hurt
    // state.
    if (blocking && v->state != v->hurtState && getPlatform(int(v->x), int(v->y - 20)) && !a->unblockable &&
        v->guarding && blockHit(v, a))
        return;
    if (shieldStance(v, a) && shieldHit(v, a, hx, hy)) return;

    if (isSkullAttack(a)) trySkull(v, a, hx, hy);
    if (a->state == 1628 && rnd(100) <= 39) spawnFx("loot_heart.png", KIND_HEART, v->x, v->y + 170, 0);

    bool critical = a->critChance > float(rnd(100));
    float damage = critical ? criticalDamage(v, a, hx, hy) : a->damage;
    // Comes after criticalDamage, which may have just set the flag. With poise at 0 the hit
    // normally goes on to a knockdown if the victim has that state and the attack can be blocked.
    if (v->sparkled) v->poise = 0;

    v->lastHurtFrame = frameCount;
    v->hp -= damage;
    v->lastDamage = damage;
    v->poise -= a->poiseDamage;
    updateBossBarFor(v);
    // A critical has already shown its own number in criticalDamage.
    if (!critical) spawnFXHP(v->x, v->y + 100, damage, v == player ? "miniwaku3.fnt" : "miniwaku0.fnt");

    float sparkAngle = rndf(6);
    spawnFx("fxhit2_0.png", KIND_FXHIT, float(hx), float(hy), sparkAngle)->facing = -a->facing;
    playSound(formatText("hitflesh%d.mp3", 1 + rnd(4)));
    if (v->hurtState < 1) v->flashUntil = frameCount + 4;
    comboCountAll[a->side ? 1 : 0] += 1;
    if (a->hitInvuln > 0) v->invulnUntil = frameCount + a->hitInvuln;

    // Heavy victims stop the swing; light ones get a short breather.
    if (v->maxHp >= aiHPRatio * 10 || a->isMissile) {
        removeAttack(a);
        v->freezeUntil = frameCount + a->hitFreeze;
        a->freezeUntil = frameCount + a->hitFreeze + 1;
        if (v->isBoss && v->hp <= 0) v->freezeUntil = a->freezeUntil = frameCount + a->hitFreeze * 4;
    }
    // Both limits can apply, and then these values win. With aiHPRatio 10 and maxHp 200, a
    // hitFreeze of 4 first holds the victim for 4 frames and the attacker for 5, then both drop to
    // 1, with 9 frames of invulnerability.
    if (v->maxHp < aiHPRatio * 30) {
        v->invulnUntil = int(frameCount + 8 + a->hitFreeze * 0.4);
        v->freezeUntil = a->freezeUntil = int(frameCount + a->hitFreeze * 0.4);
    }
    hurtOutcome(v, a);
    // Turns the sprite only now, once hurtOutcome has settled the facing.
    mirrorSprite(v);
}

void onHurtPlayer(Obj* v, Obj* a, int hx, int hy) { onHurtAI(v, a, hx, hy); }

// The combo of side i goes on while a victim of the other side still reels.
static bool comboRunning(int i) {
    // Count 0 belongs to attackers whose side is false, so its victims are those whose side is
    // true.
    bool victimSide = i == 0;
    bool running = false;
    objectMap.forEach([&](const std::string&, Obj* o) {
        // forEach has no early exit here, so once a reeling victim is found the remaining objects
        // are passed over.
        if (running || o->side != victimSide) return;
        if (o->state == 1617 || o->state == OBJSTATE_GRABBED) running = true;
        else if (o->hurtState > 0 && o->state == o->hurtState && o->hp > 0) running = true;
        else if (o->knockdownState > 0 && o->state == o->knockdownState && o->hp > 0 && frameCount >= o->invulnUntil)
            running = true;
    });
    return running;
}

static void showComboText(int count) {
    if (!player) return;
    // Keeps the text 300 inside both camera edges: with cameraX 0 and a width of 1280, x stays
    // between 300 and 980.
    float x = std::min(std::max(player->x, cameraX + 300), cameraX + cameraWidth - 300);
    float y = std::min(player->y + 150, cameraY + cameraHeight * 0.6f);
    Obj* carrier = spawnFx("fxhit2_0.png", KIND_FXCOMBO, x, y, 0);
    attachLabel(carrier, formatText("%d COMBO", count), "miniwaku0.fnt", 0);
}

void checkComboAll() {
    for (int i = 0; i < 2; ++i) {
        if (comboRunning(i)) continue;
        // A single hit shows nothing, but its count is cleared all the same.
        if (comboCountAll[i] > 1) showComboText(comboCountAll[i]);
        comboCountAll[i] = 0;
    }
}

Obj* spawnFXHP(float x, float y, float value, const char* font) {
    Obj* carrier = spawnFx("fxhurt0.png", KIND_FXHP, x, y, 0);
    // Rounded up, so damage of 0.3 shows as 1 and not 0.
    attachLabel(carrier, formatText("%d", int(std::ceil(value))), font, 0.5f);
    return carrier;
}

// Row order matters: spawnCoinObj pairs row k with draw r[4 - k] and falls back to the last row.
struct CoinLook {
    int value;
    const char* image;
    float scale;
};
// Largest first: the first draw over its threshold decides.
static const CoinLook kCoinLooks[] = {
    {1000, "loot_gem4.png", 5}, {500, "loot_gem3.png", 3},       {200, "loot_gem2.png", 2},
    {100, "loot_gem1.png", 1.6f}, {50, "loot_coingold_0.png", 1.6f}, {10, "loot_coinbronze_0.png", 1},
};

void spawnCoinObj(Obj* carrier, float x, float y) {
    if (!carrier || carrier->coins < 1) return;
    // Limits the size of one drop: 1000 coins give a range of 600, which allows the 500 gem but
    // not the 1000 one, while a boss's 300 stops at the 200 gem.
    int range = int(carrier->coins * (carrier->isBoss ? 0.3 : 0.6));
    int r[5];
    for (int& d : r) d = rnd(range);
    // r5 tests 1000, r4 500, ... r1 50.
    const CoinLook* look = &kCoinLooks[5];
    for (int k = 0; k < 5; ++k) {
        if (r[4 - k] >= kCoinLooks[k].value + 1) {
            look = &kCoinLooks[k];
            break;
        }
    }
    float px = x - 40 + float(rnd(80));
    float py = y + 40 + float(rnd(80));
    // A scattered spot inside a wall falls back to just above the given point.
    if (getWall(int(px), int(py))) {
        px = x;
        py = y + 10;
    }
    Obj* coin = spawnFx(look->image, KIND_COIN, px, py, 0);
    coin->coins = look->value;
    coin->sprite->setScale(look->scale);
    coin->sprite->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    // May go below zero: 4 coins still drop a bronze coin worth 10, leaving -6, and the next call
    // returns at once.
    carrier->coins -= look->value;
}

void spawnCoinsObj(Obj* carrier) {
    if (!carrier || carrier->coins < 1) return;
    // Rounded up, so 25 coins give 3 tries. Each drop takes at least 10, so this is enough; larger
    // ones empty the carrier sooner and the remaining calls do nothing.
    int drops = (carrier->coins + 9) / 10;
    bool inDeepWater = getMap(int(carrier->x), int(carrier->y)) == CELL_DEEPWATER && player;
    // Over deep water the drops take their height from the player and keep the carrier's x.
    float y = inDeepWater ? player->y - 50 : carrier->y;
    for (int i = 0; i < drops; ++i) spawnCoinObj(carrier, carrier->x, y);
}
