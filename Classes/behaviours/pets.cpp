// Pets: the common brain that follows the owner, faces the nearest enemy and now and
// then starts the pet's ability; the healer and the orbiter; every ability and the
// projectiles they launch. Projectile ids come from the pet's id, so every peer makes
// the same objects and a repeated id replaces the old one (spawnObj removes it first).
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/object_kinds.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <algorithm>
#include <cmath>

// Steps the followers of a hero and what they launch, one function per state number. A brain state
// keeps the pet near its owner and, when an enemy comes close enough and a roll succeeds, switches
// the pet to the ability of its row; the ability counts its own steps, strikes or launches on
// fixed ones, and goes back through idleState to the brain. Launched objects then run on their own
// states from the same table. Brain and abilities share the object's fields (facing, damage,
// aiStep, nextActionFrame), so a value set in one state is still there in the next.
enum {
    PET_FIRST = KIND_ITEM_PET, // pet 1
    PET_LAST = KIND_ITEM_PET + 10,
    KIND_PET_HEALER = KIND_ITEM_PET + 3,  // pet 4
    KIND_PET_ORBITER = KIND_ITEM_PET + 5, // pet 6
    KIND_PET_RABBITS = KIND_ITEM_PET + 8, // pet 9, which also heals
    KIND_PET_SMOKE_LONG = KIND_ITEM_PET + 10,
    OBJSTATE_PET_CHARGE = 2140,
    OBJSTATE_PET_SMOKE = 2141,
    OBJSTATE_PET_FIRERAIN = 2142,
    OBJSTATE_PET_LUNGE = 2144,
    OBJSTATE_PET_SPIT = 2146,
    KIND_FXPOISON = 2147,
    OBJSTATE_PET_DASH = 2148,
    OBJSTATE_PET_RABBIT = 2149,
    KIND_RABBIT = 2150,
    OBJSTATE_PET_HOMING = 2151,
    KIND_FXSMOKEBLUE = 2152,
    KIND_FALLINGORB = 2087,
    KIND_ALLY1 = 1674,
    OBJSTATE_MAGICSPARK_HURT = 1603,
};

// ---- the hero a follower serves ----

static bool isHeroFollower(const Obj* o) {
    // The eleven pet kinds are tested as one unbroken range, so no other kind may be numbered
    // between PET_FIRST and PET_LAST.
    return (o->kind >= PET_FIRST && o->kind <= PET_LAST) || o->kind == KIND_CHAR4PET || o->kind == KIND_ALLY1;
}

// Null has three causes: no controllerID, no object under that id, or a hero without a sprite. A
// hero returned from here therefore has a sprite at that moment.
Obj* followedHero(const Obj* o) {
    if (o->controllerID.empty()) return nullptr;
    Obj* hero = getObj(o->controllerID);
    return hero && hero->sprite ? hero : nullptr;
}

// The dispatch already drops orphans before a step; this keeps each state safe alone.
Obj* heroOrRemove(Obj* o) {
    // When this returns null the follower has already been handed to removeObj, so the caller must
    // return at once and not touch it again.
    Obj* hero = followedHero(o);
    if (!hero) removeObj(o);
    return hero;
}

// True means the object was removed and must not be stepped. Objects that follow no hero give
// false whatever their controllerID holds.
bool dropOrphanedFollower(Obj* o) {
    if (!isHeroFollower(o) || followedHero(o)) return false;
    removeObj(o);
    return true;
}

// The draw stands last in the chain, so a random number is taken only on a think step with the
// enemy inside the window. The window is a half-width on each axis and its edge is outside: with
// 300, an enemy 299 to the side counts and one at 300 does not.
bool rollsTrigger(Obj* o, const Obj* e, int t) {
    return isThinkStep(o, t) && std::fabs(e->x - o->x) < float(o->aiParam2) &&
           std::fabs(e->y - o->y) < float(o->aiParam3) && rndObj(o, 100) < o->aiParam1;
}

// One step of the easing flight toward (px, py), faster while the distance to
// (dx, dy) exceeds `near`, carried along by the camera. Returns the heading.
float flyToward(Obj* o, float px, float py, float dx, float dy, float near) {
    // The arguments are x before y, so heading 0 points up and a positive heading points right.
    // That is why sine drives x and cosine drives y below.
    float heading = std::atan2(px - o->x, py - o->y);
    if (getDist(int(dx - o->x), int(dy - o->y)) > near) o->speed += 1;
    o->x += std::sin(heading) * o->speed + cameraVelX;
    o->y += std::cos(heading) * o->speed;
    // While the pet is far, each step adds 1 and then keeps nine tenths, so the distance flown per
    // step settles at 10 (10 * 0.9 + 1 = 10). Inside `near` nothing is added and the speed dies
    // away, which makes the pet glide in rather than stop dead.
    o->speed *= 0.9f;
    return heading;
}

