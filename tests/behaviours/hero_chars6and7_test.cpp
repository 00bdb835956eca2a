// Characters 6 and 7's skills over their timelines: pictures, boxes, sounds, movement and
// the objects they make, at the levels where they change; and the same states run by the
// bosses that fight like these heroes, whose hits land on the heroes' side while the
// local player is left alone.
#include "hero_skill_world.h"
#include "behaviours/body_placement.h"
#include "behaviours/hero_skills_kit.h"
#include "core/collision.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/stats.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <cmath>

namespace {

// The two CHAR bosses and the eagle are the kinds handed to boss() below. KIND_BALL is looked up
// with live() after a shadow fire cast, and KIND_HPNUMBER picks the floating numbers out of the
// object map in numberFonts().
enum {
    KIND_CHAR7_BOSS = 2020,
    KIND_CHAR6_BOSS = 2110,
    KIND_EAGLE = 1721,
    KIND_BALL = 1022,
    KIND_HPNUMBER = 1187,
};

// Common ground for the tests of both characters. A test puts an object into a numbered state,
// steps it, and then reads the record of a step with at(o, t), where t counts from 1 at the first
// step after the state was entered.
class HeroChars67Test : public HeroSkillWorld {
protected:
    void SetUp() override {
        HeroSkillWorld::SetUp();
        // Camera, shake and combo counters are globals, so they get fixed values here. Otherwise a
        // count left by an earlier test could show up in checks such as comboCountAll[0] being 1
        // after a grab.
        cameraMidX = 550, cameraMidY = 370;
        cameraVelX = cameraVelY = 0;
        screenShakeY = 0;
        comboCountAll[0] = comboCountAll[1] = 0;
        // Several tests overwrite targetX to steer a hero or to mark it. The value found here goes
        // back in TearDown.
        savedTargetX = targetX;
    }
    void TearDown() override {
        targetX = savedTargetX;
        screenShakeY = 0;
        comboCountAll[0] = comboCountAll[1] = 0;
        HeroSkillWorld::TearDown();
    }
    // An object of the players' side that is no hero: it only stands and takes hits.
    Obj* ally(float x) {
        // foe() makes an enemy with its hurt box already registered. That box is taken out before
        // the side flips and a new one is added after it, because hurt boxes live in two tables:
        // proneAI for the enemy side and prone for the heroes' side. Without this order the ally
        // would stay hittable in the wrong table.
        Obj* a = foe("enemygrunt", 1101, x);
        removeProne(a);
        a->side = false;
        a->isAlly = true;
        // State and idle state are both 9999, so a return to idle keeps the object standing
        // instead of starting some behaviour of its kind.
        a->idleState = a->state = 9999;
        a->proneIndex = addProne(a, 0, 50, 50, 50);
        return a;
    }
    // A boss that fights like a hero: enemy side, no level of its own.
    Obj* boss(int kind, const char* prefix, float x = 500) {
        Obj* b = foe(prefix, kind, x);
        // Level 0 means the boss has no level. The boss tests expect it to get the values of level
        // 20, for example a fireball of scale 1.2 and not the 0.9 that the local hero's level 3
        // would give.
        b->level = 0;
        return b;
    }
    // One step of the whole world: the recorded object first, then every other live
    // object in spawn order (the local player stays still unless it is the one
    // recorded), then the collision pass.
    void worldStep(Obj* o, bool collide = true) {
        // The recorded object goes first, so the others react to where it stands now. With collide
        // false no hit is dealt in the step, which lets a leap reach its victim before any box has
        // changed the victim's health or state.
        stepObj(o);
        stepOthers(o);
        if (collide) doAllCol();
    }
    void stepOthers(Obj* o) {
        for (const std::string& id : objectMap.allKeys()) {
            Obj* x = objectMap.objectForKey(id);
            // Objects without a sprite have been removed and are passed over. The local player is
            // skipped too, so a test that needs its state to run must call doObjState itself.
            if (x == o || x == player || !x->sprite) continue;
            // A hit freeze holds an object from its second step on. Moving stateFrame along with
            // the clock keeps its t still: with stateFrame 100 at frame 110 t is 10, and after the
            // shift to 101 it is 10 again at frame 111.
            bool held = frameCount < x->freezeUntil && x->stateFrame + 2 <= frameCount;
            if (held) {
                x->stateFrame += 1;
                continue;
            }
            // An object that entered its state in this very frame waits for the next one, so a
            // state begins with t = 1 and not with a step at t = 0. This covers objects spawned or
            // hit by the recorded object's own step.
            if (x->stateFrame >= frameCount) continue;
            x->prevX = x->x;
            x->prevY = x->y;
            doObjState(x, x->state);
        }
    }
    const StepRecord* worldRunUntilLeaves(Obj* o, int n, bool collide = true) {
        // The state is noted before the first step, so the caller must have entered the one it
        // wants to watch. The result is the record of the step in which that state was left or the
        // object removed, or null when n steps were not enough. It points into the object's own
        // records: read it before stepping on.
        int s = o->state;
        for (int i = 0; i < n && o->sprite; ++i) {
            worldStep(o, collide);
            const StepRecord& r = steps(o).back();
            if (r.state != s || r.removed) return &r;
        }
        return nullptr;
    }
    // Live objects of a kind whose picture is `picture` (any picture when empty).
    static std::vector<Obj*> live(int kind, const std::string& picture = "") {
        // The list keeps the order of the map's keys, which is spawn order. Tests rely on that
        // when they take element 0 as the picture left by the first step.
        std::vector<Obj*> out;
        for (const std::string& id : objectMap.allKeys()) {
            Obj* b = objectMap.objectForKey(id);
            if (b->sprite && b->kind == kind && (picture.empty() || b->sprite->getTextureName() == picture))
                out.push_back(b);
        }
        return out;
    }
    // Fonts of the floating numbers showing `text`.
    static std::vector<std::string> numberFonts(const std::string& text) {
        std::vector<std::string> fonts;
        objectMap.forEach([&](const std::string&, Obj* o) {
            // The cast gives null for an object with no label or with another kind of label, so
            // those drop out. Callers compare the whole vector, which also proves that the number
            // was shown exactly once.
            if (auto* l = dynamic_cast<eng::LabelBMFont*>(o->label))
                if (o->kind == KIND_HPNUMBER && l->getString() == text) fonts.push_back(l->getFontFile());
        });
        return fonts;
    }
    static bool hasHurtBox(const StepRecord& r, int ox, int oy, int w, int h, int life) {
        // Expiry is an absolute frame, so the life is added to the frame of the record. A box of
        // life 33 seen in the step that made it, at frame 200, must expire at 233.
        for (const HitBox& b : r.hurtBoxes)
            if (b.offsetX == ox && b.offsetY == oy && b.halfWidth == w && b.halfHeight == h && b.expiry == r.frame + life)
                return true;
        return false;
    }
    // The move ended on the floor with a landing thud, back in the stand state.
    static void expectLanded(const StepRecord* end) {
        // ASSERT_TRUE leaves just this helper and not the test that called it. Either of the two
        // landing sounds is accepted.
        ASSERT_TRUE(end);
        EXPECT_EQ(end->state, 201);
        EXPECT_EQ(end->y, FLOOR_Y);
        EXPECT_TRUE(end->played("land0.mp3") || end->played("land1.mp3"));
    }
    // One expected attack box: the step that makes it, its offset, its half width and half height,
    // and how many steps it lasts.
    struct Box { int t, ox, oy, w, h, life; };
    void expectBoxes(Obj* o, std::initializer_list<Box> boxes) {
        // This proves that the listed boxes exist, not that there are no others. Tests that need
        // the full list compare boxSteps() as well.
        for (const Box& b : boxes) EXPECT_TRUE(hasBox(at(o, b.t), b.ox, b.oy, b.w, b.h, b.life)) << "box at t = " << b.t;
    }
    // The t of every step that made a box, one for each box it made.
    std::vector<int> boxSteps(Obj* o) {
        // A record holds the boxes alive after its step, so a lasting box turns up in several
        // records. It counts as new when the record before had none with the same offset, size and
        // expiry. Two equal swings some steps apart still count twice, since their expiry frames
        // differ.
        std::vector<int> out;
        const StepRecord* before = nullptr;
        for (const StepRecord& r : steps(o)) {
            for (const HitBox& b : r.attacks) {
                bool old = false;
                if (before)
                    for (const HitBox& p : before->attacks)
                        old |= p.offsetX == b.offsetX && p.offsetY == b.offsetY && p.halfWidth == b.halfWidth &&
                               p.halfHeight == b.halfHeight && p.expiry == b.expiry;
                if (!old) out.push_back(r.t);
            }
            before = &r;
        }
        return out;
    }
    int savedTargetX = 0;
};

// ---- character 6: shadow kick ----

TEST_F(HeroChars67Test, ShadowKickTimeline) {
    // Level 5 lies below the first level at which this kick changes, 11, so the plain values are
    // seen here.
    Obj* o = heroAt(6, 5);
    // 99 is just a marker: the check for 0 after the move shows that the state really cleared the
    // field.
    blockCmdFrame = 99;
    enter(o, 1634);
    const StepRecord* end = runUntilLeaves(o, 300);
    expectLanded(end);
    EXPECT_EQ(blockCmdFrame, 0);
    const StepRecord& r1 = at(o, 1);
    EXPECT_TRUE(r1.played("char6skill1.mp3"));
    EXPECT_EQ(r1.invulnUntil, r1.frame + 6);
    EXPECT_FLOAT_EQ(r1.vx, 6);
    EXPECT_FLOAT_EQ(r1.vy, 7.8f);
    // Offset 100 with half height 50 puts the hurt box from 50 to 150 above the hero's y, so low
    // attacks pass beneath the spin.
    EXPECT_EQ(r1.hurtBoxes[0].offsetY, 100);
    EXPECT_EQ(r1.hurtBoxes[0].halfHeight, 50);
    // One turn of the spin takes eight steps, so the swoosh comes at 1, 9, 17, 25 and 33. At 41
    // the hard fall has begun and no further one is heard.
    for (int t : {1, 9, 17, 25, 33}) EXPECT_TRUE(at(o, t).played("swoosh1.mp3")) << t;
    EXPECT_FALSE(at(o, 41).played("swoosh1.mp3"));
    expectPictures(o, {
        {1, "char6hurricane0.png"}, {3, "char6hurricane0.png"}, {4, "char6hurricane3.png"}, {6, "char6hurricane4.png"},
        {8, "char6hurricane1.png"}, {10, "char6hurricane2.png"},
    });
    // The kicks follow the same eight steps and change sides: the sign of the x offset puts the
    // hits of t = 3 and 19 in front and those of t = 11 and 27 behind.
    expectBoxes(o, {{3, 30, 50, 27, 20, 8}, {11, -30, 50, 27, 20, 8}, {19, 30, 50, 27, 20, 8}, {27, -30, 50, 27, 20, 8}});
    // Gentle sink while spinning, the hard fall after t = 40.
    EXPECT_FLOAT_EQ(at(o, 31).vy, at(o, 30).vy);
    EXPECT_FLOAT_EQ(at(o, 41).vy, at(o, 40).vy - 1.5f);
}

TEST_F(HeroChars67Test, ShadowKickHitValuesByLevel) {
    // The levels sit on both sides of the changes: 10 and 11 for speed and invulnerability, 14 for
    // the sure critical hit, 20 for the element. A value that moves to a neighbouring level breaks
    // one of the rows.
    struct Case { int level; float vx; int invuln; bool crit11; int element; } cases[] = {
        {10, 6, 6, false, 0}, {11, 8, 7, false, 0}, {14, 8, 7, true, 0}, {20, 8, 7, true, 2},
    };
    // The ordinary chance is read from the stats and not written as a number, so the comparison
    // holds whatever the stats give.
    float luck = float(getCriticalChance());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Obj* o = heroAt(6, k.level);
        // Cleared so that the frame read after step 1 can come from nothing but the kick itself.
        o->invulnUntil = 0;
        enter(o, 1634);
        // The runs of 3, 8 and 16 steps stop at t = 3, 11 and 27: the first front kick, the first
        // back-kick and the second back-kick. Hit values are read from the object at these stops,
        // because a later kick may overwrite them.
        run(o, 3);
        EXPECT_FLOAT_EQ(at(o, 1).vx, k.vx);
        EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + k.invuln);
        EXPECT_FLOAT_EQ(o->damage, 4);
        EXPECT_EQ(o->poiseDamage, 100);
        EXPECT_EQ(o->hitFreeze, 10);
        EXPECT_EQ(o->knockbackYDealt, 17);
        run(o, 8);
        EXPECT_FLOAT_EQ(o->critChance, k.crit11 ? 100 : luck);
        EXPECT_EQ(o->element, k.element);
        EXPECT_EQ(o->knockbackXDealt, 15);
        run(o, 16);
        EXPECT_EQ(steps(o).back().t, 27);
        EXPECT_FLOAT_EQ(o->critChance, luck) << "only the first back-kick is sure";
        EXPECT_EQ(o->element, k.element) << "the fire stays to the end";
        removeObj(o);
    }
}

