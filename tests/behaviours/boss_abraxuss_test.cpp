// Lord Abraxuss stepped in a still view: the hidden phase with its babies and quiet
// spells, the reappearance and the visible phase with its one spit, the withering,
// the hurt wobble and its sound, the death, the babies' flight, and the figure eights
// of the spits with the fading fourth.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

// The boss and baby kinds double as their ordinary states, so enter(o, KIND_ABRAXUSS) puts him in
// his main state. The four spit kinds, 1791 to 1794, are written as plain numbers in the tests.
enum {
    KIND_ABRAXUSS = 1785,
    STATE_REAPPEAR = 1733,
    KIND_BABY = 1786,
    STATE_HURT = 1787,
    STATE_DEATH = 1788,
    STATE_BABY_DEATH = 1795,
};

const float PI_F = float(M_PI);

} // namespace

// Fixture for the boss, his babies and his spits. aiStep 0 is the hidden phase and 1 the visible
// one, and aiStep2 counts the spits made. nextActionFrame is the end of the hidden phase, then
// becomes the frame from which the visible phase is timed. Tests preset these fields to start in
// the middle of the cycle.
class LordAbraxuss : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        currentStageID = 8;
    }
    Obj* abraxuss(float x = 900, float y = 300) {
        Obj* o = foe("bossabraxuss", KIND_ABRAXUSS, x);
        o->y = y;
        o->scale = 1.5f;
        o->facing = 1;
        // The withering test depends on maxHp staying 500 while it lowers hp alone.
        o->hp = o->maxHp = 500;
        o->baseDamage = o->damage = 20;
        o->hurtState = STATE_HURT;
        o->deathState = STATE_DEATH;
        // He has no target, so nothing in these tests may depend on where the dummy stands.
        o->targetID.clear();
        return o;
    }
    // Keeps the order in which the step made them. An empty result means that the step made none
    // of that kind.
    static std::vector<Obj*> madeOf(const StepRecord& r, int kind) {
        std::vector<Obj*> v;
        for (Obj* m : r.made)
            if (m->kind == kind) v.push_back(m);
        return v;
    }
    // Floating numbers in `font`, with their texts.
    static std::vector<std::string> numbers(const char* font) {
        std::vector<std::string> out;
        // Walks every object in the map, so labels left by earlier cases are counted too. Callers
        // should compare the count before and after.
        objectMap.forEach([&](const std::string&, Obj* o) {
            if (auto* l = dynamic_cast<eng::LabelBMFont*>(o->label))
                if (l->getFontFile() == font) out.push_back(l->getString());
        });
        return out;
    }
    // Steps the object until its state is `state` (at most n steps); false if it never was.
    bool runInto(Obj* o, int state, int n) {
        for (int i = 0; i < n && o->sprite; ++i)
            if (stepObj(o).state == state) return true;
        return false;
    }
};

TEST_F(LordAbraxuss, HidesInvulnerableThenReappearsAfter300) {
    Obj* o = abraxuss();
    enter(o, KIND_ABRAXUSS);
    StepRecord r1 = stepObj(o);
    EXPECT_EQ(o->nextActionFrame, r1.frame + 300);
    EXPECT_FALSE(r1.visible);
    // The cover is renewed to 80 frames ahead on a hidden step, so it cannot lapse while he is out
    // of sight.
    for (const StepRecord& r : steps(o)) EXPECT_EQ(r.invulnUntil, r.frame + 60 + 20);
    const StepRecord* leave = runUntilLeaves(o, 400);
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->state, STATE_REAPPEAR);
    // The deadline itself, 300 frames on, still belongs to the hidden phase; he leaves on the
    // first frame past it.
    EXPECT_EQ(leave->frame, r1.frame + 301);
    EXPECT_EQ(o->controllerID, myPlayerID) << "the peer that reaches it takes control";
    // Now covers the whole hidden run, including the step that changed the state: no frame of it
    // is open to attack.
    for (const StepRecord& r : steps(o)) EXPECT_GE(r.invulnUntil, r.frame) << r.t;
    // The reappearance takes a single step. It hands back to the main state with aiStep 1 and its
    // own frame as the start of the visible phase.
    const StepRecord& back = stepObj(o);
    EXPECT_EQ(back.state, KIND_ABRAXUSS);
    EXPECT_EQ(o->aiStep, 1);
    EXPECT_EQ(o->nextActionFrame, back.frame);
}