namespace {

// ---- the per-pet table ----

enum Look { LOOK_NONE, LOOK_BLINK, LOOK_FLAP, LOOK_RUN };

// One pet's settings: the state its ability runs in, the half-widths of the trigger window, the
// threshold for a draw of 100, the drawing scale, and how its idle picture changes. petBrain
// copies all but the last two fields into the object.
struct PetRow {
    int ability;
    int windowX, windowY, chance;
    float scale;
    float followX; // fixed world offset from the owner; it does not turn with the owner
    Look look;
};

// Pets 4 and 6 have brains of their own.
const PetRow kPets[11] = {
    {OBJSTATE_PET_CHARGE, 300, 200, 15, 1, -200, LOOK_NONE},
    {OBJSTATE_PET_SMOKE, 500, 250, 11, 1.2f, -200, LOOK_BLINK},
    {OBJSTATE_PET_FIRERAIN, 250, 350, 15, 1, 350, LOOK_NONE},
    {0, 0, 0, 0, 1, 0, LOOK_NONE},
    {OBJSTATE_PET_LUNGE, 250, 250, 20, 1.3f, 150, LOOK_NONE},
    {0, 0, 0, 0, 1, 0, LOOK_NONE},
    {OBJSTATE_PET_SPIT, 250, 250, 15, 1.2f, -200, LOOK_FLAP},
    {OBJSTATE_PET_DASH, 500, 250, 11, 1.2f, 150, LOOK_NONE},
    {OBJSTATE_PET_RABBIT, 500, 250, 9, 1, -200, LOOK_RUN},
    {OBJSTATE_PET_HOMING, 500, 350, 11, 1.3f, 150, LOOK_NONE},
    {OBJSTATE_PET_SMOKE, 500, 250, 15, 1.4f, 150, LOOK_BLINK},
};

// The rows stand in kind order, so PET_FIRST + 8 reads row 8, the rabbit pet. The clamp gives a
// kind outside the range the nearest end row instead of reading past the table.
const PetRow& rowOf(const Obj* pet) { return kPets[std::clamp(pet->kind - PET_FIRST, 0, 10)]; }

// Returns a picture number, or -1 for a pet whose picture the brain leaves alone. Such a pet keeps
// whatever its last ability showed.
int lookFrame(Look look, const Obj* o, int t) {
    switch (look) {
    case LOOK_BLINK: return t % 20 < 10 ? 0 : 1;
    case LOOK_FLAP: return t % 4 < 2 ? 0 : 1;
    // The run picture follows the position, one picture per 15 units of x, so the legs stop when
    // the pet stops.
    case LOOK_RUN: return ringIndex(int(o->x / 15), 6);
    default: return -1;
    }
}

// ---- shared pieces ----

void healOwner(Obj* owner, float fraction) {
    // The share is taken from maximum health and the result is capped there, while the number
    // shown is the whole share. Callers test hp > 0 first, because this would lift a dead hero off
    // zero.
    float h = owner->maxHp * fraction;
    owner->hp = std::min(owner->hp + h, owner->maxHp);
    spawnFXHP(owner->x, owner->y + 100, h, "miniwaku2.fnt");
}

// A box that replaces the one the object made last, so it never holds more than one.
void renewBox(Obj* o, int ox, int oy, int w, int h, int life) {
    removeAttack(o);
    addPlainBox(o, ox, oy, w, h, life);
}

// Returns false, as the states here do after removing their object, so an ability can end with one
// return statement.
bool backToBrain(Obj* pet) {
    setObjState(pet, pet->idleState);
    return false;
}

// A projectile of the pet under an id made from the pet's.
Obj* launch(Obj* pet, const std::string& image, float x, float y, int kind, float angle, const std::string& suffix) {
    Obj* p = spawnObj(image, int(x), int(y), kind, angle, pet->id + suffix);
    // Only side and isRemote are carried over. Damage, facing and scale are the caller's to set on
    // the returned object.
    p->side = pet->side;
    p->isRemote = pet->isRemote;
    return p;
}

// ---- 101-103, 105, 107-111: the common brain ----

bool petBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    Obj* owner = heroOrRemove(o);
    if (!owner) return false;
    const PetRow& row = rowOf(o);
    // This runs again each time an ability hands back to the brain. Mind the numbering:
    // rollsTrigger reads aiParam2 as the x window, aiParam3 as the y window and aiParam1 as the
    // chance.
    if (t == 1) {
        o->specialState = row.ability;
        o->aiParam2 = row.windowX;
        o->aiParam3 = row.windowY;
        o->aiParam1 = row.chance;
        o->scale = row.scale;
        o->thinkInterval = 10;
        o->knockbackYDealt = 5;
    }
    // The heal timer is armed on the pet's very first step; coming back from an ability
    // does not restart it.
    if (o->kind == KIND_PET_RABBITS) {
        // Zero means the timer was not armed yet. The first heal comes after 900 frames and later
        // ones 300 apart; while the owner is dead the timer stays expired, so the heal comes soon
        // after the revival.
        if (o->nextActionFrame == 0) {
            o->nextActionFrame = frameCount + 900;
        } else if (frameCount > o->nextActionFrame && owner->hp > 0) {
            o->nextActionFrame = frameCount + 300;
            healOwner(owner, 0.04f);
        }
    }
    int frame = lookFrame(row.look, o, t);
    if (frame >= 0) showPrefixed(o, "_%d.png", frame);
    // petCharge, petLunge and petDash set no damage themselves, so the value left here is what
    // they carry into their boxes.
    o->damage = o->baseDamage * 0.2f;