TEST_F(HeroChars67Test, ShadowKickGoesOnInTheWater) {
    isWaterStage = true;
    // Cast at y 2000, the hero is far from any floor, so reaching state 204 comes from the water
    // and not from a landing.
    Obj* o = heroAt(6, 5);
    o->y = 2000;
    enter(o, 1634);
    run(o, 30);
    EXPECT_EQ(o->state, 204);
    // t = 30 is 6 plus three turns of eight steps, so the picture is the one that t = 6 shows in
    // the timeline test.
    EXPECT_EQ(at(o, 30).picture, "char6hurricane4.png"); // the step went on to its picture
}

// ---- character 6: shadow fire ----

TEST_F(HeroChars67Test, ShadowFireTimelines) {
    // The ground and air casts run the same course at different speeds. At q the arm goes out with
    // its extra hurt box, at q + 2 the ball leaves, and at r the state ends: 12, 14 and 41 on the
    // ground, 6, 8 and 18 in the air.
    struct Case {
        int state, q, r;
        float angle;
        int ballX, ballY, fades;
        float anchorX, rotation;
    } cases[] = {
        {1633, 12, 41, float(M_PI / 2), 570, 280, 5, 0.3f, 0},
        {2041, 6, 18, 2.4f, 547, 228, 2, 0.5f, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        Obj* o = heroAt(6, 5);
        o->y = 600; // the air version is cast high up
        o->sprite->setRotation(0);
        enter(o, k.state);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->t, k.r);
        EXPECT_EQ(end->state, 1115);
        EXPECT_EQ(end->picture, "char6jump.png");
        EXPECT_TRUE(at(o, 1).played("char6skill3.mp3"));
        EXPECT_TRUE(at(o, k.q + 2).played("char6fireball.mp3"));
        expectPictures(o, {
            {1, "char6fireball0.png"}, {3, "char6fireball1.png"}, {5, "char6fireball2.png"},
            {k.q, "char6fireball3.png"}, {k.q + 2, "char6fireball4.png"}, {k.r - 1, "char6fireball4.png"},
        });
        EXPECT_FLOAT_EQ(at(o, 2).anchorX, k.anchorX);
        EXPECT_FLOAT_EQ(at(o, 2).rotation, k.rotation);
        // The outstretched arm can be hit: offset 40 with half width 70 covers from 30 behind the
        // hero to 110 in front. One step earlier there is just the body's own box.
        EXPECT_TRUE(hasHurtBox(at(o, k.q), 40, 50, 70, 50, 33));
        EXPECT_EQ(at(o, k.q - 1).hurtBoxes.size(), 1u);
        std::vector<Obj*> balls = live(KIND_BALL);
        ASSERT_EQ(balls.size(), 1u);
        Obj* b = balls[0];
        EXPECT_EQ(b->x, k.ballX);
        // The table gives heights for a caster on the floor at 200. This one was lifted to 600, so
        // 400 is added: 280 becomes 680, which is 80 above the caster.
        EXPECT_EQ(b->y, k.ballY + 400);
        EXPECT_FLOAT_EQ(b->angle, k.angle);
        EXPECT_EQ(b->prefix, "char6ball");
        EXPECT_FLOAT_EQ(b->damage, 5);
        EXPECT_FLOAT_EQ(b->scale, 0.9f);
        // The field and the sprite are checked separately, since setting the one does not show
        // that the other was set too.
        EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 0.9f);
        EXPECT_EQ(b->knockbackYDealt, 5);
        EXPECT_EQ(b->hp, 2);
        EXPECT_EQ(b->speed, 10); // the local caster, A not held
        EXPECT_FALSE(b->side);
        std::vector<Obj*> fades = live(KIND_FADE, "char6fireball2.png");
        ASSERT_EQ(int(fades.size()), k.fades);
        // The after-images drift at a right angle to the cast. A rotation of 20 degrees is 0.349
        // radians, and with the quarter turn added the angle is about 1.92.
        float castAngle = float(k.rotation * M_PI / 180);
        for (Obj* f : fades) {
            EXPECT_FLOAT_EQ(f->vx, -9);
            EXPECT_EQ(f->fadeStep, 25);
            EXPECT_NEAR(f->angle, castAngle + float(M_PI / 2), 1e-5);
            EXPECT_FLOAT_EQ(f->sprite->getAnchorPoint().y, 0.03f);
        }
        // live() counts the whole map, so images and ball must go before the next row is counted.
        for (Obj* f : fades) removeObj(f);
        removeObj(b);
        removeObj(o);
    }
}