TEST_F(LordAbraxuss, BabiesComeEvery70ButEvery360InTheQuietSpell) {
    // startFrame places the run within the 1200-frame cycle; babies lists the frames on which one
    // is due. The wait is fixed when a baby is made: the one at 1172 is outside the quiet spell,
    // so the next still comes 71 frames later at 1243, although 1243 lies 43 frames into the next
    // spell.
    struct Case { int startFrame; std::vector<int> babies; };
    // The next may come once 70 (or in the quiet spell 360) frames have passed; the
    // spell is the first 360 frames of every 1200.
    for (const Case& k : {Case{400, {401, 472, 543, 614, 685, 756}}, Case{1100, {1101, 1172, 1243}},
                          Case{1, {2, 363}}}) {
        SCOPED_TRACE(k.startFrame);
        frameCount = k.startFrame;
        Obj* o = abraxuss();
        // For him spawnFrame acts as the baby timer. A value already past lets the first one come
        // on the very first step, so a start at 400 gives 401.
        o->spawnFrame = frameCount - 1;
        o->nextActionFrame = frameCount + 380; // a long hidden spell
        enter(o, KIND_ABRAXUSS);
        // This local hides the at() helper that other tests use to look up a step.
        std::vector<int> at;
        for (int i = 0; i < 380; ++i) {
            const StepRecord& r = stepObj(o);
            if (!madeOf(r, KIND_BABY).empty()) at.push_back(r.frame);
        }
        std::vector<int> want;
        for (int f : k.babies)
            if (f < k.startFrame + 380) want.push_back(f);
        EXPECT_EQ(at, want);
        removeObj(o);
        // Babies outlive the boss, so they are removed as well before the next case sets the frame
        // counter anew. The keys are fetched first because removal changes the map.
        for (const std::string& id : objectMap.allKeys()) {
            Obj* b = objectMap.objectForKey(id);
            if (b->kind == KIND_BABY) removeObj(b);
        }
    }
}

TEST_F(LordAbraxuss, ABabyComesAnywhereInTheView) {
    cameraX = 2000;
    cameraY = 100;
    Obj* o = abraxuss(2600);
    // A deadline this far off keeps him hidden, the only phase in which babies come.
    o->nextActionFrame = 1 << 20;
    // Both draws must be peeked before the step uses them. The first gives a whole number from 0
    // to 1099 across the view, shifted by cameraX.
    int bx = int(float(peek(o, 1100)) + 2000);
    // The last argument skips the draw already spent on x. A draw of 0.5 gives 0.5 * 740 + 100 =
    // 470.
    int by = int(peekDraw(o, 1, 1) * 740 + 100);
    enter(o, KIND_ABRAXUSS);
    std::vector<Obj*> babies = madeOf(stepObj(o), KIND_BABY);
    ASSERT_EQ(babies.size(), 1u);
    Obj* b = babies[0];
    EXPECT_EQ(b->spawnX, bx);
    EXPECT_EQ(b->spawnY, by);
    EXPECT_FLOAT_EQ(b->scale, 1.5f);
    // The baby keeps the boss's id in its first part slot.
    EXPECT_EQ(b->partID[0], o->id);
    EXPECT_EQ(b->prefix, "bossabraxussbaby");
    EXPECT_EQ(b->state, KIND_BABY);
    EXPECT_EQ(b->deathState, STATE_BABY_DEATH);
    EXPECT_TRUE(b->side);
    EXPECT_FLOAT_EQ(b->damage, 20);
    EXPECT_FLOAT_EQ(b->baseDamage, 20);
    EXPECT_EQ(b->sprite->getZOrder(), 20);
}

