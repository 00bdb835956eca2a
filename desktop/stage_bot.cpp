#include "desktop/stage_bot.h"
#include "desktop/stage_bot_bets.h"
#include "desktop/stage_bot_kit.h"
#include "core/frame.h"
#include "core/obj.h"
#include "behaviours/behaviours.h"
#include "behaviours/object_kinds.h"
#include "desktop/host/host.h"
#include "desktop/touch_point.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <cmath>
#include <cstdio>
#include <string>

namespace stagebot {

bool joyDown = false, attackDown = false, jumpDown = false, magicDown = false;
long nowFrame = 0;
long jumpFrame = -100;

namespace {

const float kJoyX = 200, kJoyY = 540;
long joyLiftedFrame = -1;
float joyGain = 0; // the drag gain when the thumb went down
long menuFrame = -100;

} // namespace

bool shown(const eng::Node* n) { return n && n->isShown(); }

void steer(float dx, float dy) {
    if (!joyDown && joyLiftedFrame == nowFrame) return;
    if (!joyDown) {
        eng::Vec2 p = touchpoint::fromLayout(kJoyX, kJoyY);
        host::touchDown(JOY, p.x, p.y);
        joyDown = true;
        joyGain = dragRatio;
        return;
    }
    eng::Vec2 p = touchpoint::fromLayout(kJoyX + dx, kJoyY - dy);
    host::touchMove(JOY, p.x, p.y);
}

void hold(int id, bool& down, const eng::Node* button, bool want) {
    if (want && !down && shown(button)) {
        eng::Vec2 p = touchpoint::ofNode(button);
        host::touchDown(id, p.x, p.y);
        down = true;
    } else if (!want && down) {
        host::touchUp(id, 0, 0);
        down = false;
    }
}

bool onGround(const Obj* p) { return p->state == OBJSTATE_STAND || p->state == OBJSTATE_CROUCH; }
bool inAir(const Obj* p) {
    return p->state == OBJSTATE_PLAYERJUMP || p->state == OBJSTATE_PLAYERFALL || p->state == OBJSTATE_DOUBLEJUMP;
}

namespace {

void tap(long f, const eng::Node* n) {
    if (!shown(n) || f - menuFrame < 30) return;
    menuFrame = f;
    eng::Vec2 p = touchpoint::ofNode(n);
    host::touchDown(MENU, p.x, p.y);
}

} // namespace

void start(int stage) {
    size_t waypoints = readRoute(stage);
    bets::start();
    // A jump of an earlier run's frames holds back none of this one's.
    jumpFrame = -100;
    startWalking();
    startGuarding();
    startFighting();
    if (waypoints) printf("bot: stage %d route of %zu waypoints\n", stage, waypoints);
}

void pressJumpsAfresh(bool on) { pressFreshJumps(on); }

void letGo() {
    if (joyDown) host::touchUp(JOY, kJoyX, kJoyY);
    if (attackDown) host::touchUp(ATTACK, 0, 0);
    if (jumpDown) host::touchUp(JUMP, 0, 0);
    if (magicDown) host::touchUp(MAGIC, 0, 0);
    joyDown = attackDown = jumpDown = magicDown = false;
}

void walkToward(long f, float x, float y) {
    if (!player || player->hp <= 0 || player->state == OBJSTATE_SCRIPTED) return letGo();
    watchProgress(f);
    walkTo(f, x, y, "walk");
}

void play(long f) {
    if (f - menuFrame == 3) host::touchUp(MENU, 0, 0);
    // In the water, while a menu tap's finger is still down (the continue just taken),
    // nothing else is pressed: the buttons' half of the screen keeps two touches, and a
    // stroke and a strike pressed beside it would share one, the stroke lost when the
    // strike is let go, and the hero left on the sea floor.
    if (f - menuFrame <= 3 && isWaterStage) return;
    // The boss-versus-boss arena is watched, not played: a bet and hands off.
    if (isBossVBoss) {
        letGo();
        bets::play(f);
        return;
    }
    // Boxes and talk are closed with their own buttons, as a player would.
    if (shown(layerMsgBox)) {
        letGo();
        tap(f, shown(btnMsgBox) ? btnMsgBox : msgBoxMask);
        return;
    }
    // Down: a continue, while there are any, as a player would take one.
    if (shown(btnContinue)) {
        letGo();
        if (myContinue > 0) tap(f, btnContinue);
        return;
    }
    if (!player || player->hp <= 0 || player->state == OBJSTATE_SCRIPTED) {
        letGo();
        return;
    }
    followPlacement();
    // The stick's drag gain follows the view's zoom: a thumb held across a change would
    // push from a centre that has moved, so it is lifted and put down again.
    if (joyDown && std::fabs(dragRatio - joyGain) > joyGain * 0.1f) {
        host::touchUp(JOY, kJoyX, kJoyY);
        joyDown = false;
        joyLiftedFrame = f;
    }
    watchProgress(f);
    nowFrame = f;
    float dist;
    Obj* foe = nearestFoe(dist);
    watchReach();
    if (guards()) return;
    // Under what the route says to duck (a boss's blows, a spin that passes over a
    // crouching body): crouched on the spot, guarding, rather than jumped as it comes on.
    if (foe && ducksUnder(foe)) return;
    // Over what rolls at the hero, still heading on.
    if (onGround(player) && incoming() && f - jumpFrame > 20) {
        hold(ATTACK, attackDown, btnA, false);
        hold(JUMP, jumpDown, btnB, true);
        jumpFrame = f;
        return;
    }
    if (foe && (keepsAway(foe) || waitsForOpening(foe))) return;
    // A guarding foe is only open where its long attacks reach: strike at it from there.
    float reach = foe && foe->guarding ? 800 : 230;
    // A boss sought out is also struck at from under it, by a jump.
    float depth = isWaterStage ? 250 : foe && seekBosses && foe->isBoss ? 450 : 140;
    if (foe && std::fabs(foe->x - player->x) < reach && std::fabs(foe->y - player->y) < depth) {
        fight(f, foe);
        return;
    }
    if (Obj* food = nearFood()) {
        walkTo(f, food->x, food->y, "walk");
        return;
    }
    float gx, gy;
    std::string how;
    // Nothing to go for (a boss hidden for a while): the hero waits, in the water off the
    // thorn bed it would sink onto.
    if (!goal(gx, gy, how)) {
        steer(0, 0);
        hold(ATTACK, attackDown, btnA, false);
        hold(JUMP, jumpDown, btnB, isWaterStage && thornsBelow(player) && f % 20 < 10);
        return;
    }
    if (letsGliderOn(gx)) return;
    walkTo(f, gx, gy, how);
}

} // namespace stagebot

