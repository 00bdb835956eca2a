#include "desktop/stage_run.h"
#include "desktop/touch_point.h"
#include "core/frame.h"
#include "core/obj.h"
#include "core/tiles.h"
#include "desktop/host/host.h"
#include "desktop/run_report.h"
#include "desktop/stage_bot.h"
#include "desktop/stage_bot_bets.h"
#include "desktop/stage_tally.h"
#include "desktop/stuck_watch.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stagerun {
namespace {

enum { MENU = 3 };

long stage = 0, hero = 1, level = 1, diff = 1, coins = 0, conts = 0;
// --continues given: the profile holds that many, not the new profile's own.
bool contsGiven = false;
// The first of the stage's own options given, for the check that --stage came with it.
std::string profileFlag;
bool asked = false, botPlays = true;

// Where the run is.
bool inStage = false, cleared = false, lost = false, stuck = false;
// The boss-versus-boss arena pays out after its clear: the run lasts until it is back on the map.
bool arena = false, backOnMap = false;
int menuFrame = -100;
int lastState = -1;
// What the summary sums up.
StageTally tally;
int clearStep = 0;
const int statusEvery = 1200;
int coinsAtStart = 0;

bool readLong(const char* s, long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end) return false;
    out = v;
    return true;
}

// One menu tap at a time, held three frames, as a finger does.
void tap(long f, const eng::Node* n) {
    if (!n || f - menuFrame < 30) return;
    menuFrame = int(f);
    eng::Vec2 p = touchpoint::ofNode(n);
    host::touchDown(MENU, p.x, p.y);
}

void releaseTap(long f) {
    if (f - menuFrame == 3) host::touchUp(MENU, 0, 0);
}

// A boss whose fall ends the stage, or an exit arrow: without either the run has no end.
// The bosses' fight of stage 20 brings its two fighters in itself.
bool somethingClears(const StageInfo& info) {
    if (info.id == 20) return true;
    for (int i = 0; i < info.listSize; ++i) {
        const StageRecord& r = info.list[i];
        if (r.kind == REC_SPAWNER_SETTING && r.type == SPAWNSET_BOSS && r.z != 0) return true;
        if (r.kind == REC_AI_TILE && r.type == TILEKIND_EXIT) return true;
    }
    return false;
}

// The world map's start, for the stage asked: what its button does on the stage's area.
void enterFromMap() {
    currentStageID = int(stage);
    saveRecord();
    if (currentStageID == 1) setState(SCREEN_CUTSCENE1, layerCutScene);
    else setState(SCREEN_GAME, nullptr);
}

} // namespace

bool owns(const std::string& flag) {
    return flag == "--stage" || flag == "--level" || flag == "--difficulty" || flag == "--coins" ||
           flag == "--continues";
}

int takeOption(const std::string& flag, const char* value) {
    long* slot = flag == "--stage" ? &stage : flag == "--level" ? &level : flag == "--difficulty" ? &diff
               : flag == "--coins" ? &coins : flag == "--continues" ? &conts : nullptr;
    if (!slot) return 0;
    if (!readLong(value, *slot)) {
        fprintf(stderr, "gloomkeep: %s takes a whole number\n", flag.c_str());
        return -1;
    }
    if (flag == "--stage") asked = true;
    else if (profileFlag.empty()) profileFlag = flag;
    if (flag == "--continues") contsGiven = true;
    return 1;
}

bool requested() { return asked; }

int requestedStage() { return int(stage); }

const std::string& profileOption() { return profileFlag; }

std::string helpText() {
    return "One stage:\n"
           "  --stage N              play stage N from a fresh profile, 1 to 17 or 20 (18, 19 and 31 to 34\n"
           "                         only with a --script: nothing clears them)\n"
           "  --level L              the hero's level, 1 to " + std::to_string(kTopLevel) + " (default 1); with --stage\n"
           "  --difficulty D         1 to 3 (default 1); with --stage\n"
           "  --coins C              the profile's gold, 0 to " + std::to_string(kCoinLimit) + " (default 0); with --stage\n"
           "  --continues N          the profile's continues, 0 to 99 (default: a new profile's five); with --stage\n";
}

void setHero(int h) { hero = h; }

bool validate(bool scripted) {
    if (!asked && !profileFlag.empty()) {
        fprintf(stderr, "gloomkeep: %s goes with --stage\n", profileFlag.c_str());
        return false;
    }
    const StageInfo* info = asked ? findStage(int(stage)) : nullptr;
    if (asked && (!info || stage < 1)) {
        fprintf(stderr, "gloomkeep: there is no stage %ld\n", stage);
        return false;
    }
    if (info && !info->list) {
        fprintf(stderr, "gloomkeep: stage %ld has no records to build\n", stage);
        return false;
    }
    // A script may look round such a stage; the bot would play it to the frame bound.
    if (info && !scripted && !somethingClears(*info)) {
        fprintf(stderr, "gloomkeep: stage %ld has nothing that clears it (no boss and no exit), so the bot cannot end it\n",
                stage);
        return false;
    }
    if (level < 1 || level > kTopLevel) {
        fprintf(stderr, "gloomkeep: --level takes 1 to %d, not %ld\n", kTopLevel, level);
        return false;
    }
    if (diff < 1 || diff > 3) {
        fprintf(stderr, "gloomkeep: --difficulty takes 1 to 3, not %ld\n", diff);
        return false;
    }
    if (contsGiven && (conts < 0 || conts > 99)) {
        fprintf(stderr, "gloomkeep: --continues takes 0 to 99, not %ld\n", conts);
        return false;
    }
    if (coins < 0 || coins > kCoinLimit) {
        fprintf(stderr, "gloomkeep: --coins takes 0 to %d, not %ld\n", kCoinLimit, coins);
        return false;
    }
    return true;
}