TEST_F(LordAbraxuss, VisiblePhaseTremblesSpitsOnceAndHidesAgain) {
    for (float ratio : {1.0f, 0.5f}) {
        SCOPED_TRACE(ratio);
        aiWarningRatio = ratio;
        // The warning ratio scales only the wind-up: 60 frames at 1, 30 at 0.5. The later
        // stretches, 40, 400 and 411, are counted from its end and stay the same.
        int wu = int(ratio * 60);
        Obj* o = abraxuss();
        // Set far ahead so that the 0 expected at the spit shows that the step itself cleared it.
        o->invulnUntil = 1 << 20;
        o->aiStep = 1;
        enter(o, KIND_ABRAXUSS);
        int n = frameCount + 1; // the phase begins with this coming step
        o->nextActionFrame = n;
        std::vector<int> spits;
        int hidAt = 0;
        // The limit lies a little beyond the expected end, so a phase that never ends leaves hidAt
        // at 0 and fails below.
        for (int i = 0; i < wu + 420 && !hidAt; ++i) {
            const StepRecord& r = stepObj(o);
            int f = r.frame;
            // Only the step that turns aiStep back to 0 may already be invisible.
            EXPECT_TRUE(r.visible || o->aiStep == 0) << f - n;
            // The tremble follows the global frame: two frames of picture 1, then two of picture
            // 2. Both ends are left out, since other pictures may show there.
            if (f > n + 5 && f < n + wu) {
                EXPECT_EQ(r.picture, std::string("bossabraxuss") + (f % 4 < 2 ? "1" : "2") + ".png");
            }
            if (!madeOf(r, 1791).empty()) spits.push_back(f - n);
            EXPECT_TRUE(madeOf(r, KIND_BABY).empty()) << "babies come only while it hides";
            if (o->aiStep == 0) hidAt = f;
        }
        EXPECT_EQ(spits, std::vector<int>{wu});
        // Steps count from 1 and step 1 is frame n, so frame n + wu is step wu + 1, which is step
        // 61 at full ratio.
        const StepRecord& s = at(o, wu + 1);
        EXPECT_EQ(s.picture, "bossabraxuss3.png");
        EXPECT_EQ(s.invulnUntil, 0) << "open to attack from the spit on";
        EXPECT_TRUE(s.played("bossabraxussspit.mp3"));
        ASSERT_EQ(madeOf(s, 1791).size(), 1u);
        Obj* m = madeOf(s, 1791)[0];
        EXPECT_EQ(m->kind, 1791);
        EXPECT_EQ(m->sprite->getTextureName(), "fxwhitebomb0.png");
        // 1.5 * 80 = 120, so it starts at x = 780, to his left, though the fixture gave him facing
        // 1.
        EXPECT_EQ(m->spawnX, int(900 - 1.5f * 80));
        EXPECT_EQ(m->spawnY, 300);
        EXPECT_FLOAT_EQ(m->facing, -1);
        EXPECT_FLOAT_EQ(m->speed, 22);
        EXPECT_EQ(m->hitInvuln, 120);
        EXPECT_EQ(m->poiseDamage, 0);
        // Motion takes x from the sine and y from the cosine, so minus a quarter turn means level
        // flight to the left.
        EXPECT_FLOAT_EQ(m->angle, -halfPI);
        EXPECT_FLOAT_EQ(m->sprite->getAnchorPoint().x, 0.45f);
        EXPECT_TRUE(m->side);
        EXPECT_FLOAT_EQ(m->damage, 20);
        EXPECT_EQ(o->aiStep2, 1);
        EXPECT_EQ(at(o, wu + 41).picture, "bossabraxuss4.png");
        EXPECT_EQ(at(o, wu + 401).picture, "bossabraxuss0.png");
        // Step wu + 401 is frame n + wu + 400, and the cover reaches 60 frames beyond it. That
        // outlasts the 11 frames left before he hides, so there is no gap.
        EXPECT_EQ(at(o, wu + 401).invulnUntil, n + wu + 400 + 60);
        EXPECT_EQ(at(o, wu + 400).invulnUntil, 0);
        EXPECT_EQ(hidAt, n + wu + 411) << "the visible phase lasts wu + 411 steps";
        EXPECT_EQ(o->nextActionFrame, hidAt + 300);
        removeObj(o);
        for (const std::string& id : objectMap.allKeys()) {
            Obj* b = objectMap.objectForKey(id);
            if (b->kind == 1791) removeObj(b);
        }
    }
}

