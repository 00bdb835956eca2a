#include "behaviours/hero_skills_kit.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/object_kinds.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/world_needs.h"
#include "progress/hero_tables.h"
#include "engine/sprite.h"
#include "play/play.h"

bool hasSkill(const Obj* o, int skill) {
    if (skill < 1 || skill >= kSkillColumns) return false;
    // Every hero unlocks at the same levels; kinds that only borrow a hero's state read hero 1's row.
    int row = o->kind >= 1 && o->kind < kHeroRows ? o->kind : 1;
    int lv = skillLv[row][skill];
    return lv > 0 && o->level >= lv;
}

void playHeroSound(const Obj* o, const char* suffix) {
    if (o->skin >= 1) playSound(formatText("char%d", o->kind) + suffix);
    else playSound(o->prefix + suffix);
}

HitBox* ownHurtBox(Obj* o) {
    if (o->side || o->proneIndex <= 0 || o->proneIndex >= MAX_PRONE) return nullptr;
    HitBox* b = &prone[o->proneIndex];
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

void castSpellBlast(Obj* o, int t, const char* picture, const char* sound) {
    float s = o->scale, f = o->facing;
    if (t == 1) {
        Obj* sparkle = spawnFade("fxsparkle.png", o->x - s * f * 30, o->y + s * 160);
        sparkle->scaleStep = 0.1f;
        sparkle->spin = 10;
        setPicture(o, picture);
        o->invulnUntil = frameCount + 60;
        superPause(o);
    }
    if (t == 2) {
        playSound(sound);
        screenShakeY = 15;
        // The blast reaches across the whole view.
        addPlainBox(o, 0, 0, int(cameraMidX), int(cameraHeight * 0.6f), 9);
        o->damage = o->baseDamage * 3;
        o->poiseDamage = 200;
        Obj* flash = spawnFade("fxcharge1.png", o->x, o->y);
        flash->sprite->setScaleX(8);
        flash->sprite->setScaleY(3);
        flash->scaleStep = 2;
        flash->fadeStep = 5;
    }
}