    float px = owner->x + row.followX;
    float py = owner->y + 120;
    // A grabbed owner may be held high up, so the pet aims near the ground, but no more than 100
    // below the owner. With the owner at 500 over ground at 100, the ground gives 200 and the next
    // line raises it to 400.
    if (owner->state == OBJSTATE_GRABBED) py = float(getGroundHeight(owner->x, owner->y)) + 100;
    py = std::max(py, owner->y - 100);
    flyToward(o, px, py, px, py, 100);

    if (Obj* e = getClosestEnemy(o)) {
        // Abilities never turn the pet, so they move and launch along the facing chosen here. With
        // no enemy found the old facing stays.
        faceToward(o, e);
        if (rollsTrigger(o, e, t)) setObjStateOwnerSend(o, o->specialState);
    }
    if (o->sprite) {
        o->sprite->setScaleX(o->facing * o->scale);
        o->sprite->setScaleY(o->scale);
    }
    return true;
}

// ---- 104: the healer stays close and heals ----

bool healerPet(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    Obj* owner = heroOrRemove(o);
    if (!owner) return false;
    float heading = flyToward(o, owner->x, owner->y + 60, owner->x, owner->y + 60, 170);
    // The healer looks where it flies, not at enemies; a heading above zero lies to the right.
    o->facing = heading > 0 ? 1.0f : -1.0f;
    mirrorFacing(o);
    // A heal that falls due while the owner is dead is skipped, not saved up. The other picture
    // below shows for 20 steps of every 900, together with each third heal.
    if (t % 300 == 0 && owner->hp > 0) healOwner(owner, 0.06f);
    showPicture(o, formatText("item_pet4_%d.png", t % 900 < 20 ? 1 : 0));
    return true;
}

// ---- 106: the orbiter circles its owner, always carrying one box ----

bool orbiterPet(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    Obj* owner = heroOrRemove(o);
    if (!owner) return false;
    // The box lives 89 steps and is renewed every 90, at t 1, 91 and so on. The owner's damage is
    // read again each time, so a change in it takes effect with the next box.
    if (t % 90 == 1) {
        o->damage = owner->baseDamage * 0.5f;
        renewBox(o, 0, 0, 40, 40, 89);
    }
    // At 0.06 radians a step a full circle takes about 105 steps.
    o->angle += 0.06f;
    o->x = owner->x + std::sin(o->angle) * 150;
    o->y = owner->y + 60 + std::cos(o->angle) * 150 * 0.8f; // an ellipse around the owner
    setRotation(o, float(t * 10));
    showPicture(o, t % 100 < 20 ? "item_pet6_1.png" : "item_pet6_0.png");
    return true;
}

// ---- 2140: charge (pet 1), 2144: lunge (pet 5) ----

