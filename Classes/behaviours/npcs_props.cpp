// Talking NPCs with their scripted dialogues, the rescued princesses, villagers and
// the decoy, the owl of the flight stage and the statues that wake into enemies.
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/object_kinds.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <cmath>
#include <cstdlib>
#include <string>

// ---- typewriter labels ----

static eng::LabelBMFont* asLabel(eng::Node* n) { return dynamic_cast<eng::LabelBMFont*>(n); }

// A null label, or a node that is no LabelBMFont, fails the cast and is skipped, so callers may
// pass labels that do not exist yet.
static void say(eng::Node* label, const std::string& text) {
    if (auto* l = asLabel(label)) {
        l->setString(text);
        l->setScale(0.5f);
    }
}

static eng::Node* makeLabel(const std::string& text, float x, float y) {
    eng::LabelBMFont* l = createTextBMP(layerMain, text, "miniwaku1.fnt", x, y);
    if (l) l->setScale(0.5f);
    return l;
}

// One character per two frames since nextActionFrame: 10 frames after a line starts, 5 characters
// show.
static int typedChars(const Obj* npc) { return (frameCount - npc->nextActionFrame) / 2; }

// One line of a dialogue: who speaks it and how long it stays after it is typed.
struct Line {
    bool byPlayer;
    const char* text;
    // Counted in typed characters, not frames: a margin of 20 keeps the finished line up for about
    // 40 more frames.
    int margin;
};

// Types the line on its speaker's label and clears the other; true once finished.
static bool typeLine(Obj* npc, const Line& line) {
    int n = typedChars(npc);
    std::string text = line.text;
    eng::Node* speaker = line.byPlayer ? (player ? player->label : nullptr) : npc->label;
    eng::Node* other = line.byPlayer ? npc->label : (player ? player->label : nullptr);
    // The count is clamped at zero because a negative one, cast to size_t, would turn huge and
    // show the whole line at once.
    say(speaker, text.substr(0, size_t(std::max(0, std::min(n, int(text.size()))))));
    say(other, "");
    return n > int(text.size()) + line.margin;
}

// Step and typing clock change together; with the old clock the new line would appear already
// typed. For step -1 the same clock times the return of the name.
static void nextLine(Obj* npc, int step) {
    npc->aiStep = step;
    npc->nextActionFrame = frameCount;
}

static void placePlayerLabel(float dx) {
    if (player && player->label) player->label->setPosition(player->x + dx, player->y + 230);
}

// A scripted scene holds the player by its state field, without the state setter.
static void holdPlayer() {
    if (player) player->state = OBJSTATE_SCRIPTED;
}

static void releasePlayer() {
    // Releases only a player still in the scripted state, so a state entered meanwhile is not
    // overwritten.
    if (player && player->state == OBJSTATE_SCRIPTED) player->state = player->idleState;
}

struct Npc {
    const char* name;
    float lx, ly;
    float talkDist;
    bool buttonAtEveryStep;
};

// The frame every talking NPC runs before its lines. False when the player walked
// away and the dialogue was reset.
static void npcFrame(Obj* o, const Npc& n) {
    // Drives the dialogue through aiStep: 0 waits for the button, 1 and up are the lines being
    // spoken, -1 is finished. A finished dialogue cannot start again until the player has gone
    // more than 500 away, which sets the step back to 0.
    if (!o->label) o->label = makeLabel(n.name, o->x + n.lx, o->y + n.ly);
    setNodeVisible(btnNPCTalk, false);
    if (!player) return;
    float dx = std::fabs(player->x - o->x);
    if (dx < n.talkDist) {
        if (o->aiStep == 0 || n.buttonAtEveryStep) setNodeVisible(btnNPCTalk, true);
        if (o->aiStep == 0 && hitButton(btnNPCTalk)) nextLine(o, 1);
    }
    if (dx > 500) {
        hideTalk();
        // A scene that loses the player gives it its controls back.
        if (o->aiStep != 0) releasePlayer();
        o->aiStep = 0;
    }
    if (o->aiStep == 0 || o->aiStep == -1) {
        say(o->label, "");
        // The name stays blank until more than 120 frames after nextActionFrame, so it does not
        // replace the last line the moment a dialogue ends.
        if (frameCount > o->nextActionFrame + 120) say(o->label, n.name);
        say(player->label, "");
    }
}

static const Npc kMacdoogle = {"     Mr Macdoogle", -200, 230, 200, false};
static const Npc kStrongboy = {"     Strongboy", -200, 170, 200, true};
static const Npc kOldBen = {"\n          Old Ben", -250, 250, 240, false};

