// Moves that wait for a landing, for heroes and foes alike: each lands once on every cell a
// body can rest on (a platform, a ladder, a ladder's top), set on its top, a hero taking
// hold of the ladder instead; each falls into deep water rather than stopping over it;
// each gives up at once when a wall through its body holds it in the air, and after its
// bound with nothing under it at all. Each ends in its idle state.
#include "hero_skill_world.h"
#include "behaviours/air_moves.h"
#include "behaviours/object_kinds.h"
#include "behaviours/shared.h"

class AirMoves : public HeroSkillWorld {
protected:
    struct Move {
        int state;
        int character; // 0: a foe
        int t;         // entered at this t, past its rise
        const char* what;
        bool mirror = false; // a partner's hero as this peer shows it
    };
    static const std::vector<Move>& moves() {
        static const std::vector<Move> m = {
            {1619, 3, 20, "flash kick"},       {1676, 1, 10, "hurricane kick"}, {225, 1, 22, "dragon fist"},
            {1637, 7, 31, "lashing kick"},     {1636, 7, 30, "head stomp leap"},
            {1634, 6, 20, "shadow kick"},      {1641, 7, 20, "head stomp bounce"},
            {OBJSTATE_FALL, 0, 1, "fall"},     {OBJSTATE_JUMP, 0, 2, "jump"},    {OBJSTATE_VAULT, 0, 2, "vault"},
            {OBJSTATE_HURT, 0, 20, "hurt"},    {OBJSTATE_POUNCE, 0, 30, "pounce"},
            {OBJSTATE_KNOCKDOWN, 0, 10, "knock-down"},
            // The hero's own air states, on this peer and as a partner's mirror.
            {OBJSTATE_PLAYERJUMP, 4, 2, "hero's jump"},
            {OBJSTATE_PLAYERFALL, 4, 2, "hero's fall"},
            {OBJSTATE_DOUBLEJUMP, 4, 2, "hero's double jump"},
            {OBJSTATE_PLAYERJUMP, 4, 2, "partner's jump", true},
            {OBJSTATE_PLAYERFALL, 4, 2, "partner's fall", true},
            {OBJSTATE_DOUBLEJUMP, 4, 2, "partner's double jump", true},
            {OBJSTATE_HURT, 4, 20, "hero's hurt"},
            {OBJSTATE_KNOCKDOWN, 4, 10, "hero knocked down"},
            {OBJSTATE_THROWN, 4, 10, "hero thrown"},
            {OBJSTATE_FIST_KICK, 1, 16, "flying kick"},
            {OBJSTATE_SWORD_AIR, 4, 20, "sword in the air"},
            {OBJSTATE_STAFF_AIR, 2, 24, "staff in the air"},
            {OBJSTATE_WHIP_AIR, 5, 10, "whip in the air"},
            {OBJSTATE_WAND_AIR, 3, 10, "wand in the air"},
            {OBJSTATE_BOW_AIR, 6, 10, "bow in the air"},
            {OBJSTATE_CROSS_AIR, 7, 10, "throw in the air"},
            {OBJSTATE_FIST_KICK, 1, 16, "partner's flying kick", true},
        };
        return m;
    }
    // The object of the move, falling at (500, y).
    Obj* mover(const Move& m, float y) {
        Obj* o = m.character ? heroAt(m.character, 1) : foe("enemygrunt", 1101);
        if (m.mirror) {
            o->isRemote = true;
            o->idleState = OBJSTATE_REMOTEWALK;
            player = nullptr;
        }
        o->x = o->prevX = 500;
        o->y = o->prevY = y;
        o->hurtFrames = 1;
        enterAt(o, m.state, m.t);
        o->vx = 0;
        o->vy = -4;
        targetX = 500; // a hero's own steering holds it over the cell
        targetY = int(y) + 200;
        return o;
    }
    // Where a move over that cell ends: its idle state, or on the ladder for a hero that
    // catches one.
    static bool endsWell(const Obj* o, int state, bool ladder) {
        return state == o->idleState || (ladder && o->isPlayer && state == OBJSTATE_CLIMB);
    }
    void SetUp() override {
        HeroSkillWorld::SetUp();
        eraseMap(0, 0, MAP_WIDTH, FLOOR_Y);
        standardView();
        cameraY = 600;
        dummy->y = 5000; // no target within reach
    }
};

