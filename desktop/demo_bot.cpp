#include "desktop/demo_bot.h"
#include "core/frame.h"
#include "core/obj.h"
#include "desktop/campaign_run.h"
#include "desktop/campaign_shop.h"
#include "desktop/host/host.h"
#include "desktop/run_report.h"
#include "desktop/stage_bot.h"
#include "desktop/stage_tally.h"
#include "desktop/touch_point.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "sdk/adkit/adkit.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "screens/inventory_widgets.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace demo {
namespace {

enum { JOY = 1, BUTTON = 2, MENU = 3, JUMP = 4 };

// The route through the pub: walk to each point in turn; a ladder point is climbed.
struct Waypoint { float x, y; bool climb; };
const Waypoint route[] = {
    {5370, 200, false}, {5370, 600, true}, {4180, 580, false}, {4180, 980, true},
    {5450, 960, false}, {8560, 980, false}, {9600, 540, false},
};
const int routeLen = sizeof route / sizeof route[0];

int leg = 0;
// Walking into a prop that strikes do not break (a tall hero's whip lashes over a
// barrel): after a while the hero jumps over it instead.
int stuckSince = 0, jumpUntil = -1;
int wantedHero = 0; // 0: start with whichever hero the select highlights
bool chaseAfterRoute = false;
bool joyDown = false;
int menuPressFrame = -100;
int lastState = -1;
int stageEntries = 0;
int stagePlayed = 1;
bool cleared = false;
// A saved profile starts on the world map: from there the demo makes its way as the
// campaign does (the pub, stage 1, of a new profile has the demo's own route).
bool campaignPlays = false;
// How the demo ended; GOING while it plays (and once a new profile's run is out of frames).
enum Ending { GOING, BACK_ON_MAP, ALL_PLAYED, LOST, NO_WAY_ON };
// Display frames a new profile's run may take to the map after the pub's clear; from a saved
// profile the campaign's play bounds each stage's try and each visit of the map.
const long kFirstRunBound = 60000;
bool outOfFrames = false;
Ending ending = GOING;
int released = 0, defeated = 0, coinsAtStart = -1;
float lastBossHp = -1;
std::set<std::string> seen, dead;

using touchpoint::ofNode;

// One menu press at a time, at a window point.
void press(long f, eng::Vec2 p) {
    if (f - menuPressFrame < 40) return;
    menuPressFrame = int(f);
    host::touchDown(MENU, p.x, p.y);
}

// A tap at a point of the layout.
void tapAt(long f, float x, float y) { press(f, touchpoint::fromLayout(x, y)); }

void tapOn(long f, const eng::Node* n) { press(f, ofNode(n)); }

void touchDownAt(int id, const eng::Node* n) {
    eng::Vec2 p = ofNode(n);
    host::touchDown(id, p.x, p.y);
}

bool msgBoxShown() { return layerMsgBox && layerMsgBox->isVisible(); }

// A box over the screen: a question is answered yes, a notice is tapped away.
void answerMsgBox(long f) {
    if (btnMsgBoxCancel && btnMsgBoxCancel->isVisible() && btnMsgBox) tapOn(f, btnMsgBox);
    else tapAt(f, 550, 600);
}

// The wanted hero's entry is highlighted, bought when not owned, then started.
void pickHero(long f) {
    if (msgBoxShown()) return answerMsgBox(f);
    eng::Sprite* entry = btnCharSelect[wantedHero];
    if (selectCharID != wantedHero && entry) return tapOn(f, entry);
    if (btnBuySelect && btnBuySelect->isVisible()) return tapOn(f, btnBuySelect);
    if (btnStartSelect && btnStartSelect->isVisible()) tapOn(f, btnStartSelect);
}

void releaseTaps(long f) {
    if (f - menuPressFrame == 3) host::touchUp(MENU, 0, 0);
}

// The joystick rests at (200, 540) of the window; the finger pushes toward (dx, dy).
void steer(float dx, float dy) {
    const float cx = 200, cy = 540;
    if (!joyDown) {
        eng::Vec2 p = touchpoint::fromLayout(cx, cy);
        host::touchDown(JOY, p.x, p.y);
        joyDown = true;
        return;
    }
    eng::Vec2 p = touchpoint::fromLayout(cx + dx, cy - dy);
    host::touchMove(JOY, p.x, p.y);
}

Obj* nearestFoe(float& dist) {
    Obj* best = nullptr;
    dist = 1e9f;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!o->side || o->hp <= 0 || !o->sprite || o->isBullet) return;
        float d = std::fabs(o->x - player->x) + std::fabs(o->y - player->y) * 2;
        if (d < dist) dist = d, best = o;
    });
    return best;
}