TEST_F(HeroChars67Test, ShadowFireFromTheAirFliesDownAndForward) {
    Obj* o = heroAt(6, 5);
    o->y = 600;
    o->facing = -1;
    enter(o, 2041);
    // Eight steps reach q + 2 of the air cast, the step that makes the ball.
    run(o, 8);
    std::vector<Obj*> balls = live(KIND_BALL);
    ASSERT_EQ(balls.size(), 1u);
    Obj* b = balls[0];
    run(b, 1);
    EXPECT_EQ(b->facing, -1);
    // The angle is measured from straight up, so sine gives the sideways part and cosine the
    // climb. 2.4 radians at speed 10 makes about 6.75 sideways, turned to the left by facing, and
    // -7.37 upwards, which is down. The ground cast's quarter turn gives level flight.
    EXPECT_NEAR(b->vx, -std::sin(2.4f) * 10, 1e-4);
    EXPECT_NEAR(b->vy, std::cos(2.4f) * 10, 1e-4);
    EXPECT_LT(b->vy, 0);
    EXPECT_EQ(at(o, 2).rotation, -20);
}

TEST_F(HeroChars67Test, ShadowFireBallByLevelAndCaster) {
    struct Case { int level; bool holdA, remote; float scale, damage; int speed; } cases[] = {
        {11, false, false, 0.9f, 5, 10}, {12, false, false, 1.2f, 6.6f, 10}, {5, true, false, 0.9f, 5, 20},
        {5, false, true, 0.9f, 5, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Obj* o = heroAt(6, k.level);
        if (k.remote) {
            // heroAt() made this hero the local player. Both the player pointer and isRemote have
            // to change before the code can take it for somebody else's hero.
            player = nullptr; // a mirrored hero
            o->isRemote = true;
        }
        enter(o, 1633);
        run(o, 13);
        // A is pressed after t = 13 so that it is down in step 14, where the ball is made and its
        // speed chosen: 20 with A held, 10 without.
        if (k.holdA) holdA();
        run(o, 1);
        std::vector<Obj*> balls = live(KIND_BALL);
        ASSERT_EQ(balls.size(), 1u);
        Obj* b = balls[0];
        EXPECT_FLOAT_EQ(b->scale, k.scale);
        EXPECT_FLOAT_EQ(b->damage, k.damage);
        EXPECT_EQ(b->speed, k.speed);
        EXPECT_EQ(b->isRemote, k.remote);
        run(b, 1);
        // Speed 0 means that no speed was given, as for a mirrored caster, whose button is not
        // known here. Such a ball flies at 15.
        EXPECT_FLOAT_EQ(b->vx, k.speed ? float(k.speed) : 15);
        EXPECT_EQ(at(b, 1).attacks.size(), k.remote ? 0u : 1u) << "a mirrored ball makes no hits";
        removeObj(b);
        removeObj(o);
        liftA();
    }
}

// ---- character 6: nightmare ----

TEST_F(HeroChars67Test, NightmareSixPhases) {
    Obj* o = heroAt(6, 7);
    // A round base for the super pause: the 1040 checked below is 40 past it.
    frameCountAll = 1000;
    enter(o, 1611);
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 96);
    EXPECT_EQ(end->state, 201);
    EXPECT_GT(end->y, FLOOR_Y) << "idle at t = 96 even in the air";
    struct Step { int t; const char* picture; } pictures[] = {
        {1, "char6jump.png"}, {4, "char6jump.png"}, {5, "char6jumpattack0.png"}, {13, "char6jumpattack0.png"},
        {14, "char6lowattack0.png"}, {16, "char6lowattack1.png"}, {22, "char6attack5.png"}, {24, "char6attack6.png"},
        {26, "char6attack7.png"}, {30, "char6hurricane0.png"}, {31, "char6hurricane0.png"}, {32, "char6hurricane1.png"},
        {33, "char6hurricane2.png"}, {51, "char6hurricane4.png"}, {52, "char6dragon0.png"}, {59, "char6dragon1.png"},
        {61, "char6dragon2.png"}, {84, "char6dragon2.png"}, {85, "char6dragon3.png"}, {92, "char6dragon4.png"},
    };
    for (const Step& s : pictures) EXPECT_EQ(at(o, s.t).picture, s.picture) << s.t;
    expectBoxes(o, {
        {5, 0, 50, 60, 40, 5}, {16, 30, 70, 50, 30, 1}, {24, 50, 70, 50, 40, 1}, {30, 50, 70, 50, 40, 1},
        {33, 50, 70, 50, 40, 1}, {41, 50, 70, 50, 40, 1}, {49, 50, 70, 50, 40, 1}, {59, 50, 80, 50, 80, 1},
        {64, 50, 120, 50, 120, 10},
    });
    // Nine hits in this order and no others. In the spin they are eight steps apart, at 33, 41 and
    // 49.
    EXPECT_EQ(boxSteps(o), (std::vector<int>{5, 16, 24, 30, 33, 41, 49, 59, 64}));
    EXPECT_TRUE(at(o, 4).played("supercharge.mp3"));
    EXPECT_EQ(superPauseFrame, 1040);
    EXPECT_TRUE(at(o, 5).played("char6skill2.mp3"));
    EXPECT_TRUE(at(o, 52).played("char6skill2b.mp3"));
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.5f);
    // Invulnerable from t = 1 to 85.
    for (int t = 1; t <= 85; ++t) EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 5) << t;
    // The renewal stops after t = 85, but the last one still counts: the hero stays protected for
    // five frames from that step.
    EXPECT_EQ(at(o, 86).invulnUntil, at(o, 85).frame + 5);
    // The leap slows, the dive, the sweep along the ground, the climb of the uppercut.
    EXPECT_FLOAT_EQ(at(o, 1).vx, 13 * 0.9f);
    // Speeds are recorded at the end of a step, after the slowing: a leap of 59 upwards reads 53.1
    // here.
    EXPECT_FLOAT_EQ(at(o, 1).vy, 59 * 0.9f);
    EXPECT_FLOAT_EQ(at(o, 5).vy, -12);
    EXPECT_FLOAT_EQ(at(o, 5).vx, 15 * 0.9f);
    EXPECT_FLOAT_EQ(at(o, 14).y, FLOOR_Y);
    EXPECT_FLOAT_EQ(at(o, 14).vx, 7);
    EXPECT_FLOAT_EQ(at(o, 30).vy, 4.5f);
    EXPECT_FLOAT_EQ(at(o, 70).vy, 7);
    // From t = 83 the climb loses a fifth of its speed and 2 more in a step, so it dies down
    // quickly before the end.
    EXPECT_FLOAT_EQ(at(o, 83).vy, at(o, 82).vy * 0.8f - 2);
    // An after-image at every odd step.
    EXPECT_EQ(live(KIND_FADE).size(), 48u);
}

TEST_F(HeroChars67Test, NightmareHitValuesByLevel) {
    // Two changes are bracketed: the sure critical hit between levels 7 and 8, and the element
    // between 21 and 22.
    struct Case { int level; bool crit; int element; } cases[] = {{7, false, 0}, {8, true, 0}, {21, true, 0}, {22, true, 5}};
    float luck = float(getCriticalChance());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Obj* o = heroAt(6, k.level);
        enter(o, 1611);
        run(o, 1);
        EXPECT_FLOAT_EQ(o->damage, 13);
        EXPECT_EQ(o->poiseDamage, 0);
        EXPECT_EQ(o->hitFreeze, 10);
        EXPECT_EQ(o->knockbackXDealt, 6);
        // 1 + 29 steps reach t = 30, where the spin begins and its hits take full poise. 34 more
        // reach t = 64, the last box, with the strong knockback that sends the victim away.
        run(o, 29);
        EXPECT_EQ(o->poiseDamage, 100);
        run(o, 34);
        EXPECT_EQ(o->knockbackXDealt, 20);
        EXPECT_EQ(o->knockbackYDealt, 15);
        EXPECT_FLOAT_EQ(o->critChance, k.crit ? 100 : luck);
        EXPECT_EQ(o->element, k.element);
        removeObj(o);
    }
}

TEST_F(HeroChars67Test, NightmareInTheWaterStaysLevel) {
    isWaterStage = true;
    Obj* o = heroAt(6, 5);
    o->y = 400;
    enter(o, 1611);
    // The run stops at t = 51, one step before the uppercut at 52, so the checks cover the leap,
    // the sweep and the spin.
    run(o, 51);
    for (int t = 1; t <= 51; ++t) EXPECT_FLOAT_EQ(at(o, t).vy, 0) << t;
    EXPECT_FLOAT_EQ(at(o, 14).y, 400) << "no snap to the ground in the water";
}

// ---- character 7: slide tackle ----

