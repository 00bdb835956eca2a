#include "desktop/campaign_run.h"
#include "desktop/touch_point.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "desktop/campaign_map.h"
#include "desktop/campaign_shop.h"
#include "desktop/host/host.h"
#include "desktop/run_report.h"
#include "desktop/stage_bot.h"
#include "desktop/stage_bot_bets.h"
#include "desktop/stage_run.h"
#include "desktop/stage_tally.h"
#include "desktop/stuck_watch.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include "screens/inventory_widgets.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/adkit/adkit.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace campaign {
namespace {

enum { MENU = 8 };
// Display frames a visit of the map may take; a stage has the stage run's bound.
const long kMapBound = 30000;
// Display frames a hero down at the stage's bound is given to stand again by a continue.
const long kRiseBound = 1200;
// The quiet stages: the stage does not open the inventory, and the bot does not either.
bool quiet(int s) { return s == 4 || s == 6 || s == 15; }

bool asked = false;
int hero = 1, until = 0;
Outcome outcome = RUNNING;
int lastState = -1;
long menuFrame = -100, nowFrame = 0;
// Played for the demo: the run ends on the map after a clear, with no visit of the title.
bool forDemo = false, clearedForDemo = false;

// The stage being played.
bool inStage = false, cleared = false, invDone = false, invOpen = false;
int stage = 0, clearStep = 0, pauseTries = 0, stepsAtEntry = 0, videos = 0;
// Continues a stage may take by watching the ad kit's video, once the bought ones are gone:
// as many as a player sits through, the stage's frame bound being the real limit (a lone
// boss arena at its top difficulty takes a new hero dozens).
const int kVideoContinues = 150;
// A stage lost is played again as the continue screen's "no thanks" leads: the game builds
// it afresh, keeping the levels and coins the hero earned. Tries a stage may take.
const int kTries = 3;
int attempt = 1;
bool retrying = false;
// Its tries all lost, or its bound spent, the player leaves the stage by the inventory's
// back button for the map and plays an earlier stage again for levels and coins, as often
// as it takes to gain a level over the one it lost at, and then tries again. Only a hero
// at the top level, whom no stage can raise, is out of ways.
bool leaveAfter = false, leaving = false;
int grindStage = 0, levelWanted = 0;
long stageFrame = 0, clearFrames = 0;
stagerun::StageTally tally;

// The walk over the map.
int target = 0, noWay = 0;
long mapFrame = 0;
bool endingSeen = false;
std::vector<int> played;
// The stages behind the hero, this run's and those of the run that saved the profile.
std::vector<int> history;
std::set<int> leftByExit;
int stagesCleared = 0;
std::string stoppedAt;

bool shown(const eng::Node* n) { return n && n->isShown(); }

bool tap(long f, const eng::Node* n) {
    if (!shown(n) || f - menuFrame < 30) return false;
    menuFrame = f;
    eng::Vec2 p = touchpoint::ofNode(n);
    host::touchDown(MENU, p.x, p.y);
    return true;
}

// A box over a menu: a question the bot asked (buying the hero) is answered yes, any
// other box is tapped away.
void answerBox(long f, bool yes) {
    if (yes && shown(btnMsgBox) && shown(btnMsgBoxCancel)) tap(f, btnMsgBox);
    else tap(f, msgBoxMask);
}

bool done(int s) { return isStageCleared(s) || leftByExit.count(s); }

bool hasData(int s) {
    const StageInfo* info = findStage(s);
    return info && info->list;
}

void stop(Outcome o, const std::string& why) {
    if (outcome != RUNNING) return;
    outcome = o;
    stoppedAt = why;
}


// The run is done once the bot has gone back to the title from the map, which saves the
// profile as a player's quitting would.
Outcome closing = RUNNING;
std::string closingWhy;

void close(Outcome o, const std::string& why) {
    if (closing != RUNNING) return;
    closing = o;
    closingWhy = why;
}

// The last stage cleared before, other than this one: the one to play again. Not the first,
// whose area the map does not walk back into.
int stageToGrind(int lost) {
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (*it != lost && *it != 1 && isStageCleared(*it) && !leftByExit.count(*it)) return *it;
    return 0;
}

void chooseTarget() {
    target = 0;
    if (grindStage && campaignmap::reachable(campaignmap::areaOf(grindStage))) {
        target = grindStage;
        printf("map: walking to stage %d to play it again from %d,%d\n", target, int(mapPlayerX[heroMapSlot()]),
               int(mapPlayerY[heroMapSlot()]));
        return;
    }
    grindStage = 0;
    target = campaignmap::nextStage(done);
    if (!target) {
        printf("map: no stage left that the map opens, hero at %d,%d\n", int(mapPlayerX[heroMapSlot()]),
               int(mapPlayerY[heroMapSlot()]));
        // The story is done once the castle is cleared, in this run or an earlier one.
        if ((endingSeen || isStageCleared(14)) && forDemo) return stop(DONE, "every stage the map opens played");
        if (endingSeen || isStageCleared(14))
            return close(DONE, "back on the world map after the ending, every stage it opens played");
        return stop(NO_WAY, "no way on over the world map");
    }
    if (!hasData(target)) {
        printf("stage %d: no data\n", target);
        return stop(NO_DATA, "stage " + std::to_string(target) + ": no data");
    }
    printf("map: walking to stage %d from %d,%d\n", target, int(mapPlayerX[heroMapSlot()]),
           int(mapPlayerY[heroMapSlot()]));
}

void mapStep(long f) {
    // Rides, flights and the celebration's first steps come before the choice.
    if (f - mapFrame < 8 || actionFrame < 6 || currentStageID == 101 || currentStageID == 102) return campaignmap::letGo();
    if (closing != RUNNING) {
        campaignmap::letGo();
        if (tap(f, btnBackWorldmap)) printf("map: back to the title, which saves\n");
        return;
    }
    if (!target) chooseTarget();
    if (!target) return;
    // No way to the stage to play again in time: on to the stage ahead.
    if (grindStage && f - mapFrame > kMapBound) {
        printf("map: no way to stage %d in time, on to the stage ahead\n", grindStage);
        grindStage = target = 0;
        mapFrame = f;
        return;
    }
    if (f - mapFrame > kMapBound) {
        printf("map: out of frames walking to stage %d, hero at %d,%d\n", target, int(mapPlayerX[heroMapSlot()]),
               int(mapPlayerY[heroMapSlot()]));
        return stop(NO_WAY, "out of frames on the world map");
    }
    switch (campaignmap::walkTo(f, campaignmap::areaOf(target))) {
    case campaignmap::ARRIVED:
        if (shown(btnStartWorldMap) && currentStageID == target) tap(f, btnStartWorldMap);
        break;
    case campaignmap::NO_WAY:
        if (++noWay > 3) stop(NO_WAY, "no way to stage " + std::to_string(target));
        target = 0;
        break;
    case campaignmap::WALKING: break;
    }
}

Obj* dropItem() {
    Obj* drop = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->kind == KIND_DROPITEM && o->sprite) drop = o;
    });
    return drop;
}