void playStage(long f) {
    // Down and out: take a continue, as a player would.
    if (btnContinue && btnContinue->isShown()) {
        tapOn(f, btnContinue);
        return;
    }
    if (!player || player->hp <= 0) return;
    float dist;
    Obj* foe = nearestFoe(dist);
    bool fight = foe && dist < 260;
    // The boss's breaths, kick and fire jump are waited out at a distance.
    bool danger = foe && foe->isBoss && (foe->state == 1166 || foe->state == 1167 || foe->state == 1171 ||
                                         foe->state == 1168 || foe->state == 1172);
    if (danger && std::fabs(foe->x - player->x) < 450) {
        steer(foe->x > player->x ? -150.0f : 150.0f, 0);
        return;
    }
    if (fight) {
        steer(foe->x > player->x ? 40.0f : -40.0f, 0);
        if (f % 6 == 0 && btnA) touchDownAt(BUTTON, btnA);
        if (f % 6 == 3) host::touchUp(BUTTON, 0, 0);
        return;
    }
    if (leg >= routeLen) {
        // A foe that waits out of reach is gone after.
        if (chaseAfterRoute && foe) steer(foe->x > player->x ? 150.0f : -150.0f, 0);
        return;
    }
    const Waypoint& w = route[leg];
    float dx = w.x - player->x;
    bool still = std::fabs(player->x - player->prevX) < 0.5f;
    if (w.climb) {
        steer(std::fabs(dx) > 20 ? (dx > 0 ? 60.0f : -60.0f) : 0, 120);
        if (player->y >= w.y - 30) ++leg;
    } else {
        steer(dx > 0 ? 150.0f : -150.0f, 0);
        if (std::fabs(dx) < 30) ++leg;
        if (!still) stuckSince = int(f);
        else if (f - stuckSince > 600 && btnB) {
            touchDownAt(JUMP, btnB);
            jumpUntil = f + 20;
            stuckSince = int(f) + 20;
        }
    }
    if (f == jumpUntil) host::touchUp(JUMP, 0, 0);
    // Props in the way (the barrel, the crates, the side door) are smashed.
    if (still && f % 8 == 0 && btnA) touchDownAt(BUTTON, btnA);
    if (f % 8 == 4) host::touchUp(BUTTON, 0, 0);
}

// A stage past the pub: the stage bot plays it to the clear; the inventory a stage opens
// at its start is closed by its OK.
void playOn(long f) {
    if (layerInventory && layerInventory->isVisible()) {
        stagebot::letGo();
        if (msgBoxShown()) answerMsgBox(f);
        else tapOn(f, btnOKInventory);
        return;
    }
    if (stageClearFrame > 0) return stagebot::letGo();
    stagebot::play(f);
}

// Where the pub's play stopped short of the clear, as a stage run says it.
void printStopped(const char* how, long f) {
    printf("%s: stage %d at display frame %ld (step %d), hero at %d,%d, enemies defeated %d, alive %s\n", how,
           stagePlayed, f, frameCount, player ? int(player->x) : 0, player ? int(player->y) : 0, defeated,
           currentState == SCREEN_GAME ? stagerun::foesAlive().c_str() : "0 (not in the stage)");
}

void report(long f) {
    if (currentState != SCREEN_GAME) return;
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (!o->side || o->id.empty() || o->id[0] != 'a') return;
        if (seen.insert(id).second) {
            ++released;
            printf("step %d: released %s (kind %d) at %d,%d\n", frameCount, id.c_str(), o->kind, int(o->x), int(o->y));
        }
        if (o->hp <= 0 && dead.insert(id).second) {
            ++defeated;
            printf("step %d: defeated %s, coins %d\n", frameCount, id.c_str(), myCoin);
        }
        if (o->isBoss && o->hp != lastBossHp) {
            if (lastBossHp < 0 || int(o->hp) / 50 != int(lastBossHp) / 50 || o->hp <= 0)
                printf("step %d: boss hp %d of %d\n", frameCount, int(o->hp), int(o->maxHp));
            lastBossHp = o->hp;
        }
    });
    static int lastStatus = 0;
    if (!campaignPlays && player && frameCount - lastStatus >= 1200) {
        lastStatus = frameCount;
        printf("step %d: hero at %d,%d hp %d state %d, route leg %d\n", frameCount, int(player->x), int(player->y),
               int(player->hp), player->state, leg);
    }
    if (!cleared && stageClearFrame > 0) {
        cleared = true;
        printf("step %d: stage %d cleared\n", frameCount, currentStageID);
    }
    // Lost in the pub: the game is over, or the hero is down with no continue left to take.
    // (The campaign's play has continue videos and tries, and says itself when it is lost.)
    bool down = btnContinue && btnContinue->isShown() && myContinue <= 0;
    if (!campaignPlays && !cleared && ending == GOING && (down || gameOverFrame > 0)) {
        ending = LOST;
        printStopped("lost", f);
    }
}

// How the campaign's play ended, as the demo's ending.
Ending endingOf(campaign::Outcome o) {
    switch (o) {
    case campaign::RUNNING: return GOING;
    case campaign::UNTIL: return BACK_ON_MAP;
    case campaign::DONE: return ALL_PLAYED;
    case campaign::NO_WAY:
    case campaign::NO_DATA: return NO_WAY_ON;
    default: return LOST;
    }
}

} // namespace

