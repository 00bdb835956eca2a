// A headless world for behaviour tests: a flat floor whose top is at FLOOR_Y, the
// fixed shared random table, a dummy target, and a recorder of what one object did
// at each step of its state: picture, sprite pose, motion, hit boxes, sounds, log
// lines and co-op messages.
//
//   Obj* o = foe("enemygrunt", 1101);
//   enter(o, OBJSTATE_GENERICATTACK);
//   run(o, 50);
//   EXPECT_EQ(at(o, 12).picture, "enemygruntattack1.png");
//   EXPECT_EQ(at(o, 15).attacks.size(), 1u);
#pragma once
#include "../core/world_fixture.h"
#include "behaviours/behaviours.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "core/text_format.h"
#include "engine/audio.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

enum { FLOOR_Y = 200 };

// What one call of the object's behaviour left behind.
struct StepRecord {
    int frame = 0;      // frameCount of the step
    int t = 0;          // t the behaviour ran with
    int stateBefore = 0; // the state the pass called it with
    int state = 0;      // the state after the step
    bool ran = false;   // false when the pass skipped it (stateFrame not yet behind)
    bool removed = false;
    std::string picture; // texture of the body sprite after the step
    float x = 0, y = 0, vx = 0, vy = 0;
    float rotation = 0, scaleX = 0, anchorX = 0, anchorY = 0;
    bool visible = false;
    int opacity = 0;
    int invulnUntil = 0;
    std::vector<HitBox> attacks;   // its attack boxes alive at the end of its call
    std::vector<HitBox> hurtBoxes; // its hurt boxes, either side
    std::vector<std::string> sounds;
    std::vector<std::string> logs;
    std::vector<std::string> messages;
    std::vector<Obj*> made; // objects that came into the world during its call
    bool played(const std::string& sound) const {
        for (const std::string& s : sounds)
            if (s == sound) return true;
        return false;
    }
};

class BehaviourWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        savedView = {cameraX, cameraY, cameraWidth, cameraHeight, cameraVelX, cameraVelY};
        savedStage = currentStageID;
        isSoundOn = true;
        blockSoundFrame = 0;
        aiWarningRatio = aiDamageRatio = aiHPRatio = aiThinkRatio = aiWalkSpeedRatio = 1;
        clearHitBoxes();
        std::fill(colMap, colMap + MAP_COLS * MAP_ROWS, MapCell{}); // no walls of an earlier test stay
        paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_SOLID);
        borderLeft = 0;
        borderRight = MAP_WIDTH;
        borderBottom = 0;
        borderTop = MAP_HEIGHT;
        dummy = spawnObj("enemygrunt0.png", 900, FLOOR_Y, 1101, 0, "dummy");
        dummy->hp = dummy->maxHp = 1000;
        dummy->scale = 1;
        dummy->facing = -1;
        sentMessageObserver = [](const std::string& m) { sentLog().push_back(m); };
        sentLog().clear();
        eng::AudioEngine::getInstance()->clearCalls();
    }
    void TearDown() override {
        if (btnA) btnA->removeFromParent();
        btnA = nullptr;
        touchID[1] = -1;
        if (savedDragRatio) dragRatio = *savedDragRatio;
        cameraX = savedView[0], cameraY = savedView[1], cameraWidth = savedView[2], cameraHeight = savedView[3];
        cameraVelX = savedView[4], cameraVelY = savedView[5];
        currentStageID = savedStage;
        // The grid as the next test expects to find it: nothing painted.
        eraseMap(0, 0, MAP_WIDTH, MAP_HEIGHT);
        sentMessageObserver = nullptr;
        clearHitBoxes();
        player = nullptr;
        World::TearDown();
    }

    // An enemy-side fighter with the usual shared states and a hurt box. Its id is local
    // unless one is given (a spawner's "a%d_%d" is what peers may be told of).
    Obj* foe(const std::string& prefix = "enemygrunt", int kind = 1101, float x = 500, const std::string& id = "") {
        Obj* o = spawnObj(prefix + "0.png", int(x), FLOOR_Y, kind, 0, id.empty() ? getNextID() : id);
        o->prefix = prefix;
        o->side = true;
        dressFighter(o, kind);
        o->proneIndex = addProne(o, 0, 50, 50, 50);
        return o;
    }
    // The local player: a hero with skin, the player side.
    Obj* hero(int character = 1, float x = 500) {
        Obj* o = spawnObj(formatText("char%dwalk0.png", character), int(x), FLOOR_Y, character, 0, myPlayerID);
        o->prefix = formatText("char%d", character);
        o->skin = 1;
        o->isPlayer = true;
        dressFighter(o, 201);
        o->deathState = OBJSTATE_DIE;
        player = o;
        return o;
    }
    // A finger down on the A button, a tap that begins in the coming step; the finger
    // stays down until the test ends or lifts it.
    void tapA() {
        if (!btnA) {
            layerGame->setVisible(true);
            if (!savedDragRatio) savedDragRatio = dragRatio;
            dragRatio = 1;
            btnA = loadImg(layerGameUI, "btnok.png", 500, 370, eng::Vec2(0.5f, 0.5f));
        }
        touchID[1] = 4;
        tx[1] = 500;
        ty[1] = 370;
        frameCountAll += 1;
        touchFr[1] = touchFrame = frameCountAll;
    }
    // The tap is over; a finger on the button stays held.
    void untap() { frameCountAll += 1; }
    // A held on from the coming step, without a tap in it.
    void holdA() {
        if (touchID[1] < 0) tapA();
        untap();
    }
    void liftA() { touchID[1] = -1; }
    // Puts the object into a state as its entering peer would, facing the dummy.
    void enter(Obj* o, int state) {
        setObjState(o, state);
        history[o].clear();
    }
    // The same, the coming step running with t.
    void enterAt(Obj* o, int state, int t) {
        enter(o, state);
        o->stateFrame = frameCount - (t - 1);
    }
    // The dummy put (dx, dy) from the object.
    void targetAt(const Obj* o, float dx, float dy) {
        dummy->x = o->x + dx;
        dummy->y = o->y + dy;
    }
    // A player-side missile at (x, y) flying at vx, as the dodges look for them.
    static Obj* incomingMissile(float x, float y, float vx) {
        Obj* m = spawnObj("fxskullgrinfire0.png", int(x), int(y), KIND_BULLET, 0, getNextID());
        m->isMissile = true;
        m->side = false;
        m->vx = vx;
        return m;
    }
    // One world step: the clock moves, the object acts once (as the object pass
    // calls it), then its expired attack boxes go as the collision pass clears them.
    const StepRecord& stepObj(Obj* o) {
        frameCount += 1;
        StepRecord r;
        r.frame = frameCount;
        r.stateBefore = o->state;
        r.t = frameCount - o->stateFrame;
        size_t sound0 = eng::AudioEngine::getInstance()->calls().size();
        size_t log0 = eng::logWritten();
        size_t msg0 = sentLog().size();
        std::vector<Obj*> before;
        objectMap.forEach([&](const std::string&, Obj* m) { before.push_back(m); });
        bool held = frameCount < o->freezeUntil && o->stateFrame + 2 <= frameCount;
        if (held) o->stateFrame += 1; // a hit-stop holds the state clock, as the pass does
        if (o->sprite && !held && o->stateFrame < frameCount) {
            r.ran = true;
            o->prevX = o->x;
            o->prevY = o->y;
            doObjState(o, o->state);
            if (o->sprite) o->sprite->setPosition(o->x, o->y + float(o->drawOffsetY));
        }
        capture(o, r, sound0, log0, msg0);
        objectMap.forEach([&](const std::string&, Obj* m) {
            if (std::find(before.begin(), before.end(), m) == before.end()) r.made.push_back(m);
        });
        for (HitBox& b : attack)
            if (b.owner && b.expiry > 0 && frameCount >= b.expiry) b = HitBox{};
        std::vector<StepRecord>& h = history[o];
        h.push_back(r);
        return h.back();
    }
    // Runs n steps of the object, or until it is removed.
    void run(Obj* o, int n) {
        for (int i = 0; i < n && o->sprite; ++i) stepObj(o);
    }
    // Runs until the object leaves the state it is in (or n steps pass); returns the
    // record of the step that changed it, or null.
    const StepRecord* runUntilLeaves(Obj* o, int n = 2000) {
        int s = o->state;
        for (int i = 0; i < n && o->sprite; ++i) {
            const StepRecord& r = stepObj(o);
            if (r.state != s || r.removed) return &r;
        }
        return nullptr;
    }
    // The record of the step that ran with t, in the object's current recording
    // (since its last enter).
    const StepRecord& at(Obj* o, int t) {
        for (const StepRecord& r : history[o])
            if (r.ran && r.t == t && r.stateBefore == history[o].front().stateBefore) return r;
        static StepRecord none;
        ADD_FAILURE() << "no step with t = " << t;
        return none;
    }
    const std::vector<StepRecord>& steps(Obj* o) { return history[o]; }
    // The first t at which the picture was shown, or 0.
    int firstShown(Obj* o, const std::string& picture) {
        for (const StepRecord& r : history[o])
            if (r.picture == picture) return r.t;
        return 0;
    }
    // A still camera at the world's left, the size of the window.
    static void standardView() {
        cameraX = cameraY = 0;
        cameraWidth = 1100;
        cameraHeight = 740;
        cameraVelX = cameraVelY = 0;
    }
    // The k-th coming draw (from 0) of rndObj(x) or rndfObj(x) on the object's cursor.
    static int peek(const Obj* o, int x, int k = 0) {
        Obj probe;
        probe.rndCursor = o->rndCursor;
        for (int i = 0; i < k; ++i) rndObj(&probe, 1);
        return rndObj(&probe, x);
    }
    static float peekDraw(const Obj* o, float x, int k = 0) {
        Obj probe;
        probe.rndCursor = o->rndCursor;
        for (int i = 0; i < k; ++i) rndObj(&probe, 1);
        return rndfObj(&probe, x);
    }
    // Moves the object's cursor to the first place where its coming draws of rndObj(100)
    // pass each test in turn, so a case can pick which rolls succeed.
    static void cueRolls(Obj* o, std::vector<bool (*)(int)> tests) {
        for (int c = 0; c < 100; ++c) {
            Obj probe;
            probe.rndCursor = c;
            bool ok = true;
            for (auto test : tests) ok = ok && test(rndObj(&probe, 100));
            if (ok) {
                o->rndCursor = c;
                return;
            }
        }
        ADD_FAILURE() << "no run of shared draws passes these tests";
    }
    // One coming draw of rndObj(range): below `chance` when `pass`, else at or above it;
    // a chance below 0 takes any value.
    struct Draw {
        int chance;
        bool pass;
        int range = 100;
    };
    using Draws = std::vector<Draw>;
    // Moves the cursor to the first place where the coming draws go as listed.
    static void cueDraws(Obj* o, const std::vector<Draw>& draws) {
        for (int c = 0; c < 100; ++c) {
            Obj probe;
            probe.rndCursor = c;
            bool ok = true;
            for (const Draw& d : draws) {
                int v = rndObj(&probe, d.range);
                ok = ok && (d.chance < 0 || (v < d.chance) == d.pass);
            }
            if (ok) {
                o->rndCursor = c;
                return;
            }
        }
        ADD_FAILURE() << "no run of shared draws goes as listed";
    }
    // The steps it took the object to come into `state` (0: not within n steps).
    int stepsUntilState(Obj* o, int state, int n) {
        for (int i = 0; i < n && o->sprite; ++i)
            if (stepObj(o).state == state) return i + 1;
        return 0;
    }
    // A players'-side missile at (x, y), standing still.
    static Obj* playerMissile(float x, float y) {
        Obj* m = spawnObj("fxskullgrinfire0.png", int(x), int(y), KIND_BULLET, 0, getNextID());
        m->isMissile = true;
        m->side = false;
        return m;
    }
    // Enters `state` with the coming draws cued (`lead` draws that may be anything, then
    // `rolls` in turn), runs one step and returns the state it left the object in.
    int stateAfterCuedStep(Obj* o, int state, int lead, std::vector<bool (*)(int)> rolls) {
        std::vector<bool (*)(int)> all(size_t(lead), [](int) { return true; });
        all.insert(all.end(), rolls.begin(), rolls.end());
        cueRolls(o, all);
        enter(o, state);
        return stepObj(o).state;
    }
    // One step of the brain state with its coming draws cued to pass `rolls` in turn:
    // the state it is in after the step. It must draw exactly those rolls.
    int decideOnce(Obj* o, int brainState, const std::vector<bool (*)(int)>& rolls) {
        cueRolls(o, rolls);
        int cursor = o->rndCursor;
        enter(o, brainState);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(o->rndCursor, cursor + int(rolls.size())) << "draws taken";
        return r.state;
    }
    static std::vector<std::string>& sentLog() {
        static std::vector<std::string> sent;
        return sent;
    }

    Obj* dummy = nullptr;
    std::map<Obj*, std::vector<StepRecord>> history;
    std::optional<float> savedDragRatio;
    std::vector<float> savedView; // the camera as the test found it
    int savedStage = 0;