// The question is step 1. Yes leads through steps 2 and 3, no through 4 and 5, and both end at -1,
// where the player is released. The hold is set in step 1 and lasts through the answer.
static bool macdoogle(BehaviourCall& c) {
    Obj* o = c.obj;
    setCachedPicture(o, formatText("bg4lockedmac%d.png", (c.t / 20) % 5));
    npcFrame(o, kMacdoogle);
    static const Line question = {false, "sob... can you rescue my boy?\nhes in the cave of helplessness", 0};
    // Indexed by aiStep; the two empty entries stand for steps 0 and 1, which this table does not
    // serve.
    static const Line lines[] = {
        {},
        {},
        {true, "sure thing, but in return I\nneed a ride to Port Blacksand", 20},
        {false, "     so we have a deal", 20},
        {true, "no can do friend, any chance\nof a ride to Port Blacksand?", 20},
        {false, "if you rescue my boy i'll\ntake you there for free", 20},
    };
    switch (o->aiStep) {
    case 1:
        holdPlayer();
        placePlayerLabel(-290);
        if (typeLine(o, question)) {
            showTalk("yes", "no can do");
            // An answer counts only once the question is fully typed; until a button is hit, 0
            // keeps the scene at step 1.
            int answer = hitButton(btnTalk[0]) ? 2 : hitButton(btnTalk[1]) ? 4 : 0;
            if (answer) {
                nextLine(o, answer);
                hideTalk();
            }
        }
        break;
    case 2:
    case 4:
        if (typeLine(o, lines[o->aiStep])) nextLine(o, o->aiStep + 1);
        break;
    case 3:
    case 5:
        if (typeLine(o, lines[o->aiStep])) {
            nextLine(o, -1);
            releasePlayer();
        }
        break;
    default:
        break;
    }
    return true;
}

static bool strongboy(BehaviourCall& c) {
    Obj* o = c.obj;
    npcFrame(o, kStrongboy);
    static const Line line = {false, "sir is waiting for you\nin the boat!", 30};
    // The button stays visible at every step within reach, but a press starts the line only from
    // step 0. The player is not held while it types.
    if (o->aiStep == 1 && typeLine(o, line)) nextLine(o, -1);
    return true;
}

static bool oldBen(BehaviourCall& c) {
    Obj* o = c.obj;
    setCachedPicture(o, formatText("bg6oldben%d.png", (frameCount / 3) % 6));
    // Comparing the step before and after npcFrame finds the one frame in which the dialogue
    // starts, so the player is placed 160 to the right and mirrored once, not on every frame.
    int before = o->aiStep;
    npcFrame(o, kOldBen);
    if (before == 0 && o->aiStep == 1 && player) {
        player->x = o->x + 160;
        player->sprite->setScaleX(-player->scale);
    }
    static const Line lines[] = {
        {},
        {true, "Are you Old Ben? some crusaders\nsent me to give you this Talisman", 30},
        {false, "Old Ben? nobody has called me\nthat in years... you carry it?", 30},
        {true, "Uh.... yeah!....\nAnyway my jobs done here", 30},
        {false, "you must help me rescue four princesses\n they can tell us the secret of the Talisman\n and how to destroy it!", 90},
    };
    if (o->aiStep >= 1 && o->aiStep <= 4) {
        if (o->aiStep == 1) {
            // npcFrame has already shown the button in the frame the press moved step 0 to 1, so
            // it is hidden again here.
            setNodeVisible(btnNPCTalk, false);
            placePlayerLabel(-100);
        }
        if (typeLine(o, lines[o->aiStep])) {
            if (o->aiStep < 4) {
                nextLine(o, o->aiStep + 1);
            } else {
                nextLine(o, -1);
                if (player) setObjStateSend(player, player->idleState);
            }
        }
    }
    return true;
}

// ---- princesses ----

struct Princess {
    const char* name;
    float lx, ly;
    int cutscene;
    bool hidesButton;
};

// The player must stand within 50 of a spot 90 ahead of the princess, from step 51 on. At x 1000
// with facing 1, that is between 1040 and 1140. The null test inside near also covers the uses of
// player further down.
static bool princess(BehaviourCall& c, const Princess& p) {
    Obj* o = c.obj;
    if (!o->label) o->label = makeLabel(p.name, o->x + p.lx, o->y + p.ly);
    if (p.hidesButton) setNodeVisible(btnNPCTalk, false);
    bool near = player && c.t >= 51 && std::fabs(player->x - (o->x + 90 * o->facing)) < 50;
    if (!near) {
        hideTalk();
        return true;
    }
    setNodeVisible(btnNPCTalk, true);
    if (hitButton(btnNPCTalk)) {
        // The checkpoint takes the player's position before the switch to the cutscene.
        checkPointX = int(player->x);
        checkPointY = int(player->y);
        setNodeVisible(btnNPCTalk, false);
        setNodeVisible(layerGameUI, true);
        setState(p.cutscene, layerEnd);
    }
    return true;
}