void stageStep(long f) {
    if (!inStage) return;
    if (leaving) {
        stagebot::letGo();
        campaignshop::lift(f);
        bool inv = layerInventory && layerInventory->isVisible();
        if (inv && shown(layerMsgBox)) answerBox(f, true);
        else if (inv) tap(f, btnBackInventory);
        else if (player && player->hp > 0 && shown(btnPause) && !shown(layerMsgBox)) tap(f, btnPause);
        else if (shown(layerMsgBox)) answerBox(f, false);
        return;
    }
    if (layerInventory && layerInventory->isVisible()) {
        stagebot::letGo();
        if (!invOpen) campaignshop::begin();
        invOpen = true;
        if (!campaignshop::step(f)) invDone = true;
        return;
    }
    invOpen = false;
    campaignshop::lift(f);
    // Hands off until the stage is built: the last stage's hero is still about until then.
    if (f - stageFrame < 3 || actionFrame < 2) return stagebot::letGo();
    // Where the stage did not open the inventory, the pause button does, once.
    if (!invDone && !cleared && !quiet(stage) && stage != 1 && pauseTries < 10 && player && player->hp > 0 &&
        !shown(layerMsgBox) && shown(btnPause) && f - menuFrame > 30) {
        stagebot::letGo();
        if (tap(f, btnPause)) ++pauseTries;
        return;
    }
    // Down with no continue left: a video gives one, as the continue screen offers. The
    // player watches it a while and closes it.
    adkit::Kit* kit = adkit::Kit::getInstance();
    if (kit->isShowingContent()) {
        if (f - menuFrame > 120) kit->closeContent();
        return stagebot::letGo();
    }
    if (retrying) {
        stagebot::letGo();
        if (shown(btnNoContinue) && !shown(layerMsgBox)) tap(f, btnNoContinue);
        return;
    }
    if (!cleared && shown(btnContinue) && myContinue <= 0 && shown(btnVideoAd) && !shown(layerLoading) &&
        !shown(layerMsgBox) && videos < kVideoContinues) {
        stagebot::letGo();
        if (tap(f, btnVideoAd)) ++videos;
        return;
    }
    // A box still open is answered as ever, after the clear too: the continue a video gave
    // as the boss fell (the hero went down a step before it) holds the stage until its OK.
    if (!cleared || shown(layerMsgBox)) return stagebot::play(f);
    // After the clear: the item the stage dropped is picked up.
    if (Obj* drop = dropItem()) stagebot::walkToward(f, drop->x, drop->y);
    else stagebot::letGo();
}