TEST_F(AirMoves, EveryMoveLandsOnEveryCellABodyRestsOn) {
    struct Cells {
        int kind, top; // painted from y 0 up to top; the body starts at 1000
        const char* what;
        int restsAt;   // where a body that lands there lies; 0: anywhere on the floor's top cell
    } cells[] = {
        {CELL_PLATFORM, 920, "a platform", 0},
        {CELL_SOFTFLOOR, 1100, "a ladder", 1000}, // on the top of the rung its feet are in
        {CELL_SOFTFLOOR, 980, "a ladder's top", 980},
    };
    for (const Move& m : moves())
        for (const Cells& c : cells) {
            SCOPED_TRACE(std::string(m.what) + " onto " + c.what);
            paintMap(480, 0, 40, c.top, c.kind);
            Obj* o = mover(m, 1000);
            const StepRecord* end = runUntilLeaves(o, 200);
            ASSERT_TRUE(end) << "still in " << o->state << " at " << o->y;
            EXPECT_TRUE(endsWell(o, end->state, c.kind == CELL_SOFTFLOOR)) << "ended in " << end->state;
            if (end->state == OBJSTATE_CLIMB) {
                EXPECT_EQ(getMap(int(o->x), int(o->y)), CELL_SOFTFLOOR) << "holding a rung at " << o->y;
            } else if (c.restsAt) {
                EXPECT_EQ(o->y, float(c.restsAt)) << "on the ladder, not over it";
            } else {
                EXPECT_GE(o->y, c.top - CELL_SIZE);
                EXPECT_LT(o->y, c.top + CELL_SIZE) << "it came to rest on the floor";
            }
            // Down once: a hero's own fall takes hold of a ladder rather than stand on a rung
            // and fall off it again.
            if (o->isPlayer && o->state == OBJSTATE_PLAYERFALL) {
                const StepRecord* next = runUntilLeaves(o, 20);
                ASSERT_TRUE(next);
                EXPECT_EQ(next->state, OBJSTATE_CLIMB);
            }
            removeObj(o);
            eraseMap(480, 0, 40, c.top);
            player = nullptr;
        }
}

// Deep water holds nothing up: every move goes on until the body's feet are in it, where
// the object pass takes it (a hero put back on land, a foe drowned), and makes no landing
// over it.
TEST_F(AirMoves, EveryMoveFallsIntoDeepWater) {
    for (const Move& m : moves()) {
        SCOPED_TRACE(m.what);
        paintMap(480, 0, 40, 900, CELL_DEEPWATER);
        Obj* o = mover(m, 1000);
        int s = o->state;
        for (int i = 0; i < 200 && o->sprite && o->state == s && getMap(int(o->x), int(o->y)) != CELL_DEEPWATER; ++i)
            stepObj(o);
        EXPECT_EQ(getMap(int(o->x), int(o->y)), CELL_DEEPWATER) << "held at " << o->y << " in " << o->state;
        EXPECT_EQ(o->state, s) << "it made a landing over the water";
        for (const StepRecord& r : steps(o))
            for (const std::string& sound : r.sounds)
                EXPECT_TRUE(sound.rfind("land", 0) != 0 && sound != "fall.mp3") << sound << " at t " << r.t;
        removeObj(o);
        eraseMap(480, 0, 40, 900);
        player = nullptr;
    }
}

// A thin wall through the body's middle, nothing under its feet: the fall is undone every
// step, so the move gives up at once, on the floor under it.
TEST_F(AirMoves, EveryMoveHeldUpByAWallThroughItsBodyEnds) {
    for (const Move& m : moves()) {
        SCOPED_TRACE(m.what);
        paintMap(0, 0, MAP_WIDTH, 600, CELL_SOLID);
        paintMap(400, 1040, 200, 20, CELL_SOLID);
        Obj* o = mover(m, 1017);
        // A knock-down bounces off the wall and gets up at its own bound.
        bool bounces = m.state == OBJSTATE_KNOCKDOWN || m.state == OBJSTATE_THROWN;
        const StepRecord* end = runUntilLeaves(o, bounces ? 310 : 100);
        ASSERT_TRUE(end) << "still in " << o->state << " at " << o->x << "," << o->y;
        EXPECT_EQ(end->state, o->idleState);
        EXPECT_NEAR(o->y, 600, 1) << "put on the floor under it";
        removeObj(o);
        eraseMap(0, 0, MAP_WIDTH, 1100);
        player = nullptr;
    }
}

// Nothing to land on and no bottom in reach: every move ends at its bound.
TEST_F(AirMoves, EveryMoveWithNothingUnderItEndsAtItsBound) {
    int savedBottom = borderBottom;
    borderBottom = -100000;
    for (const Move& m : moves()) {
        SCOPED_TRACE(m.what);
        Obj* o = mover(m, 8000);
        int s = o->state, t = 0;
        // Its own steps only, unrecorded: a long fall.
        for (int i = 0; i < AIR_MOVE_MOST_STEPS + 10 && o->state == s; ++i) {
            frameCount += 1;
            t = frameCount - o->stateFrame;
            o->prevX = o->x;
            o->prevY = o->y;
            doObjState(o, s);
        }
        ASSERT_NE(o->state, s) << "still in " << s << " at " << o->y;
        EXPECT_EQ(o->state, o->idleState);
        EXPECT_LE(t, AIR_MOVE_MOST_STEPS);
        removeObj(o);
        player = nullptr;
    }
    borderBottom = savedBottom;
}

// A brain that only snaps to the ground, left in the air over a drop (the eagle knocked
// off its stair), falls to the floor under it and thinks there again.
TEST_F(AirMoves, ABrainWithNoGroundInReachFalls) {
    paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_SOLID);
    Obj* o = foe("bosseagle", 1721);
    o->idleState = 1721;
    o->y = o->prevY = FLOOR_Y + 400;
    o->destX = o->x;
    enter(o, 1721);
    const StepRecord* end = runUntilLeaves(o, 20);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, OBJSTATE_FALL);
    end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 1721);
    EXPECT_NEAR(o->y, FLOOR_Y, 1);
}