TEST_F(HeroChars67Test, SlideTackleByLevel) {
    // start is the step at which the wind-up ends and the slide begins. Level 11 halves it from 10
    // to 5 and adds push and damage; level 20 adds the bigger blue smoke and the invulnerability.
    struct Case { int level, start; float push, damage; const char* smoke; float smokeScale; bool invuln; } cases[] = {
        {10, 10, 2.3f, 10, "fxsmokebrown.png", 1, false},
        {11, 5, 3.3f, 12, "fxsmokeyellow.png", 1, false},
        {20, 5, 3.3f, 12, "fxsmokeblue.png", 1.5f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Obj* o = heroAt(7, k.level);
        // Below level 20 the tackle must leave this field alone, so the 0 set here is also the
        // value expected after step 1.
        o->invulnUntil = 0;
        enter(o, 1638);
        run(o, 1);
        EXPECT_FLOAT_EQ(o->sprite->getScaleY(), 0.85f);
        EXPECT_FLOAT_EQ(o->damage, k.damage);
        EXPECT_EQ(o->knockbackYDealt, 20);
        EXPECT_EQ(o->knockbackXDealt, 15);
        EXPECT_EQ(o->poiseDamage, 100);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end);
        int S = k.start;
        EXPECT_EQ(end->t, S + 40);
        EXPECT_EQ(end->state, 201);
        const StepRecord& r1 = at(o, 1);
        EXPECT_TRUE(r1.played("char7skill0.mp3"));
        EXPECT_FLOAT_EQ(r1.anchorX, 0.7f);
        EXPECT_FLOAT_EQ(r1.anchorY, 0.09f);
        // The protection covers the wind-up and the first ten steps of the slide: with a start of
        // 5 it runs to 15 frames past step 1.
        EXPECT_EQ(r1.invulnUntil, k.invuln ? r1.frame + S + 10 : 0);
        expectPictures(o, {
            {1, "char7skid0.png"}, {S - 1, "char7skid0.png"}, {S, "char7skid1.png"}, {S + 15, "char7skid2.png"},
            {S + 30, "char7skid3.png"}, {S + 39, "char7skid3.png"},
        });
        // The second box takes over when the first has run out. With S = 5 the first is made at 5
        // and lasts 14 frames, to 19, and the second, a little lower, comes at 20.
        expectBoxes(o, {{S, 0, 20, 50, 25, 14}, {S + 15, 0, 20, 50, 20, 18}});
        EXPECT_FLOAT_EQ(o->damage, k.damage) << "set every step";
        // The push from t = S to S + 27, worn down by a tenth a step.
        EXPECT_FLOAT_EQ(at(o, S - 1).vx, 0);
        EXPECT_FLOAT_EQ(at(o, S).vx, k.push * 0.9f);
        // The hero moves by the full push, and the slowing comes after: at level 10 it goes 2.3
        // and is left with a speed of 2.07. The difference of two large floats loses digits, hence
        // the tolerance.
        EXPECT_NEAR(at(o, S).x - at(o, S - 1).x, k.push, 1e-4);
        // The first step without a push: the speed is simply nine tenths of the one before.
        EXPECT_FLOAT_EQ(at(o, S + 28).vx, at(o, S + 27).vx * 0.9f);
        // One puff a step from S to S + 30.
        std::vector<Obj*> puffs = live(KIND_FADE, k.smoke);
        EXPECT_EQ(puffs.size(), 31u);
        for (Obj* p : puffs) {
            EXPECT_FLOAT_EQ(p->sprite->getScaleX(), k.smokeScale);
            EXPECT_EQ(p->fadeStep, 10);
            EXPECT_FLOAT_EQ(p->spin, 10);
            removeObj(p);
        }
        removeObj(o);
    }
}

TEST_F(HeroChars67Test, SlideTackleStopsAtALedgeExceptInTheWater) {
    // The floor is cut away from x 700 onwards. The hero starts 100 before the edge, and 45 steps
    // cover the whole slide at level 11, with its start of 5 and 40 steps after that.
    paintMap(700, 0, MAP_WIDTH - 700, FLOOR_Y, CELL_EMPTY);
    for (bool water : {false, true}) {
        SCOPED_TRACE(water);
        isWaterStage = water;
        Obj* o = heroAt(7, 11);
        o->x = 600;
        enter(o, 1638);
        run(o, 45);
        if (water) EXPECT_GT(o->x, 720);
        else EXPECT_LE(o->x, 700);
        removeObj(o);
    }
}

// ---- character 7: lashing kick ----

TEST_F(HeroChars67Test, LashingKickTimeline) {
    Obj* o = heroAt(7, 5);
    enter(o, 1637);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 30) << "back on the ground long before, idle from t = 30";
    EXPECT_EQ(end->state, 201);
    EXPECT_TRUE(end->played("land0.mp3") || end->played("land1.mp3"));
    EXPECT_EQ(end->y, FLOOR_Y);
    EXPECT_TRUE(at(o, 1).played("char7skill1.mp3"));
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.6f);
    EXPECT_EQ(at(o, 1).hurtBoxes[0].offsetY, 100);
    EXPECT_EQ(at(o, 1).hurtBoxes[0].halfHeight, 50);
    expectPictures(o, {
        {1, "char7grelkkick0.png"}, {5, "char7grelkkick1.png"}, {9, "char7grelkkick2.png"},
        {14, "char7grelkkick3.png"}, {20, "char7grelkkick4.png"}, {29, "char7grelkkick4.png"},
    });
    expectBoxes(o, {{9, 0, 20, 50, 20, 14}, {20, 0, 60, 80, 60, 14}});
    EXPECT_EQ(boxSteps(o), (std::vector<int>{9, 20}));
    EXPECT_FLOAT_EQ(at(o, 1).vx, 0);
    EXPECT_FLOAT_EQ(at(o, 1).vy, 6 - 0.8f);
    // The speed is set to 14 again in each step up to t = 16, so it reads 12.6 throughout. At 17
    // it is no longer renewed, and a second slowing shows as the factor 0.81.
    EXPECT_FLOAT_EQ(at(o, 3).vx, 14 * 0.9f);
    EXPECT_FLOAT_EQ(at(o, 16).vx, 14 * 0.9f);
    EXPECT_FLOAT_EQ(at(o, 17).vx, 14 * 0.81f);
    EXPECT_FLOAT_EQ(o->damage, 6);
    // The smoke arc, one puff a step from t = 1 to 20, round the kicker.
    std::vector<Obj*> puffs = live(KIND_FADE, "fxsmokebrown.png");
    ASSERT_EQ(puffs.size(), 20u);
    // The arc's angle at t = 1 is about -1.76. Its sine and cosine put the first puff some 118
    // behind the kicker and 23 below a point 80 above the feet. Positions are cut to whole
    // numbers, so the expected values are cut the same way.
    float a = 1.0f / 17 * 4 - 2;
    EXPECT_EQ(puffs[0]->x, int(at(o, 1).x + std::sin(a) * 120));
    EXPECT_EQ(puffs[0]->y, int(at(o, 1).y + 80 + std::cos(a) * 120));
    // The size of a puff is checked only as a range, from 1 up to but not including 2.
    EXPECT_GE(puffs[0]->sprite->getScaleX(), 1);
    EXPECT_LT(puffs[0]->sprite->getScaleX(), 2);
}