// A run that starts on a saved profile goes on as the run that saved it would have: the
// stages cleared count as played, in the map's order (an earlier one may be played again
// for levels and coins), and a quiet stage the story has passed was left by its exit.
void takeUpSavedRun() {
    bool later = false;
    const std::vector<int>& order = campaignmap::stageOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (quiet(*it) && later && !isStageCleared(*it)) leftByExit.insert(*it);
        later = later || isStageCleared(*it);
    }
    for (int s : order)
        if (isStageCleared(s) || leftByExit.count(s)) history.push_back(s);
}

// What the stored record gave the hero, once it is the one played.
void printProfile() {
    static bool printed = false;
    if (printed) return;
    printed = true;
    takeUpSavedRun();
    std::string list;
    for (int s = 1; s <= 20; ++s)
        if (isStageCleared(s)) list += " " + std::to_string(s);
    printf("profile: hero %d at level %d with %d coins, %zu items in the bag, stages cleared%s\n", myCharID,
           charLevel[myCharID], myCoin, charItemList[myCharID].size(), list.empty() ? " none" : list.c_str());
}

// A try of the stage begins: what the bot counts is counted afresh.
void beginTry(long f) {
    stuckwatch::reset();
    cleared = invDone = invOpen = retrying = false;
    stageFrame = f;
    stepsAtEntry = frameCount;
    clearStep = 0;
    clearFrames = 0;
    pauseTries = 0;
    videos = 0;
    tally.reset();
    stagebot::start(stage);
}

void enterStage(long f) {
    inStage = true;
    stage = currentStageID;
    attempt = 1;
    beginTry(f);
}