TEST_F(LordAbraxuss, SpitsTakeTheirPathsByCountAndTheFourthOnFades) {
    // The count is seeded through aiStep2: 0 gives kind 1791, 2 gives 1793, and both 3 and 7 give
    // 1794.
    for (int made : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(made);
        Obj* o = abraxuss();
        o->aiStep = 1;
        o->aiStep2 = made;
        enter(o, KIND_ABRAXUSS);
        // Moves the start of the phase back so that the one step taken falls exactly on the spit.
        // The 60 is the wind-up at a warning ratio of 1.
        o->nextActionFrame = frameCount + 1 - 60;
        const StepRecord& r = stepObj(o);
        // Also proves that nothing else, such as a baby, was made on the spit step.
        ASSERT_EQ(r.made.size(), 1u);
        EXPECT_EQ(r.made[0]->kind, 1791 + std::min(made, 3));
        EXPECT_EQ(o->aiStep2, made + 1);
        removeObj(r.made[0]);
        removeObj(o);
    }
}

TEST_F(LordAbraxuss, HurtAndTheReturnToHidingIsNeverMissed) {
    Obj* o = abraxuss();
    o->aiStep = 1;
    enter(o, KIND_ABRAXUSS);
    int n = frameCount + 1;
    o->nextActionFrame = n;
    // These 455 steps end at frame n + 454. The 16 steps of the hurt then run from n + 455 to n +
    // 470, over frame n + 460, where an unhurt phase shows picture 0 and renews his cover.
    run(o, 60 + 395);
    // A hurt over the frame-keyed end of the phase.
    enter(o, STATE_HURT);
    run(o, 16);
    ASSERT_EQ(o->state, KIND_ABRAXUSS);
    EXPECT_EQ(o->aiStep, 1);
    EXPECT_GT(frameCount, n + 60 + 400) << "the hurt covered N + wu + 400";
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(o->aiStep, 0) << "back to hiding at once";
    EXPECT_EQ(o->nextActionFrame, r.frame + 300);
}

TEST_F(LordAbraxuss, HurtWobblesAndItsSoundDrawsNothingShared) {
    Obj* o = abraxuss();
    // Peeked before entering, because the state's first step spends this draw on picture 0 or 1.
    int pic = peek(o, 2);
    enter(o, STATE_HURT);
    const StepRecord* end = runUntilLeaves(o, 40);
    ASSERT_TRUE(end);
    // The sixteenth step is the one that leaves. It puts back the standing picture and a rotation
    // of 0, so no tilt is carried into the main state.
    EXPECT_EQ(end->t, 16);
    EXPECT_EQ(end->state, KIND_ABRAXUSS);
    EXPECT_EQ(end->picture, "bossabraxuss4.png");
    EXPECT_FLOAT_EQ(end->rotation, 0);
    EXPECT_EQ(at(o, 1).picture, "bossabraxusshurt" + std::to_string(pic) + ".png");
    // The swing shrinks by 5% a step: step 1 gives sin(1) * 20, about 16.8 degrees, and step 2
    // gives sin(2) * 19, about 17.3.
    float amp = 20;
    for (int t = 1; t < 16; ++t) {
        EXPECT_NEAR(at(o, t).rotation, std::sin(float(t)) * amp, 1e-3) << t;
        amp *= 0.95f;
    }
    // Whether the sound plays differs between peers; the shared cursor moves alike.
    int played = 0, quiet = 0;
    // The seed feeds the local generator, while rndCursor walks the draws that peers share. If the
    // sound took a shared draw, the cursor would move by 2 and peers would fall out of step.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        eng::sysSrand(seed);
        Obj* h = abraxuss();
        int cursor = h->rndCursor;
        enter(h, STATE_HURT);
        const StepRecord& r = stepObj(h);
        EXPECT_EQ(h->rndCursor - cursor, 1) << "only the picture's draw";
        bool sound = r.played("bossabraxusshurt0.mp3") || r.played("bossabraxusshurt1.mp3");
        (sound ? played : quiet) += 1;
        removeObj(h);
    }
    // The bounds are loose on purpose of chance: of 60 tries, anything from 6 to 34 sounds passes.
    EXPECT_GT(played, 5);
    EXPECT_GT(quiet, 25);
}