void beforeFrame(long f) {
    releaseTaps(f);
    if (campaignPlays) return campaign::beforeFrame(f);
    switch (currentState) {
    case SCREEN_TITLE:
        if (wantedHero && msgBoxShown()) answerMsgBox(f);
        else tapAt(f, 800, 455); // start
        break;
    case SCREEN_SELECT:
        if (wantedHero) pickHero(f);
        else tapAt(f, 724, 646); // start with the highlighted hero
        break;
    case SCREEN_CUTSCENE1: tapAt(f, 926, 621); break; // the book's start
    case SCREEN_CUTSCENE2:
    case SCREEN_CUTSCENE3:
    case SCREEN_CUTSCENE4:
    case SCREEN_END:
        if (msgBoxShown()) answerMsgBox(f);
        else if (btnEndNext && btnEndNext->isShown()) tapOn(f, btnEndNext);
        break;
    case SCREEN_GAME:
        if (stagePlayed == 1) playStage(f);
        else playOn(f);
        break;
    default: break;
    }
    if (currentState != SCREEN_GAME) stagebot::letGo();
    if (currentState != SCREEN_GAME && joyDown) {
        host::touchUp(JOY, 200, 540);
        joyDown = false;
    }
}

void afterFrame(long frame) {
    if (currentState != lastState) {
        if (currentState == SCREEN_GAME) {
            ++stageEntries;
            stagePlayed = currentStageID;
            if (stagePlayed != 1 && !campaignPlays) stagebot::start(stagePlayed);
            leg = 0;
            stuckSince = 0, jumpUntil = -1;
            if (coinsAtStart < 0) coinsAtStart = myCoin;
            if (wantedHero) printf("step %d: playing hero %d\n", frameCount, myCharID);
        }
        if (currentState == SCREEN_WORLDMAP && cleared && !campaignPlays && ending == GOING) ending = BACK_ON_MAP;
        // On the map with no clear behind it: a saved profile, which plays on from here.
        if (currentState == SCREEN_WORLDMAP && !cleared && !campaignPlays && ending == GOING) {
            campaignPlays = true;
            campaign::playOnFromMap();
        }
        lastState = currentState;
    }
    report(frame);
    if (!campaignPlays && ending == GOING && !outOfFrames && frame + 1 >= kFirstRunBound) {
        outOfFrames = true;
        if (currentState == SCREEN_GAME) printStopped("out of frames", frame + 1);
    }
    if (!campaignPlays) return;
    campaign::afterFrame(frame);
    if (ending == GOING) ending = endingOf(campaign::result());
}

void setHero(int hero) {
    wantedHero = hero >= 1 && hero <= 7 ? hero : 0;
    // A hero for sale is paid for with coins earned on the offerwall, which the ad kit
    // reports when the game connects, as it would for a player who had earned them.
    if (wantedHero >= 3 && !hasChar[wantedHero]) adkit::Kit::getInstance()->earnCurrency(charCost[wantedHero]);
}

void playStageStep(long f) {
    chaseAfterRoute = true;
    static int enteredAt = -1;
    releaseTaps(f);
    // A stage built again (a co-op restart) is walked from its start.
    if (currentState == SCREEN_GAME && startStateFrame != enteredAt) {
        enteredAt = startStateFrame;
        leg = 0;
        // The state change forgot the held joystick: the finger is lifted and put down anew.
        if (joyDown) host::touchUp(JOY, 200, 540);
        joyDown = false;
        if (currentStageID != 1) stagebot::start(currentStageID);
    }
    // The pub has the demo's own route; the stage bot plays any other.
    if (currentState == SCREEN_GAME && currentStageID == 1) {
        playStage(f);
    } else if (currentState == SCREEN_GAME) {
        playOn(f);
    } else {
        stagebot::letGo();
        if (joyDown) host::touchUp(JOY, 200, 540);
        joyDown = false;
    }
}

void tapNode(long f, const eng::Node* node) {
    releaseTaps(f);
    if (node) press(f, ofNode(node));
}

bool finished() { return ending != GOING || outOfFrames; }

bool succeeded() { return ending == BACK_ON_MAP || ending == ALL_PLAYED; }

void printSummary(long frames) {
    printf("demo summary: %s, %s; stage %d %s; enemies released %d, defeated %d; "
           "coins gained %d; stage entries %d; %s\n",
           report::counted(frames, "display frame").c_str(),
           report::counted(frameCount - report::stepsBeforeFrames, "game step").c_str(), stagePlayed,
           cleared ? "cleared" : "not cleared", released, defeated,
           coinsAtStart < 0 ? 0 : myCoin - coinsAtStart + campaignshop::totals().coinsSpent, stageEntries,
           ending == BACK_ON_MAP ? "back on the world map"
           : ending == ALL_PLAYED ? "every stage the map opens played"
           : ending == LOST ? "lost"
           : ending == NO_WAY_ON ? "no way on over the world map"
                                 : "did not reach the world map");
}

} // namespace demo
