// What the named fighters of the lighthouse share: the walk toward a chosen x, the
// crawl-or-walk frame, the ground step of rolls and slides, brown smoke, short-lived
// hurt boxes, the end of a move that found no place to end, a part's drain on its
// owner, and the brain table the acrobat, the whip fighter and the ninja share.
#pragma once
#include <cstddef>

class Obj;

// ---- motion ----
// One step of walkSpeed toward destX: none when within a step of it.
float stepTowardDest(const Obj* o);
// x += dx, y snapped to the ground, then back to prevX when the body meets a wall.
void moveOnGround(Obj* o, float dx);
// The same with the wall test before the snap (the heavy walkers' order).
void moveThenSnap(Obj* o, float dx);
// A step toward destX along the ground, each way tried in turn; a wall puts it back
// where it stood.
void walkBackFromWalls(Obj* o);
// The heroes' brain step: pulled down (up to 18 a step) until the body would enter a
// wall, then one step toward destX along the ground, the sprite by the facing.
void settleAndWalk(Obj* o);
// "%scrawl%d.png" by x while the target is within 500 in x, otherwise the walk frame.
void showCrawlOrWalk(Obj* o, const Obj* target);

// ---- effects and boxes ----
// A brown smoke puff about the body: x, y and rotation drawn in that order.
void puffBrownSmoke(Obj* o);
// A hurt box of the object's side with its expiry frame; returns the slot.
int addHurtUntil(Obj* o, int offsetX, int offsetY, int halfWidth, int halfHeight, int expiry);

// ---- moves that end on landing or on reaching a place ----
// Such a move also ends once it meets a wall or runs 600 steps.
bool strayTooLong(int t);
// Ends such a move: on the ground back to the brain, in the air through the fall
// (which lands it and then returns to the brain). False: the step ends.
bool endStrayMove(Obj* o);

// ---- parts ----
// Takes `amount` of health from v, never below 0; at 0 it dies as from a hit (coins,
// corpse, collapse tiles, death text, its death state). The boss bar follows.
void drainHealth(Obj* v, float amount);

// ---- the sibling brains ----
// A choice of the brain table: asked while |dx| < nearX (and, for overhead rules,
// |y + 200 - target y| < 150); a draw below `chance` picks `state`, after turning
// away first when `turnAway`; with altChance > 0 a second draw below it picks
// altState instead.
struct SiblingRule {
    float nearX;
    bool overhead;
    int chance;
    int state;
    bool turnAway;
    int altChance;
    int altState;
};

// The missile dodge: a draw below `chance` dodges; then each pick in turn draws and
// takes its state below its chance; the last state is taken when none did.
struct DodgePick {
    int chance;
    int state;
};
struct MissileDodge {
    int chance;
    DodgePick picks[2];
    size_t pickCount;
    int fallback;
};

// On a think step with a fireball within 300 in x and 150 in y: the dodge rolls.
// True when it chose (the step ends).
bool dodgeMissile(Obj* o, int t, const MissileDodge& d);
// The same with the fireball within nearX in x and 150 of y + lift; the fallback is
// entered by the owner or, without fallbackByOwner, sent as it stands.
bool dodgeMissileNear(Obj* o, int t, const MissileDodge& d, float nearX, float lift, bool fallbackByOwner);
// On a think step with the target within 300 in height: faces it, every 20 steps picks
// destX 50 to 449 short of it on its own side, asks `first` (a brain's own move, may be
// null), then the first rule whose window holds and whose draw passes is entered by the
// owner. True when it chose (the step ends).
bool siblingDecides(Obj* o, int t, const Obj* target, const SiblingRule* rules, size_t count,
                    bool (*first)(Obj*) = nullptr);

template <size_t N>
bool siblingDecides(Obj* o, int t, const Obj* target, const SiblingRule (&rules)[N], bool (*first)(Obj*) = nullptr) {
    return siblingDecides(o, t, target, rules, N, first);
}