TEST_F(LordAbraxuss, DeathWobblesOnceThenExplodes) {
    Obj* o = abraxuss();
    o->hp = 0;
    int pic = peek(o, 2);
    enter(o, STATE_DEATH);
    // A single step shows the hurt picture and the first tilt of the wobble, then already hands
    // over to the explosion. It plays no sound of its own.
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(r.state, OBJSTATE_EXPLODE_DEATH);
    EXPECT_EQ(r.picture, "bossabraxusshurt" + std::to_string(pic) + ".png");
    EXPECT_NEAR(r.rotation, std::sin(1.0f) * 20, 1e-3);
    EXPECT_TRUE(r.sounds.empty());
}

TEST_F(LordAbraxuss, WithersEvery30StepsFrom181AndStopsTakingAt10) {
    // hp is the starting value and after the value 250 steps later. Each loss is 3.5 whatever hp
    // is left: 500 falls three times to 489.5, 12 falls once to 8.5 and then stops, and 10 is
    // never touched.
    struct Case { float hp; float after; };
    for (const Case& k : {Case{500, 500 - 3 * 3.5f}, Case{10, 10}, Case{12, 12 - 3.5f}}) {
        SCOPED_TRACE(k.hp);
        Obj* o = abraxuss();
        o->hp = k.hp;
        // Keeps him hidden for all 250 steps, so the withering is seen to work despite his
        // invulnerability.
        o->nextActionFrame = 1 << 20;
        o->spawnFrame = 1 << 20; // no babies
        enter(o, KIND_ABRAXUSS);
        // Labels from earlier cases may still be in the map, so only the increase is checked.
        size_t before = numbers("miniwaku0.fnt").size();
        std::vector<int> took;
        float hp = o->hp;
        for (int i = 0; i < 250; ++i) {
            const StepRecord& r = stepObj(o);
            // Compares hp from step to step to record the very steps that took some, which the
            // final total alone would not show.
            if (o->hp != hp) took.push_back(r.t);
            hp = o->hp;
        }
        EXPECT_FLOAT_EQ(o->hp, k.after);
        std::vector<std::string> shown = numbers("miniwaku0.fnt");
        EXPECT_EQ(shown.size() - before, 3u) << "the number shows even when nothing is taken";
        if (k.hp > 10) {
            EXPECT_EQ(took, k.hp == 12 ? std::vector<int>{181} : (std::vector<int>{181, 211, 241}));
        }
        removeObj(o);
    }
}

TEST_F(LordAbraxuss, BabiesFlyStraightAtTheTargetOrTheMiddleOfTheView) {
    for (bool target : {true, false}) {
        SCOPED_TRACE(target);
        Obj* b = foe("bossabraxussbaby", KIND_BABY, 300);
        b->y = 600;
        b->scale = 1.5f;
        if (!target) b->targetID.clear();
        // The aim strays by up to 0.6 radians either way, and only when there is a target.
        float wobble = peekDraw(b, 1.2f) - 0.6f;
        // The speed is 8 to 13. Without a target no wobble is drawn, so the speed takes the first
        // draw instead of the second.
        int speed = peek(b, 6, target ? 1 : 0) + 8;
        enter(b, KIND_BABY);
        const StepRecord& r = stepObj(b);
        // atan2 takes x before y, to match motion by sine and cosine. The dummy stands at (900,
        // 200), so the aim is atan2(600, -400), about 2.16. Without a target the baby aims at
        // (550, 370), the middle of the view, about 2.31.
        float a = target ? std::atan2(900.0f - 300, 200.0f - 600) + wobble : std::atan2(550.0f - 300, 370.0f - 600);
        EXPECT_FLOAT_EQ(b->angle, a);
        EXPECT_FLOAT_EQ(b->speed, float(speed));
        EXPECT_NEAR(r.rotation, a * 180 / PI_F, 1e-3);
        EXPECT_FLOAT_EQ(r.x, 300 + std::sin(a) * float(speed));
        EXPECT_FLOAT_EQ(r.y, 600 + std::cos(a) * float(speed));
        run(b, 70);
        for (const StepRecord& s : steps(b)) {
            // Each picture lasts three steps and four make a cycle: step 5 gives 5 / 3 = 1, step
            // 12 is back at 0.
            EXPECT_EQ(s.picture, "bossabraxussbaby" + std::to_string((s.t / 3) % 4) + ".png");
            // Boxes are keyed to the global frame, not to the baby's age, so the first may come up
            // to 59 steps after it appears.
            bool boxStep = s.frame % 60 == 0;
            bool fresh = false;
            // A box expiring 59 frames on was made this very step; older ones still in the list
            // expire sooner. Each lasts until just before its successor, so the cover has no gap.
            for (const HitBox& h : s.attacks) fresh |= h.expiry == s.frame + 59;
            EXPECT_EQ(fresh, boxStep) << s.frame;
            if (boxStep) {
                // 1.5 * 23 = 34.5 is cut to 34.
                EXPECT_EQ(s.attacks.back().halfWidth, int(1.5f * 23));
            }
        }
        EXPECT_EQ(b->hitInvuln, 120);
        EXPECT_EQ(b->poiseDamage, 0);
        removeObj(b);
    }
    Obj* d = foe("bossabraxussbaby", KIND_BABY, 300);
    enter(d, STATE_BABY_DEATH);
    EXPECT_EQ(stepObj(d).state, OBJSTATE_EXPLODE_SHORT);
}