static bool betty(BehaviourCall& c) { return princess(c, {"Betty", -50, 180, SCREEN_CUTSCENE2, true}); }
static bool timmy(BehaviourCall& c) { return princess(c, {"Timmy", -50, 170, SCREEN_CUTSCENE4, false}); }
static bool snowflake(BehaviourCall& c) { return princess(c, {"Snowflake", -90, 150, SCREEN_CUTSCENE3, false}); }

// ---- villagers and the decoy ----

static bool villager(BehaviourCall& c) {
    const char* set = c.s == KIND_BG6FRANK ? "bg6frank" : "bg6blossom";
    setCachedPicture(c.obj, formatText("%s%d.png", set, (frameCount / 3) % 6));
    return true;
}

static bool decoy(BehaviourCall& c) {
    setPicture(c.obj, "bg6decoy.png");
    return true;
}

// ---- the owl of the flight stage ----

static bool owlWing(BehaviourCall& c) {
    Obj* o = c.obj;
    // Wings beyond x 2400 rock the opposite way and far less. Scale follows the sine and angle the
    // cosine, so the rocking peaks when the scale is at its middle, 1.8; a full beat takes about
    // 100 frames.
    float k = o->x > 2400 ? -0.03f : 0.2f;
    float phase = float(c.t) / 16;
    o->sprite->setScaleY(1.8f + 0.5f * std::sin(phase));
    o->angle = o->baseAngle + k * std::cos(phase);
    o->sprite->setRotation(degrees(o->angle));
    return true;
}

static bool owlFeather(BehaviourCall& c) {
    Obj* o = c.obj;
    // Computed afresh from baseAngle each time, so the sway of about 3.4 degrees either way never
    // adds up to a drift.
    o->angle = o->baseAngle + 0.06f * std::sin(float(c.t));
    o->sprite->setRotation(degrees(o->angle));
    return true;
}

static bool looseFeather(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->sprite->setRotation(degrees(o->angle));
        setDepth(o, 40);
        o->sprite->setScale(1);
    }
    // It flies left at 50 a step, shifted vertically by the fake scroll, and is removed once 100
    // past the left edge of the view.
    o->x -= 50;
    o->y -= fakeScrollVelY;
    if (o->x < cameraX - 100) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- statues ----

static bool statue(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    // Renewed on every step, so the protection lapses by itself shortly after the statue wakes.
    o->invulnUntil = frameCount + 2;
    if (t == 1) setPicture(o, o->prefix + "statue.png");
    int wait = c.s == OBJSTATE_STATUE1 ? 1200 : c.s == OBJSTATE_STATUE2 ? 1800 : 3000;
    // Smoke starts after the wait and the fall 20 steps later: for OBJSTATE_STATUE1, puffs come
    // from step 1201 and the switch at 1221. Ten puffs a step spread over 160 of width and 340 of
    // height, hiding the change.
    if (t > wait) {
        for (int i = 0; i < 10; ++i) {
            float px = o->x - 80 + rndfObj(o, 160);
            float py = o->y + rndfObj(o, 340);
            Obj* s = spawnEffect("fxsmokebrown.png", px, py, KIND_FADE, 0);
            s->sprite->setScale(2);
            s->sprite->setRotation(float(rndObj(o, 360)));
            s->fadeStep = 7;
            s->scaleStep = 0.02f;
            s->spin = 10;
            setDepth(s, 29);
        }
    }
    if (t > wait + 20) {
        setObjStateSend(o, OBJSTATE_FALL);
        // Written after the state change, so the fall starts at this speed whatever the switch
        // does to vy.
        o->vy = -18;
    }
    return true;
}

// Handlers serving several states, such as villager and statue, tell them apart by c.s.
static const StateEntry entries[] = {
    {KIND_BG4LOCKEDMAC, macdoogle},
    {KIND_BG5STRONGBOY, strongboy},
    {KIND_BG6OLDBEN, oldBen},
    {KIND_PRINCESS1STAND, betty},
    {KIND_PRINCESS2STAND, timmy},
    {KIND_PRINCESS3STAND, snowflake},
    {KIND_BG6FRANK, villager},
    {KIND_BG6BLOSSOM, villager},
    {KIND_BG6DECOY, decoy},
    {KIND_BG11OWLWING, owlWing},
    {KIND_BG11OWLFEATHER, owlFeather},
    {KIND_BG11LOOSEFEATHER, looseFeather},
    {OBJSTATE_STATUE1, statue},
    {OBJSTATE_STATUE2, statue},
    {OBJSTATE_STATUE3, statue},
};

const BehaviourFamily npcPropStates = {"NPCs and props", entries, sizeof entries / sizeof entries[0]};