TEST_F(HeroChars67Test, LashingKickInvulnerabilityEndsAtDoubleBooter) {
    // Level 12 gives up something: the victim's invulnerability after a hit goes from 60 to 0 and
    // the poise damage from 100 to 20, so further hits can follow.
    struct Case { int level, hitInvuln, poise; } cases[] = {{11, 60, 100}, {12, 0, 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Obj* o = heroAt(7, k.level);
        enter(o, 1637);
        run(o, 1);
        EXPECT_EQ(o->hitInvuln, k.hitInvuln);
        EXPECT_EQ(o->poiseDamage, k.poise);
        EXPECT_EQ(o->hitFreeze, 15);
        EXPECT_EQ(o->knockbackXDealt, 18);
        EXPECT_EQ(o->knockbackYDealt, 9);
        removeObj(o);
    }
}

// ---- character 7: head stomp ----

TEST_F(HeroChars67Test, HeadStompLeapLandsWithoutAnEnemy) {
    Obj* o = heroAt(7, 5);
    blockCmdFrame = 99;
    enter(o, 1636);
    const StepRecord* end = runUntilLeaves(o, 100);
    expectLanded(end);
    EXPECT_EQ(blockCmdFrame, 0);
    const StepRecord& r1 = at(o, 1);
    EXPECT_EQ(r1.picture, "char7stomp0.png");
    EXPECT_FLOAT_EQ(r1.anchorX, 0.7f);
    EXPECT_FLOAT_EQ(r1.vx, 20);
    // The step moves the hero by 35 and then takes 2.5 off the speed. Five steps add 35, 32.5, 30,
    // 27.5 and 25, so at t = 5 the leap is 150 above the floor, at y 350. The tests below build on
    // that height.
    EXPECT_FLOAT_EQ(r1.vy, 32.5f);
    EXPECT_FLOAT_EQ(r1.y, FLOOR_Y + 35);
    EXPECT_EQ(r1.hurtBoxes[0].offsetY, 100);
    EXPECT_FLOAT_EQ(o->damage, 8);
    EXPECT_EQ(o->hitFreeze, 7) << "idle set it back";
    // A trail picture every step but the landing one.
    std::vector<Obj*> trail = live(KIND_FADE, "char7stomp0.png");
    // The record that ends the leap is the landing, and it leaves no picture, so there is one
    // fewer than steps.
    EXPECT_EQ(int(trail.size()), end->t - 1);
    EXPECT_EQ(trail[0]->fadeStep, 30);
    EXPECT_FLOAT_EQ(trail[0]->sprite->getAnchorPoint().x, 0.6f);
}

TEST_F(HeroChars67Test, HeadStompTapBouncesFromTheFifthStep) {
    Obj* o = heroAt(7, 5);
    enter(o, 1636);
    // Three steps, a tap and one more step put the first tap at t = 4. The second tap is read at t
    // = 5, the first step in which a bounce may begin.
    run(o, 3);
    tapA();
    run(o, 1);
    EXPECT_EQ(o->state, 1636) << "too early at t = 4";
    tapA();
    run(o, 1);
    EXPECT_EQ(o->state, 1641);
    EXPECT_EQ(steps(o).back().t, 5);
}

TEST_F(HeroChars67Test, HeadStompLandsOnAnEnemysHead) {
    Obj* o = heroAt(7, 5);
    // The leap covers 20 a step from x 500, so at t = 5 the hero is at 600, near enough to this
    // enemy. The enemy is kept idle so that it still stands there.
    Obj* e = foe("enemygrunt", 1101, 620);
    e->state = e->idleState = 9999;
    enter(o, 1636);
    run(o, 5);
    EXPECT_EQ(o->state, 1641);
    EXPECT_FLOAT_EQ(o->x, 600);
    // The enemy's head is at 340 and the hero goes to 50 above it. From 350 that is a lift of 40,
    // within the limit of fifty that the next test reaches.
    EXPECT_FLOAT_EQ(o->y, 390) << "onto the head, 50 above it";
    EXPECT_EQ(o->facing, -1) << "x is past where the last bounce began";
    run(o, 1);
    const StepRecord& b1 = steps(o).back();
    EXPECT_EQ(b1.picture, "char7stomp1.png");
    EXPECT_TRUE(hasBox(b1, 0, 0, 100, 100, 5));
    // The bounce stores where it began in spawnX. The facing checked above comes from comparing
    // the hero's x with that stored place.
    EXPECT_EQ(o->spawnX, 600);
}

TEST_F(HeroChars67Test, HeadStompSnapOnAHeadMovesAtMostFifty) {
    Obj* o = heroAt(7, 5);
    Obj* tall = foe("enemygrunt", 1101, 620);
    tall->state = tall->idleState = 9999;
    tall->height = 300; // head at 500, far above the hero at t = 5
    enter(o, 1636);
    run(o, 5);
    EXPECT_EQ(o->state, 1641);
    EXPECT_FLOAT_EQ(o->y, 400) << "350 + 50, not 550";
}

TEST_F(HeroChars67Test, HeadStompSnapNeverPutsTheHeroIntoRock) {
    Obj* o = heroAt(7, 5);
    Obj* tall = foe("enemygrunt", 1101, 620);
    tall->state = tall->idleState = 9999;
    tall->height = 300;
    // The leap is at y 350 at t = 5, where the snap would lift it to 400: a slab just over
    // its head there, which the lifted body would cut.
    int slab = 350 + int(o->height) + 20;
    // The body's top is 20 under the slab with the feet at 350, but would be 30 above its lower
    // edge at 400. The slab reaches from 100 behind the start to 300 ahead, so x 600 lies under
    // it.
    paintMap(int(o->x) - 100, slab, 400, 20, CELL_SOLID);
    enter(o, 1636);
    run(o, 5);
    EXPECT_EQ(o->state, 1641) << "it bounces all the same";
    EXPECT_FLOAT_EQ(o->y, 350) << "where it was";
    EXPECT_TRUE(bodyFreeAt(int(o->x), int(o->y))) << "in rock at " << o->x << "," << o->y;
    eraseMap(int(o->x) - 100, slab, 400, 20);
}

TEST_F(HeroChars67Test, HeadStompBounceAndItsFollowUp) {
    // The follow-up kick opens at level 10, so 9 and 10 stand on both sides of it, and 18 repeats
    // the check at a high level.
    struct Case { int level; bool follow; float crit; } cases[] = {{9, false, 0}, {10, true, -1}, {18, true, 100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Obj* o = heroAt(7, k.level);
        o->invulnUntil = 0;
        // The bounce steers towards targetX. Aiming at the hero's own place keeps it rising and
        // falling almost on the spot, so it lands on the floor below.
        targetX = int(o->x);
        enter(o, 1641);
        // A stays down for the whole bounce. The single box at t = 15 therefore shows that the
        // follow-up is not repeated while the button is held.
        holdA();
        const StepRecord* end = runUntilLeaves(o, 100);
        expectLanded(end);
        const StepRecord& r1 = at(o, 1);
        EXPECT_EQ(r1.invulnUntil, r1.frame + 30);
        EXPECT_TRUE(hasBox(r1, 0, 0, 100, 100, 5));
        expectPictures(o, {{1, "char7stomp1.png"}, {5, "char7stomp1.png"}, {6, "char7stomp2.png"}});
        EXPECT_FLOAT_EQ(at(o, 5).y, FLOOR_Y) << "no movement before the bounce";
        // Steps 1 to 5 stand still on the victim. The spring of 20 comes at t = 6, and gravity has
        // already taken 1.5 off it when the step is recorded.
        EXPECT_FLOAT_EQ(at(o, 6).vy, 20 - 1.5f);
        EXPECT_EQ(hasBox(at(o, 15), 0, 40, 80, 60, 20), k.follow);
        EXPECT_EQ(boxSteps(o), k.follow ? (std::vector<int>{1, 15}) : std::vector<int>{1}) << "the follow-up comes once";
        if (k.follow) {
            EXPECT_EQ(at(o, 15).picture, "char7stomp5.png");
            EXPECT_EQ(at(o, 20).picture, "char7stomp5.png");
        } else {
            EXPECT_EQ(at(o, 15).picture, "char7stomp3.png");
            EXPECT_EQ(at(o, 25).picture, "char7stomp4.png");
        }
        removeObj(o);
        liftA();
    }
}

// The follow-up drifts the hero on 5 a step past its steering: steered into a wall it
// stops there, and the hero comes down beside the wall, not inside it.
TEST_F(HeroChars67Test, HeadStompFollowUpStopsAtAWall) {
    Obj* o = heroAt(7, 10);
    o->facing = 1;
    // The target lies far beyond the wall, so the steering presses the hero against it all the way
    // down.
    targetX = int(o->x) + 1000;
    int wall = int(o->x) + 60;
    paintMap(wall, FLOOR_Y, 200, 400, CELL_SOLID);
    enter(o, 1641);
    holdA();
    const StepRecord* end = runUntilLeaves(o, 100);
    expectLanded(end);
    // Each recorded place is tested and not just the last, since a hero could pass through the
    // rock and still come out of it at the end.
    for (const StepRecord& r : steps(o))
        EXPECT_FALSE(getWallChar(int(r.x), int(r.y))) << "in the wall at t " << r.t << ": " << r.x << "," << r.y;
    EXPECT_LT(o->x, float(wall)) << "by the wall's side";
    eraseMap(wall, FLOOR_Y, 200, 400);
    liftA();
}

TEST_F(HeroChars67Test, HeadStompFollowUpCritFromHeavyHitter) {
    for (int level : {17, 18}) {
        Obj* o = heroAt(7, level);
        targetX = int(o->x);
        enter(o, 1641);
        holdA();
        run(o, 15);
        // aiStep2 at 1 marks the follow-up as begun. Its critical chance is sure from level 18 on.
        EXPECT_EQ(o->aiStep2, 1);
        EXPECT_FLOAT_EQ(o->critChance, level >= 18 ? 100 : float(getCriticalChance())) << level;
        removeObj(o);
    }
}

TEST_F(HeroChars67Test, BossFollowUpRollsOnItsThinkSteps) {
    // With an interval of 0 the boss must not roll at all; with 3 it rolls on steps that 3
    // divides, from t = 15 on.
    for (int interval : {0, 3}) {
        SCOPED_TRACE(interval);
        Obj* b = boss(KIND_CHAR7_BOSS, "char7");
        b->thinkInterval = interval;
        enter(b, 1641);
        std::vector<int> drew;
        for (int i = 0; i < 40 && b->state == 1641; ++i) {
            // A moved rndCursor gives away that a random number was drawn. aiStep2 is read before
            // the step so that the roll which starts the follow-up still counts. The landing step
            // is left out, because leaving the state may draw numbers of its own.
            int cursor = b->rndCursor;
            int step = b->aiStep2;
            stepObj(b);
            bool landedNow = b->state != 1641;
            if (b->rndCursor != cursor && !landedNow && step == 0) drew.push_back(steps(b).back().t);
        }
        if (interval == 0) {
            EXPECT_TRUE(drew.empty());
            EXPECT_EQ(b->aiStep2, 0);
        } else {
            ASSERT_FALSE(drew.empty());
            for (int t : drew) EXPECT_EQ(t % 3, 0) << t;
            EXPECT_GE(drew.front(), 15);
        }
        removeObj(b);
    }
}

// ---- character 7: corkscrew slam ----

TEST_F(HeroChars67Test, CorkscrewLeapWithoutAVictim) {
    Obj* o = heroAt(7, 5);
    frameCountAll = 1000;
    enter(o, 1639);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 40);
    EXPECT_EQ(end->state, 201);
    EXPECT_NE(end->x, at(o, 39).x) << "the leap still moves in its last step";
    const StepRecord& r1 = at(o, 1);
    EXPECT_EQ(r1.invulnUntil, r1.frame + 30);
    EXPECT_FLOAT_EQ(r1.rotation, 20);
    EXPECT_FLOAT_EQ(r1.vx, 20 * 0.98f);
    EXPECT_FLOAT_EQ(r1.vy, 39);
    EXPECT_TRUE(at(o, 4).played("supercharge.mp3"));
    EXPECT_EQ(superPauseFrame, 1040);
    EXPECT_TRUE(at(o, 5).played("char7skill2.mp3"));
    EXPECT_FLOAT_EQ(at(o, 5).vy, -11);
    expectPictures(o, {
        {1, "char7grab0.png"}, {6, "char7grab0.png"}, {7, "char7grab1.png"}, {14, "char7grab2.png"},
        {21, "char7grab3.png"}, {39, "char7grab3.png"},
    });
    EXPECT_EQ(at(o, 30).y, FLOOR_Y);
    EXPECT_FLOAT_EQ(at(o, 30).rotation, 0) << "upright once down";
    // The leap ends at t = 40, so the odd steps run from 1 to 39: 20 images.
    EXPECT_EQ(live(KIND_FADE).size(), 20u) << "an after-image at every odd step";
}

TEST_F(HeroChars67Test, CorkscrewLeapGrabsOnlyAGrabbableEnemy) {
    // The first enemy can be grabbed. Each other row spoils a single condition, so a failure names
    // the check that was lost.
    struct Case { const char* what; bool grabs; } cases[] = {
        {"ready", true}, {"invulnerable", false}, {"grab immune", false}, {"never knocked down", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = heroAt(7, 5);
        Obj* e = foe("enemygrunt", 1101, 800);
        e->state = e->idleState = 9999;
        std::string what = k.what;
        if (what == "invulnerable") e->invulnUntil = frameCount + 1000;
        if (what == "grab immune") e->grabImmuneUntil = frameCount + 1000;
        if (what == "never knocked down") e->knockdownState = 0;
        enter(o, 1639);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end);
        if (k.grabs) {
            EXPECT_EQ(end->state, 1640);
            // The dive starts at t = 5 and the grab needs eight more steps, so 13 is the earliest
            // step at which it can happen.
            EXPECT_EQ(end->t, 13) << "not before L + 8";
            // A hold is tied from both ends: the slammer keeps the victim's id in targetID and the
            // victim keeps the slammer's in grabberID.
            EXPECT_EQ(o->targetID, e->id);
            EXPECT_EQ(e->state, OBJSTATE_GRABBED);
            EXPECT_EQ(e->grabberID, o->id);
        } else {
            EXPECT_EQ(end->state, 201);
            EXPECT_NE(e->state, OBJSTATE_GRABBED);
        }
        removeObj(e);
        removeObj(o);
    }
}

class CorkscrewSlam : public HeroChars67Test {
protected:
    // Brings a hero with a standing enemy to the start of the slam. The leap runs without the
    // collision pass, so the victim comes into the hold with its health untouched.
    Obj* grab(Obj* o) {
        Obj* e = foe("enemygrunt", 1101, 800);
        e->state = e->idleState = 9999;
        enter(o, 1639);
        for (int i = 0; i < 40 && o->state == 1639; ++i) worldStep(o, false);
        EXPECT_EQ(o->state, 1640);
        // The slam is entered anew with stateFrame at the present frame, so that at(o, 1) is its
        // first step. With targetX on the hero's own x there is no steering to move the carry
        // sideways.
        enter(o, 1640);
        o->stateFrame = frameCount; // the first step of the slam runs next, t = 1
        targetX = int(o->x);
        return e;
    }
    // The victim's pose after each recorded step.
    struct Pose { float x, y, rotation, scaleX; std::string picture; };
    // One pose is added per step, so the pose of step t is at index t - 1. grab() does not empty
    // the list, so that rule holds for the first slam of a test.
    std::vector<Pose> poses;
    const StepRecord& slamStep(Obj* o, Obj* v) {
        stepObj(o);
        // The pose is taken between the slammer's step and the victim's own, so it shows where the
        // slammer put the victim.
        if (v->sprite) poses.push_back({v->x, v->y, v->sprite->getRotation(), v->sprite->getScaleX(), v->sprite->getTextureName()});
        stepOthers(o);
        doAllCol();
        return steps(o).back();
    }
};

TEST_F(CorkscrewSlam, CarryCorkscrewPinAndThrow) {
    Obj* o = heroAt(7, 5);
    Obj* v = grab(o);
    comboCountAll[0] = 0;
    int landedAt = 0, thrownAt = 0;
    for (int i = 0; i < 200 && o->state == 1640; ++i) {
        const StepRecord& r = slamStep(o, v);
        // aiStep tells the phases apart: 0 while carrying and spinning, 1 from the landing on with
        // the victim pinned, 2 from the throw. The first step seen in a phase is kept.
        if (!landedAt && o->aiStep == 1) landedAt = r.t;
        if (!thrownAt && o->aiStep == 2) thrownAt = r.t;
    }
    EXPECT_EQ(o->state, 201);
    EXPECT_EQ(o->y, FLOOR_Y);
    ASSERT_GT(landedAt, 42);
    // The spring off the ground stays within the feet's reach of it: the move ends
    // in the throw's own step.
    EXPECT_EQ(steps(o).back().t, thrownAt);
    EXPECT_EQ(thrownAt, landedAt + 21);
    auto pose = [&](int t) { return poses[size_t(t - 1)]; };
    // t = 1: the hold begins.
    const StepRecord& r1 = at(o, 1);
    EXPECT_EQ(r1.picture, "char7slam0.png");
    EXPECT_FLOAT_EQ(r1.anchorX, 0.4f);
    // Taking hold counts as one hit in the combo of the heroes' side, index 0. The bosses count in
    // index 1.
    EXPECT_EQ(comboCountAll[0], 1);
    EXPECT_EQ(pose(1).picture, "enemygrunthurt0.png");
    // Carried in front until t = 29.
    for (int t : {1, 10, 29}) {
        EXPECT_FLOAT_EQ(pose(t).x, at(o, t).x + 75) << t;
        EXPECT_FLOAT_EQ(pose(t).y, at(o, t).y + 50) << t;
    }
    EXPECT_EQ(pose(30).picture, "enemygruntfall1.png");
    EXPECT_FLOAT_EQ(at(o, 30).vx, 0);
    // The corkscrew: frames and the victim's pose table, up at 18 a step until t = 41;
    // the victim is posed before the slammer moves.
    struct Spin { int t; const char* picture; float dx, dy, rotation, scaleX; } spins[] = {
        {31, "char7slam8.png", 0, 180, 0, 1}, {32, "char7slam1.png", 0, 170, 0, 1},
        {36, "char7slam2.png", 10, 160, -20, 1}, {40, "char7slam3.png", 20, 160, 20, -1},
        {44, "char7slam4.png", 30, 170, 0, -1}, {56, "char7slam7.png", 10, 190, 20, 1},
    };
    for (const Spin& s : spins) {
        // The step of the landing depends on the fall, so rows at or after it are left out. The
        // check on landedAt above makes sure that the rows up to t = 40 do run.
        if (s.t >= landedAt) continue;
        SCOPED_TRACE(s.t);
        EXPECT_EQ(at(o, s.t).picture, s.picture);
        // The victim is compared with the slammer's place one step earlier. At t = 36 it hangs 10
        // ahead of and 160 above where the slammer was after t = 35, tilted by -20.
        EXPECT_FLOAT_EQ(pose(s.t).x, at(o, s.t - 1).x + s.dx);
        EXPECT_FLOAT_EQ(pose(s.t).y, at(o, s.t - 1).y + s.dy);
        EXPECT_FLOAT_EQ(pose(s.t).rotation, s.rotation);
        EXPECT_FLOAT_EQ(pose(s.t).scaleX, s.scaleX);
    }
    EXPECT_GT(at(o, 41).y, at(o, 40).y);
    // The landing blast over the whole view.
    const StepRecord& land = at(o, landedAt);
    EXPECT_TRUE(hasBox(land, 0, 0, 550, 444, 9));
    EXPECT_TRUE(land.played("land0.mp3") || land.played("land1.mp3"));
    EXPECT_EQ(live(KIND_FADE, "fxcharge1.png").size(), 1u);
    // Pinned, then thrown.
    const StepRecord& pin = at(o, landedAt + 1);
    EXPECT_EQ(pin.picture, "char7slam9.png");
    EXPECT_FLOAT_EQ(pose(landedAt + 1).x, pin.x + 30);
    EXPECT_FLOAT_EQ(pose(landedAt + 1).y, pin.y + 90);
    EXPECT_EQ(pose(landedAt + 1).picture, "enemygruntfall1.png");
    EXPECT_EQ(at(o, thrownAt).picture, "char7slam10.png");
    EXPECT_FLOAT_EQ(at(o, thrownAt).vy, 15 - 1.5f);
    // The victim starts with 100 and the base damage is 10, so four times that leaves 60. The 40
    // is also the number that floats up.
    EXPECT_FLOAT_EQ(v->hp, 60) << "four times the base damage, straight off";
    EXPECT_EQ(numberFonts("40"), std::vector<std::string>{"miniwaku1.fnt"});
    EXPECT_NE(v->state, OBJSTATE_GRABBED);
    EXPECT_TRUE(live(2136).empty()) << "no heal below gravity";
}

TEST_F(CorkscrewSlam, ThrowDamageAndHealByLevel) {
    // Level 14 raises the throw from four to six times the base damage, 40 to 60, so the victim
    // keeps 40 and not 60. Level 22 adds the heal, which takes the hero from 50 to 55.
    struct Case { int level; float victimHp, heroHp; } cases[] = {{13, 60, 50}, {14, 40, 50}, {22, 40, 55}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Obj* o = heroAt(7, k.level);
        o->hp = 50;
        Obj* v = grab(o);
        // The loop stops with the throw itself, so health is read before anything later can change
        // it.
        for (int i = 0; i < 200 && o->aiStep < 2 && o->state == 1640; ++i) slamStep(o, v);
        EXPECT_FLOAT_EQ(v->hp, k.victimHp);
        EXPECT_FLOAT_EQ(o->hp, k.heroHp);
        EXPECT_EQ(live(2136).size(), k.level >= 22 ? 1u : 0u);
        for (Obj* l : live(2136)) {
            EXPECT_FLOAT_EQ(l->x, int(o->x));
            removeObj(l);
        }
        removeObj(v);
        removeObj(o);
    }
}

TEST_F(CorkscrewSlam, ThrowKillsAWeakVictim) {
    Obj* o = heroAt(7, 5);
    Obj* v = grab(o);
    // 30 is less than the 40 the throw takes, so it must kill. A dead enemy also has to leave the
    // hurt box table, or later attacks would still find it.
    v->hp = 30;
    for (int i = 0; i < 200 && o->aiStep < 2; ++i) slamStep(o, v);
    EXPECT_EQ(v->state, OBJSTATE_DIE);
    EXPECT_LE(v->hp, 0);
    bool hurtBox = false;
    for (const HitBox& b : proneAI) hurtBox |= b.owner == v;
    EXPECT_FALSE(hurtBox);
}

TEST_F(CorkscrewSlam, EndsAtOnceWhenTheVictimIsLost) {
    struct Case { const char* what; } cases[] = {{"gone"}, {"dead"}, {"let go"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = heroAt(7, 5);
        Obj* v = grab(o);
        // Ten steps are well inside the carry, which lasts until t = 29, so the hold is under way
        // when the victim is lost.
        for (int i = 0; i < 10; ++i) slamStep(o, v);
        ASSERT_EQ(o->state, 1640);
        std::string what = k.what;
        if (what == "gone") removeObj(v);
        if (what == "dead") v->hp = 0;
        if (what == "let go") setObjState(v, OBJSTATE_HURT);
        // A single step has to notice the loss, whether the victim was removed, has no health left
        // or is in another state.
        stepObj(o);
        EXPECT_EQ(o->state, 201);
        EXPECT_TRUE(steps(o).back().messages.empty()) << "not sent";
        // In the first case the victim has already been removed and has no sprite, so it must not
        // be removed again.
        if (v->sprite) removeObj(v);
        removeObj(o);
    }
}

TEST_F(CorkscrewSlam, AThrowThatNeverLandsEndsAfterThreeHundredSteps) {
    Obj* o = heroAt(7, 5);
    Obj* v = grab(o);
    for (int i = 0; i < 200 && o->aiStep < 1; ++i) slamStep(o, v);
    ASSERT_EQ(o->aiStep, 1);
    // Pinned high over a pit: the throw springs off into nothing.
    paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_EMPTY);
    o->y = 8000;
    // The limit counts from the start of the slam and not from the landing: t = 301 is the first
    // step past 300. The loop allows 400, so a move that failed to end would show up in the state
    // check.
    for (int i = 0; i < 400 && o->state == 1640; ++i) slamStep(o, v);
    EXPECT_EQ(o->state, 201);
    EXPECT_EQ(steps(o).back().t, 301);
    EXPECT_LT(o->y, 8000);
}

// ---- bosses in these states ----

class BossesInHeroStates : public CorkscrewSlam {
protected:
    // A bystander with values that are easy to recognise: health 77, level 3, frames 555 and 444,
    // target 4321. It stands at x 5000, out of the fight's reach. If a boss's state wrote to the
    // local player's fields, one of these would change.
    void SetUp() override {
        CorkscrewSlam::SetUp();
        local = heroAt(3, 3);
        local->x = 5000;
        local->hp = 77;
        blockCmdFrame = 555;
        blockCmdFrameAir = 444;
        targetX = 4321;
    }
    void expectLocalPlayerUntouched() {
        EXPECT_EQ(player, local);
        EXPECT_FLOAT_EQ(local->hp, 77);
        EXPECT_EQ(local->level, 3);
        EXPECT_EQ(local->state, 201);
        EXPECT_FLOAT_EQ(local->x, 5000);
        EXPECT_EQ(blockCmdFrame, 555);
        EXPECT_EQ(blockCmdFrameAir, 444);
        EXPECT_EQ(targetX, 4321);
    }
    Obj* local = nullptr;
};

TEST_F(BossesInHeroStates, RavenShadowFireHitsTheHeroesSide) {
    Obj* raven = boss(KIND_CHAR6_BOSS, "char6");
    Obj* a = ally(800);
    raven->targetID = a->id;
    enter(raven, 1633);
    // Fourteen steps reach the one that makes the ball on the ground cast: 12 for the arm and 2
    // more.
    for (int i = 0; i < 14; ++i) worldStep(raven);
    // Its casting arm is hit on its own side.
    EXPECT_EQ(at(raven, 12).hurtBoxes.size(), 2u);
    bool armInEnemyTable = false;
    // The boss's body has a box in this table as well. An expiry above 0 picks out the arm's box,
    // which lasts for a limited time.
    for (const HitBox& b : proneAI) armInEnemyTable |= b.owner == raven && b.expiry > 0;
    for (const HitBox& b : prone) EXPECT_NE(b.owner, raven);
    EXPECT_TRUE(armInEnemyTable);
    std::vector<Obj*> balls = live(KIND_BALL);
    ASSERT_EQ(balls.size(), 1u);
    Obj* ball = balls[0];
    EXPECT_TRUE(ball->side);
    EXPECT_FLOAT_EQ(ball->scale, 1.2f) << "a boss with no level fights at 20";
    EXPECT_FLOAT_EQ(ball->baseDamage, 6.6f);
    EXPECT_EQ(ball->speed, 0) << "no button of this peer's player";
    // The ball moves as one of the other objects of the world step, so it flies on while the boss
    // finishes its cast.
    worldRunUntilLeaves(raven, 100);
    EXPECT_EQ(raven->state, 1115);
    EXPECT_LT(a->hp, 100) << "the ball reached the ally";
    // The hit is credited to the ball and not to the boss that threw it.
    EXPECT_EQ(a->lastAttackerID, ball->id);
    EXPECT_GT(comboCountAll[1], 0);
    expectLocalPlayerUntouched();
}

TEST_F(BossesInHeroStates, RavenNightmareHitsTheHeroesSide) {
    Obj* raven = boss(KIND_CHAR6_BOSS, "char6");
    Obj* a = ally(700);
    raven->targetID = a->id;
    enter(raven, 1611);
    const StepRecord* end = worldRunUntilLeaves(raven, 300);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, raven->idleState);
    EXPECT_LT(a->hp, 100);
    EXPECT_EQ(a->lastAttackerID, raven->id);
    EXPECT_GT(comboCountAll[1], 0);
    for (const StepRecord& r : steps(raven))
        for (const HitBox& b : r.attacks) EXPECT_FALSE(b.hitsEnemySide);
    expectLocalPlayerUntouched();
}