namespace {
// One spit's route over two circles, A then B. Centres are offsets, x from the camera and y from
// the launch height; the turns are radians a step. aEntry is the angle set on joining A from level
// flight, aExit the one set when B hands back to A, and bEntry the one set on joining B.
struct Path {
    int kind;
    float ax, ay, ra, aTurn, aFacing, aEntry, aExit;
    float bx, by, rb, bTurn, bFacing, bEntry, bExit;
};
// In every row the height offset of A equals its radius, so the circle just touches the line of
// level flight and the spit can join it without a jump in height. For 1791 the centre is at 400 -
// 250 = 150, and 150 + 250 is 400 again.
const Path kPaths[] = {
    {1791, 400, -250, 250, -0.04f, -1, 0, PI_F / 4, 720, 70, 200, 0.06f, 1, 5 * PI_F / 4, 5 * PI_F / 4},
    {1792, 470, 200, 200, 0.04f, 1, PI_F, 3 * PI_F / 4, 790, -120, 250, -0.03f, -1, 7 * PI_F / 4, 7 * PI_F / 4},
    {1793, 1150, 250, 250, 0.03f, 1, PI_F, PI_F, 1150, -200, 250, -0.04f, -1, 0, 0},
};
} // namespace

TEST_F(LordAbraxuss, SpitsFlyFigureEightsThatTravelWithTheCamera) {
    for (const Path& p : kPaths) {
        SCOPED_TRACE(p.kind);
        cameraX = 0;
        Obj* s = spawnObj("fxwhitebomb0.png", 1600, 400, p.kind, 0, getNextID());
        s->speed = 22;
        s->angle = -halfPI;
        s->facing = -1;
        s->scale = 1;
        enter(s, p.kind);
        std::vector<int> segments{0};
        std::vector<int> changedAt;
        for (int i = 0; i < 1500; ++i) {
            if (i == 900) cameraX = 100; // the centres move with the view
            // Taken before the step, so a change of loop can be told from it, and a join from
            // level flight from a return out of B.
            int before = s->aiStep;
            float x0 = s->x;
            const StepRecord& r = stepObj(s);
            if (s->aiStep != before) {
                segments.push_back(s->aiStep);
                changedAt.push_back(r.t);
                float entry = s->aiStep == 2 ? p.bEntry : (before == 0 ? p.aEntry : p.aExit);
                EXPECT_FLOAT_EQ(s->angle, entry);
                // On the step of a change only the new angle is checked; the position and box
                // checks begin with the next one.
                continue;
            }
            if (s->aiStep == 0) {
                EXPECT_FLOAT_EQ(r.x, x0 - 22) << "level, away from the face";
            } else {
                bool a = s->aiStep == 1;
                // Reading cameraX anew each step makes the expected centre jump by 100 at the
                // camera move; the spit must follow at once to stay on its circle.
                float cx = cameraX + (a ? p.ax : p.bx), cy = 400 + (a ? p.ay : p.by);
                EXPECT_NEAR(std::hypot(r.x - cx, r.y - cy), a ? p.ra : p.rb, 0.05f) << r.t;
                EXPECT_FLOAT_EQ(s->facing, a ? p.aFacing : p.bFacing);
                // The angle is wrapped into one turn whichever way the loop is flown, so it
                // neither grows without end nor goes negative.
                EXPECT_GE(s->angle, 0);
                EXPECT_LT(s->angle, 2 * PI_F);
            }
            // The spin comes from the step count, not from a running sum, so a change of facing
            // mirrors it at once: step 10 gives -200 or 200.
            EXPECT_NEAR(r.rotation, float(r.t) * s->facing * 20, 1e-2);
            // The first kind renews its box by its own age, at steps 1, 61 and 121; the others do
            // so on global frames that divide by 60.
            bool boxStep = p.kind == 1791 ? r.t % 60 == 1 : r.frame % 60 == 0;
            bool fresh = false;
            for (const HitBox& h : r.attacks) fresh |= h.expiry == r.frame + 59 && h.halfWidth == 30;
            EXPECT_EQ(fresh, boxStep) << r.t;
        }
        ASSERT_GE(segments.size(), 5u);
        EXPECT_EQ(std::vector<int>(segments.begin(), segments.begin() + 5), (std::vector<int>{0, 1, 2, 1, 2}));
        // Loop B is flown one full turn before it hands back.
        int bSteps = changedAt[2] - changedAt[1];
        EXPECT_NEAR(float(bSteps), 2 * PI_F / std::fabs(p.bTurn), 3.0f);
        removeObj(s);
    }
}

