// The local player's movement (stand, crouch, jump, climb, the ghost, the co-op pause,
// the second-weapon swap), the mirrors of a partner's player and the movement
// commands that keep the mirrors in step.
#include "behaviours/air_moves.h"
#include "behaviours/behaviours.h"
#include "behaviours/body_placement.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/object_kinds.h"
#include "behaviours/player_mirror.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/weapon_pose.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "core/hitboxes.h"
#include "progress/progress.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "stages/stage_state.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <cmath>
#include <cstdlib>

#include "coop/coop.h"

// Moves the local hero through its states from the touch target and the buttons, and replays a
// partner's hero from short commands. A ground step moves x, settles on the ground, takes the move
// back if it ends in a wall, looks for a change of state, and last tells the peers. Commands carry
// a step size, not a position, and go out only when it changes, when the hero has gone far enough
// or when the last one is old; these variables and sentVelX and sentVelY remember what was last
// told. The remote states repeat that step until another command comes.
int sendFrame;
int sentX, sentY;
// How far a crouching hero reaches up for a ladder, and how far it is lifted onto it.
const int climbDist = 140;

// ---- movement commands ----

static int stepDX(const Obj* o) { return int(o->x - o->prevX); }
// Whole units moved since the previous position; the fraction is dropped toward zero, so a step of
// 0.9 counts as none.
static int stepDY(const Obj* o) { return int(o->y - o->prevY); }

// Call this with each command sent. The 120 frames make an unchanged walk go out again now and
// then, and the stored position is what the distance test measures from.
static void markSent(const Obj* o) {
    sendFrame = frameCount + 120;
    sentX = int(o->x);
    sentY = int(o->y);
}

// 401, 402 and 404 carry one value; only this peer's own player sends them.
static void sendMove(const Obj* o, int token, int extra, bool due) {
    if (!isLocalPlayer(o) || !due) return;
    sendMessage(formatText("%s %d %d", getActionMsg(o).c_str(), token, extra));
    markSent(o);
}

// The view holds our hero at its sides right after the behaviours run. A command sent
// from the step before the hold would tell the peers a walk that ours never makes, and
// their copy would walk on for the command's whole period, out of the fight; so in co-op
// the hold is applied first and the command tells the step the hero really makes.
static int heldStepDX(Obj* o) {
    if (isMultiPlayer && isLocalPlayer(o)) o->x = heldInView(o->x);
    return stepDX(o);
}

// Any one of three reasons is enough: distance since the last command, its age, or a changed step.
// Call it after heldStepDX, which may still move the hero.
static bool walkCommandDue(const Obj* o, float dist, bool velChanged) {
    return std::fabs(o->x - float(sentX)) > dist || sendFrame < frameCount || velChanged;
}

// ---- shared pieces ----

static void setHurtBoxHeight(Obj* o, float h) {
    // The slot must be in range and still belong to this object, or the height of another object's
    // box would be changed.
    if (o->proneIndex <= 0 || o->proneIndex >= MAX_PRONE || prone[o->proneIndex].owner != o) return;
    // Offset and half height are equal, so the lower edge stays at the feet: at scale 1, 60 covers
    // 0 to 120 and 30 covers 0 to 60.
    prone[o->proneIndex].offsetY = prone[o->proneIndex].halfHeight = int(o->scale * h);
}

static bool onLadderCell(float x, float y) { return getMap(int(x), int(y)) == CELL_SOFTFLOOR; }

// The comparison is strict: a strike at frame 100 with a rate of 20 allows the next one at 121.
static bool attackReady() { return strikeFrame < frameCount && !objCharge; }

// Starting an attack from the ground: the cooldown, the state and the peers' notice.
static void startAttack(Obj* o, int state) {
    // stand and crouch carry on after this call, so the movement command of the same step still
    // goes out.
    strikeFrame = frameCount + strikeRate;
    setObjStateSend(o, state);
    if (isLocalPlayer(o)) sendAction(o);
}

static void showLabel(Obj* o, const std::string& text) {
    // The cast gives null both for a missing label and for one of another type, and either is
    // skipped.
    if (auto* l = dynamic_cast<eng::LabelBMFont*>(o->label)) l->setString(text);
}

