// The eagle: a martial-arts boss with no attacks of its own. Its brain picks among the
// moves of the heroes and other fighters by distance and chance, and those states run
// on the eagle as their owners' files say, drawn with its prefix. On the lighthouse it
// rises into its hall on a lift.
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "screens/layers.h"
#include <cmath>

namespace {

enum {
    KIND_BOSSEAGLE = 1721,
    STATE_EAGLE_LIFT = 1722,
    // Borrowed from their owners.
    STATE_FIREBALL = 224,
    STATE_DRAGONFIST = 225,
    STATE_FISTCOMBO = 1470,
    STATE_SHADOWKICK = 1634,
    STATE_SLIDE = 1707,
    STATE_FLIPDODGE = 1709,
};

// Tried in order once per think step; a roll is drawn only where the distance holds.
const BrainRule kMoves[] = {
    {1, 0, 250, 0, 0, 30, STATE_FISTCOMBO},  {1, 0, 150, 0, 0, 30, STATE_DRAGONFIST},
    {1, 0, 600, 0, 0, 50, STATE_FIREBALL},   {1, 0, 400, 0, 0, 25, OBJSTATE_POUNCE},
    {1, 0, 400, 0, 0, 25, STATE_SLIDE},      {1, 0, 400, 0, 0, 18, STATE_SHADOWKICK},
    {1, 0, 500, 0, 0, 11, STATE_FLIPDODGE},  {1, 0, 600, 0, 0, 11, STATE_FLIPDODGE},
};
const BrainRule* const kFlipAway = &kMoves[6]; // it turns about first

// a on rndObj(100) < first; else b on a second draw below `second`; else c.
int pickOfThree(Obj* o, int first, int a, int second, int b, int c) {
    if (rndObj(o, 100) < first) return a;
    return rndObj(o, 100) < second ? b : c;
}

bool choose(Obj* o, int state) {
    setObjStateOwnerSend(o, state);
    return false;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true; // each hit may be blocked
    if (tg && std::fabs(tg->x - o->x) < 500) showPrefixed(o, "crawl%d.png", int(o->x / 10 + 2000) % 6);
    else showPrefixed(o, "walk%d.png", int(o->x / 15 + 2000) % 8);
    if (targetGone(tg)) return true;
    bool thinks = isThinkStep(o, c.t);
    Obj* m = getClosestFireBall(o);
    if (thinks && m && std::fabs(m->x - o->x) < 300 && std::fabs(m->y - o->y) < 150 && rndObj(o, 100) < 70)
        return choose(o, pickOfThree(o, 40, OBJSTATE_POUNCE, 70, STATE_FIREBALL, STATE_FLIPDODGE));
    if (thinks && std::fabs(o->y - tg->y) < 300) {
        faceToward(o, tg);
        mirrorFacing(o);
        if (c.t % 20 == 1) o->destX = tg->x - o->facing * float(rndObj(o, 400) + 50);
        if (std::fabs(o->x - tg->x) < 300 && std::fabs(o->y + 200 - tg->y) < 150 && rndObj(o, 100) < 40)
            return choose(o, pickOfThree(o, 40, STATE_FISTCOMBO, 50, STATE_DRAGONFIST, OBJSTATE_POUNCE));
        if (const BrainRule* r = pickRule(o, c.t, tg, kMoves)) {
            if (r == kFlipAway) o->facing = -o->facing;
            return choose(o, r->state);
        }
    }
    // It keeps the facing of its last decision, so it may back away.
    if (o->x + o->walkSpeed < o->destX) o->x += o->walkSpeed;
    if (o->x - o->walkSpeed > o->destX) o->x -= o->walkSpeed;
    snapOrFall(o);
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    return true;
}

bool liftIntro(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        showPrefixed(o, "intro0.png");
        if (!o->weaponSprite) {
            o->weaponSprite = loadImg(layerMain, "bg7lift1.png", float(int(o->x)), float(int(o->y)), eng::Vec2(0.5f, 0.94f));
            if (o->weaponSprite) {
                o->weaponSprite->setScale(2);
                setMainZ(o->weaponSprite, 19);
            }
            o->y = float(o->spawnY - 450);
        }
    }
    if (c.t == 120) {
        showIntroMsg("EAGLE> you should not have come here");
        playSound("bosseagleintro.mp3");
    }
    if (c.t >= 121) o->y += 1;
    o->invulnUntil = frameCount + 30;
    o->facing = -1;
    mirrorFacing(o);
    if (o->weaponSprite) o->weaponSprite->setPosition(o->x, o->y);
    if (o->y >= float(o->spawnY)) {
        o->y = float(o->spawnY);
        showPrefixed(o, "walk0.png");
    }
    // The change parks the weapon sprite, and the lift with it, off screen.
    if (c.t >= 571) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {{KIND_BOSSEAGLE, brain}, {STATE_EAGLE_LIFT, liftIntro}};

} // namespace

const BehaviourFamily eagleStates = {"eagle", entries, sizeof entries / sizeof entries[0]};
