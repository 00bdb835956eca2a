// The save record's globals, at their start values before the first load.
#include "progress/progress.h"
#include "core/hello_world.h"
#include "engine/dictionary.h"

int myCharID = 1;
int myCoin;

// The sum is made in 64 bits before it is narrowed, as an int sum could overflow: 2147483600 coins
// and a gain of 100 make 2147483700, stored as 2147483647.
void addCoins(long long gain) {
    if (gain < 1) return;
    long long sum = (long long)myCoin + gain;
    myCoin = int(sum > kCoinLimit ? kCoinLimit : sum);
}
int myContinue;
int playCount;
int savedDifficulty;
bool hasRated;
int specialItemExpire;
eng::String* specialItemName;
bool hasGallery, hasBossVBoss, hasSurvival, hasHardMode, hasGamerMode, hasWankerMode;
// Each row points at the global itself, so one loop can store all six and another can load them.
const FlagGlobal kModeFlags[6] = {
    {"hasGallery", &hasGallery}, {"hasBossVBoss", &hasBossVBoss}, {"hasSurvival", &hasSurvival},
    {"hasHardMode", &hasHardMode}, {"hasGamerMode", &hasGamerMode}, {"hasWankerMode", &hasWankerMode},
};
float coinRatio;
bool canSkipScene1;
bool isInitRecord;
int unlockedStageCOOP[4];
float btnScale = 1.0f;
int btnScaleX = 1;
bool hasChar[9];
int charLevel[8];
float charXP[8];
float charXPAccumilated[8];
int charAccumilatedXP[8];
int addStat[8 * 10];
float mapPlayerX[4 * 8];
float mapPlayerY[4 * 8];
unsigned char isUnlocked[4 * 888];
int myuuid;
int inviteTime;
int inviteCount;
bool isInviteEachDay;
std::vector<std::string> inviteIds;
std::vector<std::string> invitedServerUserIds;

int& coopRegion() {
    // Without a scene (tools, the record's own tests) the value still round-trips.
    static int detached;
    // The reference follows the scene at the moment of the call: one taken earlier goes on naming
    // the detached value, which starts at 0.
    return HelloWorld::m_instance ? HelloWorld::m_instance->region : detached;
}