// Whole seconds at 60 steps each: t 0 gives 11, t 60 gives 10, and past 600 it shows 0. The 660
// must match the aiTimer set in ghost.
static std::string secondsLeft(int t) { return formatText("%d", std::max(0, (660 - t) / 60)); }

// ---- OBJSTATE_STAND ----

static bool stand(BehaviourCall& c) {
    Obj* o = c.obj;
    blockCmdFrameAir = 0;
    // Clears what earlier states leave behind, such as the ghost's ignoreWater or the rotation of
    // a flip, and brings the hurt box back to standing height.
    if (c.t == 1) {
        o->ignoreWater = false;
        o->tileDamage = 1;
        o->damage = o->baseDamage;
        o->sprite->setRotation(0);
        setHurtBoxHeight(o, 60);
        setDepth(o, 30);
        // Where a crouching body fits but a standing one does not, the hero must go down, or it
        // would stand inside the rock.
        if (!getWallCrouch(int(o->x), int(o->y)) && getWallChar(int(o->x), int(o->y))) {
            setObjStateSend(o, OBJSTATE_CROUCH);
            return false;
        }
    }
    blockCmdFrame = frameCount + 60;
    if (c.t == 1) {
        setAnchor(o, 0.5f, 0.1f);
        o->sprite->setScaleY(o->scale);
        o->vx = o->vy = 0;
    }
    // crouch uses the same line to get up again, so a target resting exactly on it changes neither
    // state.
    if (float(targetY) < o->y + float(dotCrouchHeight)) {
        o->vx = 0;
        setObjStateSend(o, OBJSTATE_CROUCH);
        return false;
    }
    setPicture(o, formatText("%swalk%d.png", o->prefix.c_str(), distanceFrame(o->x, 8)));
    if (pressingButton(btnB)) {
        setObjStateSend(o, OBJSTATE_PLAYERJUMP);
        return false;
    }
    // The hero takes a whole step or none. With a speed of 5 and the target 3 away neither line
    // applies, which keeps it from trembling around the target.
    if (o->x + o->walkSpeed < float(targetX)) o->x += o->walkSpeed;
    if (o->x - o->walkSpeed > float(targetX)) o->x -= o->walkSpeed;
    faceToward(o, float(targetX), 20);
    faceSprite(o);
    o->y = snapGround(o->x, o->y);
    // Tested after snapping, so the wall is looked for at the height of the new ground, not the
    // old.
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    if (!getPlatform(int(o->x), int(o->y - 10))) setObjStateSend(o, OBJSTATE_PLAYERFALL);
    if (pressingButton(btnA) && attackReady()) startAttack(o, o->attackState);
    if (onLadderCell(o->x, o->y + 10) && !getWallChar(int(o->x), int(o->y + 10))) {
        // The 10 units put the hero inside the ladder cell; climb drops a hero whose own cell is
        // empty.
        o->y += 10;
        setObjStateSend(o, OBJSTATE_CLIMB);
    }
    int dx = heldStepDX(o);
    bool due = walkCommandDue(o, 200, int(sentVelX) != dx);
    sendMove(o, OBJSTATE_REMOTEWALK, dx, due);
    // Must follow the same condition as sendMove. If the sent step were not remembered, it would
    // look changed each time and a command would go out on every step.
    if (isLocalPlayer(o) && due) sentVelX = float(dx);
    return true;
}

// ---- OBJSTATE_CROUCH ----