TEST_F(BossesInHeroStates, NamelessHeadStompBouncesOnAHero) {
    Obj* nameless = boss(KIND_CHAR7_BOSS, "char7");
    // The same distance as in the hero's own test, so the bounce is due at the same step, t = 5.
    Obj* a = ally(620);
    nameless->targetID = a->id;
    enter(nameless, 1636);
    const StepRecord* end = worldRunUntilLeaves(nameless, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 1641) << "onto the ally's head";
    EXPECT_EQ(end->t, 5);
    worldRunUntilLeaves(nameless, 100);
    EXPECT_EQ(nameless->state, nameless->idleState);
    EXPECT_LT(a->hp, 100);
    EXPECT_EQ(a->lastAttackerID, nameless->id);
    EXPECT_GT(comboCountAll[1], 0);
    expectLocalPlayerUntouched();
}

TEST_F(BossesInHeroStates, NamelessCorkscrewSlamThrowsAHero) {
    // Level 0 fights as 20 and 22 is the level at which a hero's throw heals. Both deal six times
    // the base damage, so neither the damage nor the missing heal depends on the level given.
    for (int level : {0, 22}) {
        SCOPED_TRACE(level);
        Obj* nameless = boss(KIND_CHAR7_BOSS, "char7");
        nameless->level = level;
        nameless->hp = 50;
        Obj* a = ally(800);
        nameless->targetID = a->id;
        enter(nameless, 1639);
        for (int i = 0; i < 40 && nameless->state == 1639; ++i) worldStep(nameless, false);
        ASSERT_EQ(nameless->state, 1640);
        EXPECT_EQ(a->grabberID, nameless->id);
        for (int i = 0; i < 300 && nameless->state == 1640; ++i) worldStep(nameless);
        EXPECT_EQ(nameless->state, nameless->idleState);
        // Six times 10 from 100 leaves exactly 40, so the landing blast takes nothing from the
        // ally being held, although the collision pass runs during the slam.
        EXPECT_FLOAT_EQ(a->hp, 40) << "six times the base damage at level 20 and up";
        EXPECT_EQ(a->state, OBJSTATE_KNOCKDOWN);
        EXPECT_FLOAT_EQ(nameless->hp, 50) << "a boss is no hero: no heal";
        EXPECT_TRUE(live(2136).empty());
        EXPECT_EQ(comboCountAll[1], 1);
        expectLocalPlayerUntouched();
        // The counter is global and must start at 0 again for the second level.
        comboCountAll[1] = 0;
        removeObj(a);
        removeObj(nameless);
    }
}