bool petCharge(BehaviourCall& c) {
    Obj* o = c.obj;
    // Three steps per picture: pictures 0 to 6 last through t 20 and the state ends at 21. The box
    // comes with picture 4, and 20 steps of 4 carry the pet 80 units.
    int f = c.t / 3;
    if (f >= 7) return backToBrain(o); // still showing frame 6
    if (c.t == 12) {
        addScaledBox(o, 0, 60, 60, 60, 6);
        o->poiseDamage = 100;
    }
    o->x += o->facing * 4;
    showPrefixed(o, "_%d.png", f);
    return true;
}

bool petLunge(BehaviourCall& c) {
    Obj* o = c.obj;
    o->knockbackYDealt = 5;
    int f = c.t / 3;
    if (f >= 5) return backToBrain(o);
    // The box lasts two steps because the lunge itself ends at t 15, three steps after it appears.
    if (c.t == 12) addScaledBox(o, 40, 60, 80, 60, 2);
    o->x += o->facing * 3;
    showPrefixed(o, "_%d.png", f);
    return true;
}

// ---- 2146: poison spit (pet 7), and 2147: the glob ----

bool petSpit(BehaviourCall& c) {
    Obj* o = c.obj;
    int f = c.t / 3;
    if (f >= 6) return backToBrain(o);
    if (c.t == 12) {
        // The suffix is fixed, so a pet has one glob at a time; a new spit replaces one still in
        // flight.
        Obj* g = launch(o, "fxpoison.png", o->x + o->facing * 40, o->y, KIND_FXPOISON, 0, "poison");
        g->scale = 1.6f;
        if (g->sprite) g->sprite->setScale(1.6f);
        g->damage = o->baseDamage * 0.2f;
        g->poiseDamage = 15;
        g->facing = o->facing;
        g->hurtState = OBJSTATE_MAGICSPARK_HURT;
    }
    showPrefixed(o, "_%d.png", f);
    return true;
}

bool poisonGlob(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) o->vx = o->facing * 10;
    o->x += o->vx;
    o->y += o->vy;
    o->vy -= 0.5f;
    // Losing 6 percent a step from a start of 10 limits the sideways flight to about 167 units,
    // however far the glob falls.
    o->vx *= 0.94f;
    // Tested after the move, so the pool appears where the glob entered the wall.
    if (getWall(int(o->x), int(o->y))) {
        Obj* pool = spawnFade("fxpoisonpool.png", o->x, o->y);
        pool->fadeStep = 10;
        pool->scaleStep = 0.01f;
        removeObj(o);
        return false;
    }
    setRotation(o, degrees(std::atan2(o->vx, o->vy)));
    if (c.t % 60 == 1) renewBox(o, 0, 0, 40, 40, 59);
    return true;
}

// ---- 2148: dash (pet 8); a hit sets aiStep 1 and ends the dash's box time ----

bool petDash(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    const int D = 10;
    float s = o->scale;
    if (t == 1) {
        // The dash is timed by frame, not by t: set at t 1, this is the frame of t 44. The box,
        // the slowing and the recovery pictures all count from it, so moving it shifts everything
        // after it.
        o->nextActionFrame = frameCount + D + 33;
        o->aiStep = 0;
        showPrefixed(o, "_1.png");
        o->vx = o->vy = 0;
    }
    if (t == D) {
        showPrefixed(o, "_2.png");
        addAttackUntil(o, 0, int(s * 30), int(s * 40), int(s * 50), o->nextActionFrame);
        o->poiseDamage = 50;
        o->vx = o->facing * 14;
    }
    if (o->aiStep == 1) {
        // Step 2 marks the bounce as done; left at 1, the speed would be set to -12 again on each
        // step and never fade.
        o->aiStep = 2;
        o->vx = o->facing * -12; // bounce back
        showPrefixed(o, "_3.png");
    }
    o->x += o->vx;
    if (frameCount > o->nextActionFrame) o->vx *= 0.94f;
    int after = frameCount - o->nextActionFrame;
    if (after == 7) showPrefixed(o, "_4.png");
    if (after == 15) showPrefixed(o, "_5.png");
    if (after == 30) {
        showPrefixed(o, "_0.png");
        return backToBrain(o);
    }
    return true;
}

// ---- 2149: rabbit launch (pet 9), and 2150: the rabbit ----