static bool crouch(BehaviourCall& c) {
    Obj* o = c.obj;
    setAnchor(o, 0.5f, 0.1f);
    setHurtBoxHeight(o, 30);
    blockCmdFrame = frameCount + 60;
    setPicture(o, formatText("%scrawl%d.png", o->prefix.c_str(), distanceFrame(o->x, 6)));
    // Measured before the move and used for both ways up, getting up and jumping, so a hero under
    // low rock can do neither.
    bool roomToStand = !getWallChar(int(o->x), int(o->y));
    if (float(targetY) > o->y + float(dotCrouchHeight) && std::fabs(o->vx) < 2 && roomToStand) {
        setObjStateSend(o, o->idleState);
        return false;
    }
    if (pressingButton(btnB) && roomToStand) {
        setObjStateSend(o, OBJSTATE_PLAYERJUMP);
        return false;
    }
    // A slide brought in from another state runs out here, and until it is below 2 the hero
    // neither gets up nor turns. From 20 that takes 22 steps.
    o->x += o->vx;
    o->vx *= 0.9f;
    // Crawling runs at three tenths of the speed and stops about 150 units short, so a crouching
    // hero can look and aim at a near target without creeping to it.
    if (o->x + o->walkSpeed < float(targetX) - 150) o->x += o->walkSpeed * 0.3f;
    if (o->x - o->walkSpeed > float(targetX) + 150) o->x -= o->walkSpeed * 0.3f;
    if (std::fabs(o->vx) < 2) faceToward(o, float(targetX), 10);
    faceSprite(o);
    o->y = snapGround(o->x, o->y);
    // The lower test lets the hero crawl through gaps where stand would be stopped.
    if (getWallCrouch(int(o->x), int(o->y))) o->x = o->prevX;
    if (!getPlatform(int(o->x), int(o->y - 10))) setObjStateSend(o, OBJSTATE_PLAYERFALL);
    // The crouching attack is numbered one after the standing one and jump uses two after, so the
    // three states must stay consecutive.
    if (pressingButton(btnA) && std::fabs(o->vx) < 1 && attackReady()) startAttack(o, o->attackState + 1);
    if (onLadderCell(o->x, o->y - climbDist) && dot && dot->y < o->y &&
        !getWallChar(int(o->x), int(o->y - climbDist))) {
        o->y -= climbDist;
        setObjStateSend(o, OBJSTATE_CLIMB);
    }
    int dx = heldStepDX(o);
    // A slide changes its step a little all the time, so differences up to 2 are let pass; the
    // exact test stand uses would send almost constantly.
    bool due = walkCommandDue(o, 80, std::fabs(sentVelX - float(dx)) > 2);
    sendMove(o, OBJSTATE_REMOTECRAWL, dx, due);
    if (isLocalPlayer(o) && due) sentVelX = float(dx);
    return true;
}

// ---- OBJSTATE_PLAYERJUMP, OBJSTATE_PLAYERFALL, OBJSTATE_DOUBLEJUMP ----

// A swimmer held at the top of the world: its head never rises past the top border,
// where the view stops following.
static void keepUnderTopBorder(Obj* o) {
    float top = float(borderTop - o->height);
    if (o->y <= top) return;
    o->y = top;
    // Only upward speed is cleared, so the swimmer can sink away from the border at once.
    if (o->vy > 0) o->vy = 0;
}

static bool landJump(Obj* o) {
    // Come down inside rock (falling out of a wall it was put in): onto the floor nearest.
    if (getWall(int(o->x), int(o->y))) placeBody(o, o->x, o->y);
    playSound(formatText("land%d.mp3", rndObj(o, 2)));
    setObjStateSend(o, o->idleState);
    return false;
}