private:
    void dressFighter(Obj* o, int idle) {
        o->scale = 1;
        o->facing = 1;
        o->hp = o->maxHp = 100;
        o->damage = o->baseDamage = 10;
        o->poise = o->maxPoise = 50;
        o->hurtFrames = 20;
        o->height = 140;
        o->thinkInterval = 1;
        o->walkSpeed = 4;
        o->knockbackX = 10;
        o->knockbackY = 12;
        o->spriteAnchorX = 0.5f;
        o->spriteAnchorY = 0.1f;
        o->idleState = o->state = idle;
        o->hurtState = OBJSTATE_HURT;
        o->knockdownState = OBJSTATE_KNOCKDOWN;
        o->deathState = OBJSTATE_DIE;
        o->corpseState = OBJSTATE_CORPSE;
        o->targetID = dummy ? dummy->id : "";
        o->spawnFrame = frameCount - 100;
    }
    static void capture(Obj* o, StepRecord& r, size_t sound0, size_t log0, size_t msg0) {
        r.state = o->state;
        r.removed = !o->sprite;
        r.x = o->x, r.y = o->y, r.vx = o->vx, r.vy = o->vy;
        r.invulnUntil = o->invulnUntil;
        if (o->sprite) {
            r.picture = o->sprite->getTextureName();
            r.rotation = o->sprite->getRotation();
            r.scaleX = o->sprite->getScaleX();
            r.anchorX = o->sprite->getAnchorPoint().x;
            r.anchorY = o->sprite->getAnchorPoint().y;
            r.visible = o->sprite->isVisible();
            r.opacity = o->sprite->getOpacity();
        }
        for (const HitBox& b : attack)
            if (b.owner == o) r.attacks.push_back(b);
        for (const HitBox& b : prone)
            if (b.owner == o) r.hurtBoxes.push_back(b);
        for (const HitBox& b : proneAI)
            if (b.owner == o) r.hurtBoxes.push_back(b);
        const auto& calls = eng::AudioEngine::getInstance()->calls();
        for (size_t i = sound0; i < calls.size(); ++i)
            if (calls[i].verb == "playEffect") r.sounds.push_back(calls[i].arg);
        r.logs = eng::logSince(log0);
        const auto& sent = sentLog();
        r.messages.assign(sent.begin() + long(msg0), sent.end());
    }
};