TEST_F(LordAbraxuss, TheFadingSpitFliesStraightAndGoesBelow20) {
    Obj* s = spawnObj("fxwhitebomb0.png", 800, 400, 1794, 0, getNextID());
    s->speed = 22;
    s->angle = -halfPI;
    s->facing = -1;
    enter(s, 1794);
    // Unlike the other spits it has no loop to join: it flies level until it fades out and is
    // removed. At step 51 it still has 255 - 11 * 20 = 35, and at step 52 it has 15.
    const StepRecord* end = runUntilLeaves(s, 100);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->removed);
    EXPECT_EQ(end->t, 52) << "255 less 20 a step from t = 41 is below 20 at t = 52";
    EXPECT_EQ(at(s, 40).opacity, 255);
    EXPECT_EQ(at(s, 41).opacity, 235);
    EXPECT_FLOAT_EQ(at(s, 10).x, 800 - 22 * 10);
}

TEST_F(LordAbraxuss, ASpitThatCannotReachItsLoopJoinsItAnyway) {
    // wallX is the left edge of a wall, or -1 for none; joinsBy is the last step on which the join
    // may come. From 1600 the wall at 1400 is 200 away, which at 22 a step is met on step 10.
    struct Case { float x, y; int wallX; int joinsBy; };
    // Beyond the loop's centre on the far side, it would fly off for ever.
    for (const Case& k : {Case{300, 400, -1, 600}, Case{1600, 400, 1400, 10}}) {
        SCOPED_TRACE(k.x);
        if (k.wallX > 0) paintMap(k.wallX, 300, 40, 200, CELL_SOLID);
        Obj* s = spawnObj("fxwhitebomb0.png", int(k.x), int(k.y), 1791, 0, getNextID());
        s->speed = 22;
        s->angle = -halfPI;
        s->scale = 1;
        enter(s, 1791);
        int joined = 0;
        // Runs past the longest limit, so a late join is reported with its step and not as a
        // missing one.
        for (int i = 0; i < 700 && !joined; ++i) {
            const StepRecord& r = stepObj(s);
            if (s->aiStep == 1) joined = r.t;
        }
        EXPECT_GT(joined, 0);
        EXPECT_LE(joined, k.joinsBy);
        EXPECT_FLOAT_EQ(s->angle, 0) << "at loop A's entry";
        removeObj(s);
    }
}
