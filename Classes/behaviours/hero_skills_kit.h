// What every hero's skill states share: voice lines by skin, the skill gates that
// follow the hero's level, the own hurt box, timed hurt boxes, the super-move pause,
// the fall into water and the fade effects the skills leave behind.
#pragma once
#include <string>

class Obj;
struct HitBox;

// The hero has reached the unlock level of skill number `skill` of its skills list.
bool hasSkill(const Obj* o, int skill);
// Skill `skill` is unlocked at `level` itself, with no stand-in level: for the thrown
// things that carry their thrower's level (or none, when a foe throws them).
bool levelHasSkill(int level, int skill);
// The level the skill states read: a boss in a hero's state with no level of its own
// fights at 20, as enemy set-up gives it.
int skillLevel(const Obj* o);
// A hero of the players' side (local or mirrored), not a boss in a hero's state.
bool isHero(const Obj* o);
// The critical chance the state setters give back: the local player's luck, none for others.
float ownCriticalChance(const Obj* o);
// "char%d<suffix>" with the character number for a hero in a skin, else "%s<suffix>".
void playHeroSound(const Obj* o, const char* suffix);
// The hero's entry in the players' hurt-box table; null for enemy-side objects (a boss
// in a hero's state keeps its own box) and for objects without one.
HitBox* ownHurtBox(Obj* o);
// Moves the own hurt box up and resizes it until the stand or crouch state resets it.
void reshapeOwnHurtBox(Obj* o, float offsetY, float halfHeight);
// A hurt box at (ox, oy) with half sizes w, h, all times scale, the x offset times
// facing, in the table of the object's side, living `life` steps.
int addScaledHurtBox(Obj* o, float ox, float oy, float w, float h, int life);
// The super-move freeze, its spotlight behind and above the hero.
void superPause(const Obj* o);
// On the water stage the hero drops into the water, keeping the state clock; true when
// it did, and the step must end.
bool waterFall(Obj* o);
// A fade effect of kind KIND_FADE at (x, y).
Obj* spawnFade(const std::string& image, float x, float y);
// The lightning heal: 5 % of the hero's most health, 3 to 20, with its number and effect.
void lightningHeal(Obj* hero);
// The blast over the whole view width at the object's feet, three times its base damage,
// with the screen shake and the wide flash.
void viewWideBlast(Obj* o);
// A fade of `image` at the object's feet in its sprite's scale.
Obj* spawnPoseFade(Obj* o, const std::string& image, int fadeStep);
// The opening of the spell skills: at t = 1 the super pause, a sparkle and the spell
// picture; at t = 2 the sound and a blast over the whole view width.
void castSpellBlast(Obj* o, int t, const char* picture, const char* sound);
// A victim the hero holds down or throws: out of a wall onto the hero's line, and out of
// any rock still through its body.
void keepVictimOutOfWalls(Obj* victim, const Obj* hero);