bool petRabbit(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    int frame = t / 3 + 6;
    // Pictures 6 to 12 play through t 20, then picture 6 holds until the state ends at 31.
    showPicture(o, formatText("item_pet9_%d.png", frame >= 13 ? 6 : frame));
    if (t == 12) {
        // The rabbit hits with the owner's damage; without an owner there is no launch.
        Obj* owner = heroOrRemove(o);
        if (!owner) return false;
        o->x += o->facing * 20;
        setRotation(o, 0);
        // The drawn number lets several rabbits of one pet live together, since each may last 300
        // steps; a repeated number replaces the earlier one.
        std::string suffix = formatText("rabbit%d", rndObj(o, 100));
        Obj* r = launch(o, "rabbit0.png", o->x + o->facing * 20, o->y, KIND_RABBIT, 0, suffix);
        r->facing = o->facing;
        if (r->sprite) {
            r->sprite->setScaleY(1.6f);
            r->sprite->setScaleX(r->facing * r->scale);
        }
        r->damage = owner->baseDamage * 0.2f;
        r->poiseDamage = 15;
        r->angle = r->facing * halfPI;
        r->hurtState = OBJSTATE_MAGICSPARK_HURT;
        r->speed = 25;
        r->unblockable = true; // no block, no knockback
        setAnchor(r, 0.5f, 0.1f);
    }
    if (t >= 31) return backToBrain(o);
    return true;
}

bool rabbit(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    int f = (t / 5) % 5;
    showPicture(o, formatText("rabbit%d.png", f));
    if (t == 1) o->vx = o->facing * 12;
    // The two axes are moved and tested apart, so a block met while falling only undoes y, and a
    // block met while running only undoes x and turns the rabbit round.
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    o->vy -= 0.6f;
    o->x += o->vx;
    o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        o->facing = -o->facing;
        mirrorFacing(o);
        o->vx = o->facing * 12;
    }
    o->vx *= 0.95f;
    // Picture 2 covers five steps in each 25 (t 10 to 14, 35 to 39), so a hop can start only then
    // and only from firm footing.
    if (f == 2 && standsOnPlatform(o)) { // a hop
        o->vy = 4;
        o->vx = o->facing * 11;
    }
    if (t % 30 == 1) {
        removeAttack(o);
        addScaledBox(o, 0, 40, 40, 40, 29);
    }
    if (o->x < cameraX || o->x > cameraX + cameraWidth || t > 300) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 2142: fire rain (pet 3); the orbs are the falling orbs of 2087 ----

bool petFireRain(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    showPicture(o, "item_pet3_1.png");
    // Two steps up and two down cancel out, so the pet does not drift.
    o->y += t % 4 < 2 ? 2 : -2; // a shiver
    if (t % 4 == 1) setRotation(o, float(-2 - rndObj(o, 2)));
    if (t % 4 == 3) setRotation(o, float(rndObj(o, 2) + 2));
    // Seven orbs, at t 22, 24 and so on to 34. Their ids carry t, so they do not replace each
    // other, but the next rain replaces any that are left.
    if (t >= 22 && t <= 34 && t % 2 == 0) {
        // Places the orb from 70 units behind the pet to about 300 ahead, at the upper edge of the
        // view.
        float ox = o->facing * float(rndObj(o, 370) - 70);
        Obj* b = launch(o, "fxstraxarrball0.png", o->x + ox, cameraY + cameraHeight, KIND_FALLINGORB, 0,
                        formatText("ball%d", t));
        setAnchor(b, 0.5f, 0.5f);
        b->scale = 1;
        if (b->sprite) {
            b->sprite->setScale(1);
            b->sprite->setScaleX(0.6f);
        }
        b->facing = o->facing;
        b->isAlly = o->isAlly;
        b->replicated = o->replicated;
        b->baseDamage = b->damage = o->baseDamage * 0.3f;
    }
    if (t >= 51) {
        // The brain shows no picture for this pet, so the resting one must be put back here.
        showPicture(o, "item_pet3_0.png");
        return backToBrain(o);
    }
    return true;
}

// ---- 2151: homing missile (pet 10) ----

bool petHoming(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        showPicture(o, "item_pet10_3.png");
        setRotation(o, o->facing * -20);
    }
    if (t == 4) {
        showPicture(o, "item_pet10_0.png");
        setRotation(o, o->facing * 20);
        std::string suffix = formatText("homing%d", rndObj(o, 100));
        // The start point grows with the pet: at scale 1.3 the missile appears 78 units ahead.
        Obj* m = launch(o, "fxflame2.png", o->x + o->facing * o->scale * 60, o->y, KIND_FXFLAME2, o->facing * halfPI,
                        suffix);
        m->baseDamage = m->damage = o->baseDamage * 0.5f;
        m->isMissile = true;
        m->hitFreeze = 9;
    }
    if (t >= 21) return backToBrain(o);
    return true;
}