// Called as the screen changes, so that what is said of the stage comes before the line of the
// screen it leads to.
void leaveStage(long f) {
    inStage = false;
    if (leaving && currentState == SCREEN_WORLDMAP) {
        leaving = false;
        if (grindStage) printf("stage %d: left for the map to play stage %d again\n", stage, grindStage);
        else printf("stage %d: left for the map to play it again\n", stage);
        return;
    }
    leaving = false;
    bool grind = stage == grindStage;
    if (grind && cleared && charLevel[myCharID] >= levelWanted) grindStage = 0;
    // Out by the exit arrow, back on the map: a quiet stage is done there.
    bool byExit = !cleared && currentState == SCREEN_WORLDMAP;
    if (!cleared && !byExit) {
        printf("lost: stage %d, left for the %d screen at display frame %ld\n", stage, currentState, f);
        return stop(LOST, "lost on stage " + std::to_string(stage));
    }
    played.push_back(stage);
    history.push_back(stage);
    if (byExit) leftByExit.insert(stage);
    else if (!grind) ++stagesCleared;
    clearedForDemo = clearedForDemo || cleared;
    long frames = cleared ? clearFrames : f - stageFrame;
    if (attempt > 1) printf("stage %d: try %d of %d\n", stage, attempt, kTries);
    if (grind && cleared)
        printf("stage %d: played again for levels, level %d of the %d wanted\n", stage, charLevel[myCharID], levelWanted);
    printf("stage %d: %s in %ld display frames (%d game steps); enemies released %d, defeated %d; hp lost %d; "
           "continues used %d (%d by video); leaving at level %d with %d coins\n",
           stage, cleared ? "cleared" : "left by its exit", frames, (cleared ? clearStep : frameCount) - stepsAtEntry,
           tally.released, tally.defeated, int(std::lround(tally.hpLost)), tally.continues, videos, charLevel[myCharID],
           myCoin);
    if (stage == 20) printf("%s\n", stagebot::bets::report().c_str());
    if (until && stage == until) close(UNTIL, "stopped after stage " + std::to_string(until) + " as asked");
}

// `runOver`: the run's own frames are spent, so there is no going on from here.
void loseStage(long f, bool outOfFrames, bool runOver = false) {
    std::string where = player ? std::to_string(int(player->x)) + "," + std::to_string(int(player->y)) : "nowhere";
    printf("%s: stage %d at display frame %ld (step %d), hero at %s, hp lost %d, continues used %d, enemies "
           "defeated %d, alive %s\n",
           outOfFrames ? "out of frames" : "lost", stage, f, frameCount, where.c_str(),
           int(std::lround(tally.hpLost)), tally.continues, tally.defeated, stagerun::foesAlive().c_str());
    if (runOver) return stop(OUT_OF_FRAMES, "out of frames on stage " + std::to_string(stage));
    int again = stageToGrind(stage);
    bool canGrow = charLevel[myCharID] < kTopLevel;
    // Out of frames with the hero up: out by the inventory too, for an earlier stage or
    // this one afresh.
    if (outOfFrames && player && player->hp > 0 && canGrow) {
        printf("try %d of stage %d out of frames at level %d with %d coins; to the map\n", attempt, stage,
               charLevel[myCharID], myCoin);
        grindStage = again;
        levelWanted = charLevel[myCharID] + 1;
        leaving = true;
        return;
    }
    // With no earlier stage to play, the same stage is played afresh from the map.
    if (!outOfFrames && attempt == kTries && canGrow && shown(btnNoContinue)) {
        printf("try %d of stage %d lost at level %d with %d coins; to the map to play stage %d again\n", attempt, stage,
               charLevel[myCharID], myCoin, again ? again : stage);
        grindStage = again;
        levelWanted = charLevel[myCharID] + 1;
        retrying = leaveAfter = true;
        return;
    }
    if (!outOfFrames && attempt < kTries && shown(btnNoContinue)) {
        printf("try %d of stage %d lost at level %d with %d coins; the stage again\n", attempt, stage, charLevel[myCharID],
               myCoin);
        retrying = true;
        return;
    }
    stop(outOfFrames ? OUT_OF_FRAMES : LOST, (outOfFrames ? "out of frames on stage " : "lost on stage ") +
                                                 std::to_string(stage));
}