static bool jump(BehaviourCall& c) {
    Obj* o = c.obj;
    bool local = isLocalPlayer(o);
    if (local) blockCmdFrameAir = frameCount + 5;
    o->sprite->setOpacity(255);
    if (c.t == 1 && c.s != OBJSTATE_PLAYERFALL) {
        // A new jump clears the attack cooldown; walking off an edge does not.
        strikeFrame = 0;
        playSound(formatText("jump%d.mp3", rndObj(o, 3)));
        if (rndObj(o, 100) < 20) playSound(formatText("%sjump%d.mp3", o->prefix.c_str(), rndObj(o, 3)));
    }
    setAnchor(o, 0.5f, -0.1f);
    if (c.t == 1 && !o->isRemote) {
        // Later lines win: 28 or 18 on land, 19 for either in water, and -3 for a fall in both. A
        // remote hero keeps the vy it already has.
        o->vy = c.s == OBJSTATE_DOUBLEJUMP ? 18 : 28;
        if (isWaterStage) o->vy = 19;
        if (o->state == OBJSTATE_PLAYERFALL) o->vy = -3;
    }
    if (isWaterStage) {
        blockCmdFrame = frameCount + 10;
        // Held down, the button restarts this state from its first step, so the hero gets a new
        // stroke about every 16 steps.
        if (pressingButton(btnB) && c.t >= 16) {
            setObjStateSend(o, OBJSTATE_PLAYERJUMP);
            return false;
        }
    } else {
        blockCmdFrame = 0;
    }
    doJumpControl(o, true);
    if (isWaterStage) keepUnderTopBorder(o);
    // Only a sinking hero lands, so it can rise through a platform from below.
    if (getPlatformFeet(int(o->x), int(o->y)) && o->vy <= 0) return landJump(o);
    // Asked only in the first jump's own state, so there is one double jump per jump and none
    // after walking off an edge.
    if (!isWaterStage && c.s == OBJSTATE_PLAYERJUMP && hitButton(btnB) && myLevel >= 6) {
        setObjStateSend(o, OBJSTATE_DOUBLEJUMP);
        return false;
    }
    // Only a touch begun one frame ago counts, so a held button does not strike again and again.
    if (touchFrame + 1 == frameCountAll && pressingButton(btnA) && strikeFrame < frameCount) {
        strikeFrame = frameCount + strikeRate;
        o->sprite->setRotation(0);
        setObjStateSend(o, isWaterStage ? o->attackState : o->attackState + 2);
        return false;
    }
    // A ladder the hero meets, it takes hold of: it never stands on a rung.
    if (catchLadder(o)) return false;
    // Any other footing ends the jump too; held up by a wall, or on and on with nothing
    // under it, the hero is set down on the floor.
    if (landsNow(o)) return landJump(o);
    if (giveUpAirMove(o, c.t)) return false;
    // Nineteen steps of 30 degrees, turned the way the hero faces. The other branch must reset
    // anchor, rotation and offset, or the jump picture would be drawn tilted and raised.
    if (c.s == OBJSTATE_DOUBLEJUMP && c.t < 20) {
        setAnchor(o, 0.5f, 0.4f);
        setPicture(o, o->prefix + "flip.png");
        o->sprite->setRotation(o->sprite->getRotation() + 30 * o->facing);
        o->drawOffsetY = 50;
    } else {
        setAnchor(o, 0.5f, o->spriteAnchorY);
        o->sprite->setRotation(0);
        o->drawOffsetY = 0;
        setPicture(o, o->prefix + "jump.png");
    }
    return true;
}

// ---- OBJSTATE_CLIMB ----

static bool climb(BehaviourCall& c) {
    Obj* o = c.obj;
    // The climbing picture is never mirrored, whichever way the hero came from.
    o->facing = 1;
    o->sprite->setRotation(0);
    o->sprite->setScaleX(o->scale);
    float sx = o->x;
    if (o->x + o->walkSpeed < float(targetX)) o->x += o->walkSpeed * 0.2f;
    if (o->x - o->walkSpeed > float(targetX)) o->x -= o->walkSpeed * 0.2f;
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    float h = float(targetY - dotHeight);
    // The jump button climbs whatever the target says and also blocks the way down, or the two
    // moves would cancel.
    bool jumpHeld = pressingButton(btnB);
    if (o->y + o->walkSpeed < h || jumpHeld) o->y += o->walkSpeed;
    if (o->y - o->walkSpeed > h && !jumpHeld) o->y -= o->walkSpeed;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    if (getMap(int(o->x), int(o->y)) < 1 && !getWallChar(int(o->x), int(o->y))) {
        setObjStateSend(o, OBJSTATE_PLAYERFALL);
        return false;
    }
    // The space 140 above is open, so the ladder ends here. With open space from 1000 up, a hero
    // at 865 is lifted to 1005 and stands, instead of climbing out and falling.
    if (getMap(int(o->x), int(o->y + 140)) < 1 && !getWallChar(int(o->x), int(o->y + 140))) {
        o->y += 140;
        setObjStateSend(o, o->idleState);
        return false;
    }
    // Sideways movement drives the picture if there was any, otherwise height does, so the limbs
    // move in both directions.
    float along = o->x != sx ? o->x : o->y;
    setPicture(o, formatText("%sclimb%d.png", o->prefix.c_str(), distanceFrame(along, 6)));
    int dy = stepDY(o);
    bool due = walkCommandDue(o, 200, int(sentVelY) != dy);
    sendMove(o, OBJSTATE_REMOTECLIMB, dy, due);
    if (isLocalPlayer(o) && due) sentVelY = float(dy);
    return true;
}

// ---- OBJSTATE_DEAD: the ghost ----