// ---- 2141: smoke stream (pets 2 and 11), and 2152: the puff ----

bool petSmoke(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    // One puff per step, so this is both the number of puffs and the length of the stream.
    int n = o->kind == KIND_PET_SMOKE_LONG ? 14 : 7;
    showPrefixed(o, "_2.png");
    if (t <= n) {
        std::string suffix = formatText("arrow%d", rndObj(o, 100));
        Obj* p = launch(o, "fxsmokeblue.png", o->x + o->scale * o->facing * 20, o->y, KIND_FXSMOKEBLUE,
                        o->facing * halfPI, suffix);
        p->isMissile = true;
        p->hitFreeze = 9;
        // Only the first puff hurts; the rest make no box.
        p->baseDamage = p->damage = t == 1 ? o->baseDamage * 0.5f : 0;
    }
    if (t >= 21) return backToBrain(o);
    return true;
}

void growSprite(Obj* o, float by) {
    // Reads the x scale and writes both, so the sprite ends up evenly scaled.
    if (o->sprite) o->sprite->setScale(o->sprite->getScaleX() + by);
}

bool smokePuff(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        setDepth(o, 30);
        // With the angle petSmoke gives, a quarter turn to either side, the puff flies level; the
        // random speed, size, turn and offset keep the stream from looking like copies.
        o->speed = rndfObj(o, 5) + 7;
        o->vx = std::sin(o->angle) * o->speed;
        o->vy = std::cos(o->angle) * o->speed;
        setRotation(o, float(rndObj(o, 360)));
        if (o->sprite) o->sprite->setScale(rndfObj(o, 0.7f) + 0.7f);
        o->x += float(rndObj(o, 20) - 10);
        o->y += float(rndObj(o, 20) - 10);
    }
    if (o->sprite) setRotation(o, o->sprite->getRotation() + 30);
    o->x += o->vx;
    o->y += o->vy;
    // Nine steps of 0.1 add 0.9 to the starting size before the puff holds steady until t 51.
    if (t < 10) growSprite(o, 0.1f);
    // The test reads baseDamage, which petSmoke sets to 0 for the harmless puffs.
    if (t % 60 == 1 && o->baseDamage > 0) renewBox(o, 0, -10, 20, 40, 59);
    if (t >= 51) {
        o->vx *= 0.95f;
        o->vy += 0.2f; // it rises
        growSprite(o, 0.1f);
        if (fadeOut(o, 10, 20)) {
            removeObj(o);
            return false;
        }
    }
    return true;
}

// A pet kind needs an entry here as well as a row in kPets; the two are matched by number only.
const StateEntry entries[] = {
    {KIND_ITEM_PET + 0, petBrain},
    {KIND_ITEM_PET + 1, petBrain},
    {KIND_ITEM_PET + 2, petBrain},
    {KIND_PET_HEALER, healerPet},
    {KIND_ITEM_PET + 4, petBrain},
    {KIND_PET_ORBITER, orbiterPet},
    {KIND_ITEM_PET + 6, petBrain},
    {KIND_ITEM_PET + 7, petBrain},
    {KIND_ITEM_PET + 8, petBrain},
    {KIND_ITEM_PET + 9, petBrain},
    {KIND_ITEM_PET + 10, petBrain},
    {OBJSTATE_PET_CHARGE, petCharge},
    {OBJSTATE_PET_SMOKE, petSmoke},
    {OBJSTATE_PET_FIRERAIN, petFireRain},
    {OBJSTATE_PET_LUNGE, petLunge},
    {OBJSTATE_PET_SPIT, petSpit},
    {KIND_FXPOISON, poisonGlob},
    {OBJSTATE_PET_DASH, petDash},
    {OBJSTATE_PET_RABBIT, petRabbit},
    {KIND_RABBIT, rabbit},
    {OBJSTATE_PET_HOMING, petHoming},
    {KIND_FXSMOKEBLUE, smokePuff},
};

} // namespace

const BehaviourFamily petStates = {"pets", entries, sizeof entries / sizeof entries[0]};