std::string freshDataFolder() {
    static std::string folder;
    char name[] = "/tmp/gloomkeep-stage-XXXXXX";
    if (!mkdtemp(name)) return "gloomkeep-data";
    folder = name;
    atexit([] { (void)!system(("rm -rf '" + folder + "'").c_str()); });
    return folder;
}

long frameBound(int s) { return s == 9 || s == 14 || s == 16 || s == 17 ? 90000 : 60000; }

long defaultFrames() { return frameBound(int(stage)); }

void setUpProfile() {
    // A player past the intro with this hero: owned, at this level, on this difficulty.
    myCharID = int(hero);
    hasChar[hero] = true;
    charLevel[hero] = int(level);
    charXP[hero] = 0;
    difficulty = savedDifficulty = int(diff);
    unlockByte(1) = 1;
    if (coins > 0) myCoin = int(coins);
    if (contsGiven) myContinue = int(conts);
    clampHeroProgress();
    saveRecord();
    printf("stage %ld: hero %ld at level %ld on difficulty %ld", stage, hero, level, diff);
    if (coins > 0) printf(", %ld gold", coins);
    if (contsGiven) printf(", %s", report::counted(conts, "continue").c_str());
    printf("\n");
}

void setBotPlays(bool on) { botPlays = on; }

void beforeFrame(long f) {
    releaseTap(f);
    switch (currentState) {
    case SCREEN_TITLE:
        if (!inStage) tap(f, btnStart);
        break;
    case SCREEN_SELECT:
        if (selectCharID != hero) tap(f, btnCharSelect[hero]);
        else tap(f, btnStartSelect);
        break;
    case SCREEN_WORLDMAP:
        if (!inStage && f - menuFrame > 30) enterFromMap();
        break;
    case SCREEN_CUTSCENE1: tap(f, imgScene1btnStart); break;
    case SCREEN_GAME:
        if (botPlays && !cleared && !lost) stagebot::play(f);
        break;
    default: break;
    }
    if (currentState != SCREEN_GAME) stagebot::letGo();
}

void afterFrame(long f) {
    if (currentState != lastState) {
        if (currentState == SCREEN_GAME && !inStage) {
            inStage = true;
            coinsAtStart = myCoin;
            arena = isBossVBoss;
            stagebot::start(currentStageID);
            stuckwatch::reset();
        }
        // The exit arrow leads back to the map: a stage without a boss is done there.
        if (inStage && currentState == SCREEN_WORLDMAP && !cleared && !lost) {
            cleared = true;
            clearStep = frameCount;
        }
        if (inStage && currentState == SCREEN_WORLDMAP) backOnMap = true;
        lastState = currentState;
    }
    if (currentState != SCREEN_GAME) return;
    if (arena) stagebot::bets::watch();
    tally.count();
    if (!cleared && stageClearFrame > 0) {
        cleared = true;
        clearStep = frameCount;
    }
    bool down = btnContinue && btnContinue->isShown();
    // Lost: the game is over, or the hero is down with no continue left to take.
    if (!cleared && !lost && ((down && myContinue <= 0) || gameOverFrame > 0)) lost = true;
    if (!cleared && !lost && stuckwatch::check()) lost = stuck = true;
    static int lastStatus = 0;
    if (player && frameCount - lastStatus >= statusEvery) {
        lastStatus = frameCount;
        printf("step %d: hero at %d,%d hp %d of %d state %d\n", frameCount, int(player->x), int(player->y),
               int(player->hp), int(player->maxHp), player->state);
    }
    (void)f;
}

bool finished() { return (cleared && (!arena || backOnMap)) || lost; }

int finish(long frames) {
    if (cleared) {
        printf("clear: stage %ld in %s, %s; enemies released %d, defeated %d; hp lost %d; "
               "continues used %d; coins gained %d\n",
               stage, report::counted(frames, "display frame").c_str(),
               report::counted(clearStep - report::stepsBeforeFrames, "game step").c_str(), tally.released, tally.defeated, int(std::lround(tally.hpLost)), tally.continues,
               myCoin - coinsAtStart);
        if (arena) printf("%s\n", stagebot::bets::report().c_str());
        return 0;
    }
    std::string where = player ? std::to_string(int(player->x)) + "," + std::to_string(int(player->y)) : "nowhere";
    // A script's run ends with the script: where it left the stage is all there is to say.
    if (!botPlays && !lost) {
        printf("script done: stage %ld at display frame %ld (step %d), hero at %s, hp lost %d, enemies defeated %d\n",
               stage, frames, frameCount, where.c_str(), int(std::lround(tally.hpLost)), tally.defeated);
        return 0;
    }
    printf("%s: stage %ld at display frame %ld (step %d), hero at %s, hp lost %d, continues used %d, enemies defeated %d, "
           "alive %s\n",
           stuck ? "stuck" : lost ? "lost" : "out of frames", stage, frames, frameCount, where.c_str(), int(std::lround(tally.hpLost)),
           tally.continues, tally.defeated,
           inStage ? foesAlive().c_str() : "0 (the stage never started)");
    return 1;
}

} // namespace stagerun
