/*
 * Supplies the checks and effects that skill states use while they run: level gates, sounds,
 * hurt-box edits, healing and blasts. Both gates go through one lookup in the skill table and
 * differ in the row and level they feed it. Timed effects are stored as a frame number on the
 * object, its box or the global pause, to be compared with a clock. castSpellBlast instead follows
 * the caller's step count and chains the sparkle, the pause and the wide blast.
 */
#include "behaviours/hero_skills_kit.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/body_placement.h"
#include "core/grid.h"
#include "behaviours/object_kinds.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "core/combat.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/hero_tables.h"
#include "progress/stats.h"
#include <algorithm>

static bool unlockedAt(int row, int level, int skill) {
    if (skill < 1 || skill >= kSkillColumns) return false;
    int lv = skillLv[row][skill];
    // A zero in the table means the skill is not unlocked at any level; without the first test,
    // level 0 would pass it.
    return lv > 0 && level >= lv;
}

bool hasSkill(const Obj* o, int skill) {
    // Every hero unlocks at the same levels; kinds that only borrow a hero's state read hero 1's row.
    int row = o->kind >= 1 && o->kind < kHeroRows ? o->kind : 1;
    return unlockedAt(row, skillLevel(o), skill);
}

bool levelHasSkill(int level, int skill) { return unlockedAt(1, level, skill); }

int skillLevel(const Obj* o) {
    bool hero = o->kind >= 1 && o->kind < kHeroRows;
    // A hero at level 0 keeps 0 and so has no skills, while any other kind at 0 counts as 20.
    return o->level == 0 && !hero ? 20 : o->level;
}

bool isHero(const Obj* o) { return o && o->isPlayer && !o->side && o->cloneIndex < 1; }

float ownCriticalChance(const Obj* o) { return isLocalPlayer(o) ? float(getCriticalChance()) : 0; }

void playHeroSound(const Obj* o, const char* suffix) {
    if (o->skin >= 1) playSound(formatText("char%d", o->kind) + suffix);
    else playSound(o->prefix + suffix);
}

HitBox* ownHurtBox(Obj* o) {
    if (o->side || o->proneIndex <= 0 || o->proneIndex >= MAX_PRONE) return nullptr;
    HitBox* b = &prone[o->proneIndex];
    // The index alone is not enough: a slot owned by another object must not be reshaped through
    // this one.
    return b->owner == o ? b : nullptr;
}

void reshapeOwnHurtBox(Obj* o, float offsetY, float halfHeight) {
    if (HitBox* b = ownHurtBox(o)) {
        b->offsetY = int(offsetY * o->scale);
        b->halfHeight = int(halfHeight * o->scale);
    }
}

int addScaledHurtBox(Obj* o, float ox, float oy, float w, float h, int life) {
    int slot = addProne(o, int(ox * o->facing * o->scale), int(oy * o->scale), int(w * o->scale), int(h * o->scale));
    // A slot of 0 or less gets no expiry and is returned as it is, so callers can test for it.
    if (slot > 0) (o->side ? proneAI : prone)[slot].expiry = frameCount + life;
    return slot;
}

void superPause(const Obj* o) {
    superPauseFrame = frameCountAll + 40;
    superX = int(o->x - o->facing * 100);
    superY = int(o->y + 300);
    playSound("supercharge.mp3");
}

bool waterFall(Obj* o) {
    if (!isWaterStage) return false;
    switchObjState(o, OBJSTATE_PLAYERFALL);
    return true;
}

Obj* spawnFade(const std::string& image, float x, float y) { return spawnEffect(image, x, y, KIND_FADE, 0); }

void lightningHeal(Obj* hero) {
    if (!hero || hero->hp <= 0) return;
    // With 40 most health, 5 % is 2 and is raised to 3; with 200 it is 10; with 1000 it is 50 and
    // is cut to 20.
    float h = std::min(20.0f, std::max(3.0f, hero->maxHp * 0.05f));
    hero->hp = std::min(hero->maxHp, hero->hp + h);
    // The number shown is the full heal, even when the cap at maxHp let less of it through.
    spawnFXHP(hero->x, hero->y + 100, h, "miniwaku2.fnt");
    spawnEffect("fxlightning2.png", hero->x, hero->y + 100, KIND_FXLIGHTNING2, 0);
}

void viewWideBlast(Obj* o) {
    screenShakeY = 15;
    addPlainBox(o, 0, 0, int(cameraMidX), int(cameraHeight * 0.6f), 9);
    o->damage = o->baseDamage * 3;
    o->poiseDamage = 200;
    Obj* flash = spawnFade("fxcharge1.png", o->x, o->y);
    flash->sprite->setScaleX(8);
    flash->sprite->setScaleY(3);
    flash->scaleStep = 2;
    flash->fadeStep = 5;
}

Obj* spawnPoseFade(Obj* o, const std::string& image, int fadeStep) {
    Obj* fade = spawnFade(image, o->x, o->y);
    fade->fadeStep = fadeStep;
    fade->sprite->setScaleX(o->sprite->getScaleX());
    fade->sprite->setScaleY(o->sprite->getScaleY());
    return fade;
}

void castSpellBlast(Obj* o, int t, const char* picture, const char* sound) {
    float s = o->scale, f = o->facing;
    if (t == 1) {
        Obj* sparkle = spawnFade("fxsparkle.png", o->x - s * f * 30, o->y + s * 160);
        sparkle->scaleStep = 0.1f;
        sparkle->spin = 10;
        setPicture(o, picture);
        // This runs on frameCount, while the pause started below runs on frameCountAll, so 60 and
        // 40 are not lengths on the same clock.
        o->invulnUntil = frameCount + 60;
        superPause(o);
    }
    if (t == 2) {
        playSound(sound);
        viewWideBlast(o);
    }
}

void keepVictimOutOfWalls(Obj* victim, const Obj* hero) {
    if (getWallChar(int(victim->x), int(victim->y))) victim->x = hero->x;
    // This tests the x the line above may have changed, so the order matters: placeBody steps in
    // when the body does not fit there either.
    if (!bodyFreeAt(int(victim->x), int(victim->y))) placeBody(victim, victim->x, victim->y);
}