TEST_F(BossesInHeroStates, NamelessSlamOnTheLocalHero) {
    Obj* nameless = boss(KIND_CHAR7_BOSS, "char7");
    local->x = 800;
    local->isAlly = true;
    local->hp = 30;
    nameless->targetID = local->id;
    enter(nameless, 1639);
    for (int i = 0; i < 40 && nameless->state == 1639; ++i) worldStep(nameless, false);
    ASSERT_EQ(nameless->state, 1640);
    ASSERT_EQ(local->state, OBJSTATE_GRABBED);
    // The hero's own grabbed state is part of the pass.
    for (int i = 0; i < 300 && nameless->state == 1640; ++i) {
        worldStep(nameless);
        // stepOthers() leaves the local player out, so its held state is run by hand, and only
        // while it is still held.
        if (local->state == OBJSTATE_GRABBED) doObjState(local, local->state);
    }
    EXPECT_EQ(local->state, OBJSTATE_DIE);
    // The number shows the full 60 and not the 30 that was left. A hit on a hero uses another font
    // than one on an enemy.
    EXPECT_EQ(numberFonts("60"), std::vector<std::string>{"miniwaku3.fnt"});
    bool hurtBox = false;
    for (const HitBox& b : prone) hurtBox |= b.owner == local;
    EXPECT_TRUE(hurtBox) << "the local hero keeps its hurt box";
}