static bool ghost(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    // Clones leave no ghost and never reach the revival below.
    if (o->cloneIndex >= 1) {
        removeObj(o);
        return false;
    }
    setPicture(o, o->prefix + "dead.png");
    if (t == 1) {
        o->ignoreWater = true;
        o->aiTimer = 660;
        setDepth(o, 15);
        o->sprite->setRotation(0);
        o->sprite->setOpacity(100);
        o->sprite->setScaleY(o->scale * 0.7f);
    }
    // Checked at t 1, 31 and so on. gameOverFrame makes sure the end is announced once, with the
    // checkpoint in the message.
    if (t % 30 == 1 && getPlayerCountAlive() < 1 && gameOverFrame == 0) {
        gameOverFrame = frameCount;
        sendMessage(formatText("gameOver %d %d", checkPointX, checkPointY));
    }
    // Renewed on the revival step too, so a hero coming back has 120 frames of protection.
    o->invulnUntil = frameCount + 120;
    // Only the anchor swings, between -0.4 and -0.2, so the ghost bobs on screen while its
    // position stays still.
    setAnchor(o, 0.5f, float(std::sin(t / 20.0) * 0.1 - 0.3));
    if (t >= 11) {
        o->x += cameraVelX;
        o->y += cameraVelY;
    }
    float fly = o->walkSpeed * 1.2f;
    if (o->x + fly < float(targetX) - 20) {
        o->x += fly;
        o->facing = 1;
    }
    if (o->x - fly > float(targetX) + 20) {
        o->x -= fly;
        o->facing = -1;
    }
    // x and y are undone separately, so a ghost pressed against a wall can still slide along it.
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    o->sprite->setScaleX(o->facing * o->scale * 0.7f);
    float h = float(targetY - dotHeight);
    if (o->y + o->walkSpeed < h) o->y += o->walkSpeed;
    if (o->y - o->walkSpeed > h) o->y -= o->walkSpeed;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    // These limits come after the wall test and overrule it: staying in view matters more for a
    // ghost than staying out of rock.
    o->y = std::max(o->y, cameraY + 100);
    o->y = std::max(o->y, 100.0f);
    o->y = std::min(o->y, cameraY + cameraHeight - 200);
    showLabel(o, formatText("%d", std::max(0, (o->aiTimer - t) / 60)));
    // Written on each step, so healing cannot revive a ghost. The refill below has to come after
    // it.
    o->hp = 0;
    // The comparison is strict, so the hero returns at t 661, and not at all once the game is
    // over.
    if (o->aiTimer < t && gameOverFrame < 1) {
        showLabel(o, o->displayName);
        o->sprite->setOpacity(255);
        setAnchor(o, o->spriteAnchorX, o->spriteAnchorY);
        findValidPlayerPos(o);
        placeBody(o, o->x, o->y); // the partner may be in the air, or crawling under rock
        o->hp = o->maxHp;
        o->vx = 0;
        o->ignoreWater = false;
        setObjStateSend(o, OBJSTATE_PLAYERFALL);
    }
    int dx = stepDX(o), dy = stepDY(o);
    bool due = std::fabs(o->x - float(sentX)) > 200 || std::fabs(o->y - float(sentY)) > 200 ||
               sendFrame < frameCount || int(sentVelX) != dx || int(sentVelY) != dy;
    if (isLocalPlayer(o) && due) {
        // The ghost flies on both axes, so it sends two steps, and its t as well; sendMove carries
        // only one value.
        sendMessage(formatText("%s %d %d %d %d", getActionMsg(o).c_str(), OBJSTATE_REMOTEDEAD, dx, dy, t));
        markSent(o);
        sentVelX = float(dx);
        sentVelY = float(dy);
    }
    return true;
}

// ---- OBJSTATE_PAUSED ----

static bool paused(BehaviourCall& c) {
    showLabel(c.obj, "paused...");
    return true;
}

// ---- 1454: the second-weapon swap ----