// What the bot's play relies on: a continue video watched to its end is paid for, as the ad
// network pays a player, and a hero stuck in water presses its jump afresh.
void armBot() {
    adkit::Script video;
    video.reward = 1;
    adkit::Kit::getInstance()->setScript("continue", video);
    stagebot::pressJumpsAfresh(true);
}

} // namespace

int takeOption(int argc, char** argv, int& i) {
    std::string a = argv[i];
    if (a == "--campaign") {
        asked = true;
        return 1;
    }
    if (a != "--campaign-until") return 0;
    char* end = nullptr;
    long n = i + 1 < argc ? std::strtol(argv[++i], &end, 10) : 0;
    if (!end || *end || n < 1 || n > 20) {
        fprintf(stderr, "gloomkeep: --campaign-until takes a stage from 1 to 20\n");
        return -1;
    }
    until = int(n);
    return 1;
}

bool requested() { return asked; }

const char* helpText() {
    return "The whole game:\n"
           "  --campaign             a new player's whole game from the title (--hero, --seed; a throw-away\n"
           "                         folder unless --data names one, which it goes on from)\n"
           "  --campaign-until N     end the campaign once stage N is done, 1 to 20; with --campaign\n";
}

void setHero(int h) { hero = h >= 1 && h <= kHeroCount ? h : 1; }

bool validate() {
    if (until && !asked) {
        fprintf(stderr, "gloomkeep: --campaign-until goes with --campaign\n");
        return false;
    }
    return true;
}

void setUp() {
    // A hero for sale is paid for with coins the ad kit reports as earned on the offerwall.
    if (hero >= 3 && !hasChar[hero]) adkit::Kit::getInstance()->earnCurrency(charCost[hero]);
    armBot();
    printf("campaign: hero %d from the title%s\n", hero,
           until ? (" up to stage " + std::to_string(until)).c_str() : "");
}

void playOnFromMap() {
    forDemo = true;
    armBot();
}

void screenChanging(int from, int to) {
    if (inStage && from == SCREEN_GAME && to != SCREEN_GAME) leaveStage(nowFrame);
}

Outcome result() { return outcome; }

void beforeFrame(long f) {
    nowFrame = f;
    if (f - menuFrame == 3) host::touchUp(MENU, 0, 0);
    if (outcome != RUNNING) return;
    bool box = shown(layerMsgBox);
    switch (currentState) {
    case SCREEN_TITLE:
        if (box) answerBox(f, false);
        else tap(f, btnStart);
        break;
    case SCREEN_SELECT:
        if (box) answerBox(f, true);
        else if (selectCharID != hero) tap(f, btnCharSelect[hero]);
        else if (shown(btnBuySelect)) tap(f, btnBuySelect);
        else tap(f, btnStartSelect);
        break;
    case SCREEN_CUTSCENE1: tap(f, imgScene1btnStart); break;
    case SCREEN_CUTSCENE2:
    case SCREEN_CUTSCENE3:
    case SCREEN_CUTSCENE4:
    case SCREEN_END:
        if (box && currentState != SCREEN_END) answerBox(f, false);
        else tap(f, btnEndNext);
        break;
    case SCREEN_WORLDMAP: mapStep(f); break;
    case SCREEN_GAME: stageStep(f); break;
    default: break;
    }
    if (currentState != SCREEN_GAME) stagebot::letGo();
    if (currentState != SCREEN_WORLDMAP) campaignmap::letGo();
}