// A partner's hero is taken hold of on its own game, which tells the others, as by every
// foe that grabs: our copy of the boss leaps past it, and only the local hero is held here.
TEST_F(BossesInHeroStates, NamelessCorkscrewTakesHoldOfAPartnersHeroOnItsOwnGameAlone) {
    // The partner comes first, while the local hero is still away at x 5000. The second pass moves
    // the local hero to 800 and leaves it in the boss's hold.
    for (bool partner : {true, false}) {
        SCOPED_TRACE(partner ? "a partner's hero" : "our hero");
        Obj* nameless = boss(KIND_CHAR7_BOSS, "char7");
        Obj* near = local;
        if (partner) {
            near = ally(800);
            near->isPlayer = near->isRemote = true;
        } else {
            local->x = 800;
            local->isAlly = true;
        }
        nameless->targetID = near->id;
        enter(nameless, 1639);
        for (int i = 0; i < 40 && nameless->state == 1639; ++i) worldStep(nameless, false);
        // With a partner's hero in the way the leap runs out within the 40 steps without going
        // over to the slam; with the local hero it does go over.
        EXPECT_EQ(nameless->state == 1640, !partner);
        EXPECT_EQ(near->state == OBJSTATE_GRABBED, !partner);
        removeObj(nameless);
        if (partner) removeObj(near);
    }
}

TEST_F(BossesInHeroStates, AMirroredHerosSlamHealsThatHeroNotThisPeers) {
    local->hp = 50;
    Obj* mate = spawnObj("char7walk0.png", 500, FLOOR_Y, 7, 0, "mate");
    mate->prefix = "char7";
    mate->isPlayer = true;
    mate->isRemote = true;
    // 22 is the level at which the throw heals. Both heroes have 50, so a heal given to the wrong
    // one would show at once.
    mate->level = 22;
    mate->hp = 50;
    mate->maxHp = 100;
    mate->idleState = 401;
    mate->baseDamage = 10;
    Obj* e = foe("enemygrunt", 1101, 800);
    e->state = e->idleState = 9999;
    mate->targetID = e->id;
    // The slam is started directly, without the leap, so the victim must already be in targetID.
    setObjStateGrappleSend(mate, 1640);
    mate->stateFrame = frameCount;
    for (int i = 0; i < 300 && mate->state == 1640; ++i) worldStep(mate, false);
    EXPECT_EQ(mate->state, 401);
    EXPECT_FLOAT_EQ(mate->hp, 55);
    EXPECT_FLOAT_EQ(local->hp, 50);
}

TEST_F(BossesInHeroStates, EagleDragonFistAndShadowKickReadTheirOwnLevel) {
    Obj* eagle = boss(KIND_EAGLE, "enemyeagle");
    Obj* a = ally(540);
    eagle->targetID = a->id;
    enter(eagle, 225);
    worldRunUntilLeaves(eagle, 200);
    EXPECT_EQ(eagle->state, eagle->idleState);
    EXPECT_TRUE(at(eagle, 1).attacks.empty()) << "only character 6 opens with a hit";
    EXPECT_TRUE(at(eagle, 1).played("enemyeagledragon.mp3"));
    EXPECT_EQ(eagle->hitInvuln, 0);
    EXPECT_LT(a->hp, 100);
    EXPECT_EQ(a->lastAttackerID, eagle->id);

    enter(eagle, 1634);
    // Eleven steps reach the first back-kick, the one that is a sure critical hit from level 14,
    // and 16 more the second at t = 27, where the chance falls back. For a boss that is 0, while a
    // local hero would get the chance from its stats.
    run(eagle, 11);
    EXPECT_FLOAT_EQ(eagle->critChance, 100) << "level 20: inner fire";
    EXPECT_EQ(eagle->element, 2) << "level 20: shadow flame";
    EXPECT_FALSE(at(eagle, 1).played("enemyeagleskill1.mp3"));
    run(eagle, 16);
    EXPECT_FLOAT_EQ(eagle->critChance, 0) << "no luck of the local player";
    expectLocalPlayerUntouched();
}

} // namespace