static bool weaponSwap(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound("pickupweapon.mp3");
        setPicture(o, o->prefix + "spell0.png");
        setWeapon(o, secondWeapon);
        // Only this peer's own hero changes what is stored; clones and mirrors replay it.
        if (isLocalPlayer(o)) {
            // Each character owns a block of kSlotCount slots. An id missing from itemMap leaves
            // the stored weapon as it was.
            if (Item* item = itemMap.objectForKey(secondWeapon)) equipList[myCharID * kSlotCount + SLOT_WEAPON] = item;
            sendRespawnPlayer();
        }
    }
    float wx = o->x - 30 * o->scale * o->facing;
    if (o->weaponSprite) {
        // 36 degrees a step would reach 720 at step 20, two full turns, so setting 0 there
        // continues without a jump.
        o->weaponSprite->setRotation(c.t < 20 ? o->facing * float(c.t) * 36 : 0);
        o->weaponSprite->setPosition(wx, o->y + 100 * o->scale);
    }
    if (c.t == 20) {
        Obj* s = spawnEffect("fxsparkle.png", wx, o->y + 160 * o->scale, KIND_FADE, 0);
        s->scaleStep = 0.1f;
        s->spin = 10;
    }
    o->invulnUntil = frameCount + 60;
    if (c.t >= 31) setObjStateSend(o, o->idleState);
    return true;
}

// ---- mirrors of a partner's player ----

static bool remoteWalk(BehaviourCall& c) {
    Obj* o = c.obj;
    // Replaces a "paused..." or a countdown that an earlier state left on the label.
    if (c.t == 1) showLabel(o, o->displayName);
    o->x += o->vx;
    o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    // A mirror never walks off an edge by itself; the next command moves it on.
    if (!getPlatformFeet(int(o->x), int(o->y))) {
        o->x = o->prevX;
        o->y = o->prevY;
    }
    const char* set = c.s == OBJSTATE_REMOTECRAWL ? "crawl" : "walk";
    int n = c.s == OBJSTATE_REMOTECRAWL ? 6 : 8;
    setPicture(o, formatText("%s%s%d.png", o->prefix.c_str(), set, distanceFrame(o->x, n)));
    return true;
}

static bool remoteClimb(BehaviourCall& c) {
    Obj* o = c.obj;
    o->y += o->vy;
    // Each step that would leave the ladder is undone, so the mirror waits at its end for the next
    // command.
    if (getWallChar(int(o->x), int(o->y)) || getMap(int(o->x), int(o->y)) != CELL_SOFTFLOOR) o->y = o->prevY;
    setPicture(o, formatText("%sclimb%d.png", o->prefix.c_str(), distanceFrame(o->y, 6)));
    return true;
}

static bool remoteDead(BehaviourCall& c) {
    Obj* o = c.obj;
    o->ignoreWater = true;
    setDepth(o, 15);
    o->sprite->setRotation(0);
    o->sprite->setOpacity(100);
    o->sprite->setScaleY(o->scale * 0.7f);
    o->sprite->setScaleX(o->facing * o->scale * 0.7f);
    o->aiTimer = 660;
    showLabel(o, secondsLeft(c.t));
    // No wall or view test is needed to follow the ghost: the steps received were measured after
    // its own tests and already include the camera's movement.
    o->y += o->vy;
    o->x += o->vx;
    setAnchor(o, 0.5f, float(std::sin(c.t / 20.0) * 0.1 - 0.3));
    setPicture(o, o->prefix + "dead.png");
    return true;
}

// Where one function serves several states it tells them apart by c.s: jump for its three,
// remoteWalk for walking and crawling.
static const StateEntry entries[] = {
    {OBJSTATE_STAND, stand},
    {OBJSTATE_CROUCH, crouch},
    {OBJSTATE_PLAYERJUMP, jump},
    {OBJSTATE_PLAYERFALL, jump},
    {OBJSTATE_DOUBLEJUMP, jump},
    {OBJSTATE_CLIMB, climb},
    {OBJSTATE_DEAD, ghost},
    {OBJSTATE_PAUSED, paused},
    {OBJSTATE_WEAPONSWAP, weaponSwap},
    {OBJSTATE_REMOTEWALK, remoteWalk},
    {OBJSTATE_REMOTECRAWL, remoteWalk},
    {OBJSTATE_REMOTECLIMB, remoteClimb},
    {OBJSTATE_REMOTEDEAD, remoteDead},
};

const BehaviourFamily playerStates = {"player", entries, sizeof entries / sizeof entries[0]};