void afterFrame(long f) {
    if (currentState != lastState) {
        if (inStage && currentState != SCREEN_GAME) leaveStage(f);
        if (currentState == SCREEN_GAME && !inStage && outcome == RUNNING) enterStage(f);
        if (currentState == SCREEN_WORLDMAP || currentState == SCREEN_CUTSCENE1) printProfile();
        if (currentState == SCREEN_WORLDMAP) {
            campaignmap::begin();
            target = 0;
            noWay = 0;
            mapFrame = f;
            if (forDemo && clearedForDemo) stop(UNTIL, "back on the world map after the clear");
        }
        if (currentState == SCREEN_TITLE && closing != RUNNING) stop(closing, closingWhy);
        if (currentState == SCREEN_END && !endingSeen) {
            endingSeen = true;
            printf("ending: seen at display frame %ld\n", f);
        }
        lastState = currentState;
    }
    if (!inStage || currentState != SCREEN_GAME || outcome != RUNNING) return;
    // Until the stage is built the last stage's objects and its clear are still about.
    // On the frame the stage is entered it is built only on the next: the last stage's
    // objects and its clear are still about.
    // The stage built afresh: its clock starts again (a display frame may hold more than one
    // of its steps, so the fall is looked for, not its first steps).
    static int lastAction = 0;
    bool rebuilt = actionFrame < lastAction;
    lastAction = actionFrame;
    if (retrying && rebuilt && leaveAfter) {
        beginTry(f);
        leaveAfter = false;
        leaving = true;
    }
    if (leaving) return;
    if (retrying && rebuilt) {
        ++attempt;
        printf("stage %d: try %d of %d at level %d with %d coins\n", stage, attempt, kTries, charLevel[myCharID], myCoin);
        beginTry(f);
    }
    if (retrying) return;
    if (f == stageFrame || actionFrame < 2) return tally.reset();
    if (isBossVBoss) stagebot::bets::watch();
    tally.count();
    if (!cleared && stuckwatch::check()) return stop(LOST, "stuck on stage " + std::to_string(stage));
    if (!cleared && stageClearFrame > 0) {
        cleared = true;
        clearStep = frameCount;
        clearFrames = f - stageFrame;
    }
    static int lastStatus = -1;
    if (player && (frameCount - stepsAtEntry) % 1200 == 0 && frameCount != lastStatus && (lastStatus = frameCount))
        printf("step %d: hero at %d,%d hp %d of %d state %d\n", frameCount, int(player->x), int(player->y),
               int(player->hp), int(player->maxHp), player->state);
    // Lost: the game is over, or the hero is down with no continue left, bought or by video.
    // Not while a tap is still on its way: the last video asked for may yet give a continue.
    bool down = shown(btnContinue) && myContinue <= 0 && !shown(layerMsgBox) && !shown(layerLoading) &&
                f - menuFrame > 30;
    bool video = shown(btnVideoAd) && videos < kVideoContinues;
    if (!cleared && ((down && !video) || gameOverFrame > 0)) return loseStage(f, false);
    // Down as the bound comes: the continue is taken as ever, and the stage left once the
    // hero stands again, before it plays on.
    long over = f - stageFrame - stagerun::frameBound(stage, difficulty);
    bool fallen = !player || player->hp <= 0;
    if (!cleared && over > 0 && !(fallen && over < kRiseBound)) loseStage(f, true);
}

bool finished() { return outcome != RUNNING; }

int finish(long frames) {
    if (outcome == RUNNING) {
        if (inStage) loseStage(frames, true, true);
        else stop(OUT_OF_FRAMES, "out of frames");
    }
    std::string order;
    for (int s : played) order += " " + std::to_string(s);
    const campaignshop::Totals& t = campaignshop::totals();
    printf("campaign summary: hero %d on difficulty %d; stages played%s (%d cleared); ending %s; %s; "
           "level %d, coins %d, %zu items in the bag; equipped %d from the bag, bought %d in the shop, %d stat points, "
           "%d coins spent; %s\n",
           hero, difficulty, order.empty() ? " none" : order.c_str(), stagesCleared, endingSeen ? "seen" : "not seen",
           report::counted(frames, "display frame").c_str(), charLevel[myCharID], myCoin, charItemList[myCharID].size(),
           t.equipped, t.bought, t.statPoints,
           t.coinsSpent, stoppedAt.c_str());
    switch (outcome) {
    case DONE:
    case UNTIL: return 0;
    case NO_DATA: return 3;
    default: return 1;
    }
}

} // namespace campaign
