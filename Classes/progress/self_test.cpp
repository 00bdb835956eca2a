// A debug check that the save record's writer and reader agree. The full cycle runs on
// a scratch store beside the player's and never reaches the cloud; the player's
// progress is read back afterwards.
#include "progress/progress.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/dictionary.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/user_default.h"

#include <filesystem>

namespace {
// Neither 2.1f nor 1.1f has an exact binary value, so the equality checks on them pass only if the
// record gives back the very same float.
const float kTestDrag = 2.1f;
const float kTestRatio = 1.1f;
const float kTestXP = 1.1f;
// X and Y differ, so a record that swapped the two axes would fail both checks.
const float kTestMapX = 1337.0f;
const float kTestMapY = 1338.0f;
const int kTestBagSize = 20;

// Writes straight into the progress globals, overwriting what the player had loaded; testSaveLoad
// must therefore switch to the scratch store first and reload the real record at the end.
void setTestValues() {
    isMusicOn = true;
    isSoundOn = true;
    savedDifficulty = 2;
    dragRatioSaved = kTestDrag;
    hasRated = true;
    specialItemExpire = 2;
    setSpecialItemName("test");
    hasGallery = hasBossVBoss = hasSurvival = hasHardMode = hasGamerMode = hasWankerMode = true;
    myCharID = 1;
    myCoin = 1;
    myContinue = 1;
    coinRatio = kTestRatio;
    canSkipScene1 = true;
    for (int d = 1; d <= 3; ++d) unlockedStageCOOP[d] = 1;
    btnScale = 1.0f;
    btnScaleX = 1;
    coopRegion() = 1;
    Item* gloves = itemMap.objectForKey("worn_gloves");
    for (int h = 1; h <= kHeroCount; ++h) {
        hasChar[h] = true;
        charLevel[h] = 1;
        charXP[h] = kTestXP;
        charAccumilatedXP[h] = 1;
        for (int s = 0; s < kSlotCount; ++s) {
            addStat[h * 10 + s] = 1;
            equipList[h * kSlotCount + s] = gloves;
        }
        // Emptied first, so the bag holds just the twenty entries added next, all with the same
        // key.
        clearBag(h);
        for (int n = 0; n < kTestBagSize; ++n) addItem(h, "worn_gloves");
        for (int d = 1; d <= 3; ++d) {
            mapPlayerX[d * 8 + h] = kTestMapX;
            mapPlayerY[d * 8 + h] = kTestMapY;
            // Difficulty, hero and stage share one flat index: d 1, h 2, t 5 gives 888 + 222 + 5 =
            // 1115. As 888 is 8 * 111, heroes 1 to 7 of one difficulty stay clear of the next.
            for (int t = 1; t <= 15; ++t) isUnlocked[d * 888 + h * 111 + t] = 1;
        }
    }
}

// Points the store at `dir` (read afresh from there).
void useStoreIn(const std::string& dir) {
    // The flush has to come before the purge and the path change, while pending values still
    // belong to the old directory.
    eng::UserDefault::getInstance()->flush();
    eng::UserDefault::purge();
    eng::FileUtils::getInstance()->setWritablePath(dir);
}
} // namespace

// The do/while wrapper makes the check a single statement, so it can be the body of an unbraced
// for. It needs a local named failures in scope.
#define CHECK_VALUE(cond) \
    do { if (!(cond)) { ++failures; eng::logAssert("", __FILE__, __func__, __LINE__); } } while (0)

// With checkOnly the globals are compared as they stand, with no write, load or change of store.
void testSaveLoad(bool checkOnly) {
    const std::string home = eng::FileUtils::getInstance()->getWritablePath();
    const std::string scratch = home + "savetest/";
    if (!checkOnly) {
        std::error_code ec;
        // Clears leftovers of a run that stopped early. The error_code overloads report a file
        // system failure through ec instead of throwing.
        std::filesystem::remove_all(scratch, ec);
        std::filesystem::create_directories(scratch, ec);
        useStoreIn(scratch);
        setTestValues();
        saveRecord(true);
        loadRecord();
    }

    int failures = 0;
    CHECK_VALUE(isMusicOn);
    CHECK_VALUE(isSoundOn);
    CHECK_VALUE(savedDifficulty == 2);
    CHECK_VALUE(dragRatioSaved == kTestDrag);
    CHECK_VALUE(hasRated);
    CHECK_VALUE(specialItemExpire == 2);
    CHECK_VALUE(specialItemName && specialItemName->value == "test");
    CHECK_VALUE(hasGallery);
    CHECK_VALUE(hasBossVBoss);
    CHECK_VALUE(hasSurvival);
    CHECK_VALUE(hasHardMode);
    CHECK_VALUE(hasGamerMode);
    CHECK_VALUE(hasWankerMode);
    CHECK_VALUE(myCharID == 1);
    CHECK_VALUE(myCoin == 1);
    CHECK_VALUE(myContinue == 1);
    CHECK_VALUE(coinRatio == kTestRatio);
    CHECK_VALUE(canSkipScene1);
    for (int d = 1; d <= 3; ++d) CHECK_VALUE(unlockedStageCOOP[d] == 1);
    CHECK_VALUE(btnScale == 1.0f);
    CHECK_VALUE(btnScaleX == 1);
    CHECK_VALUE(coopRegion() == 1);
    for (int h = 1; h <= kHeroCount; ++h) {
        CHECK_VALUE(hasChar[h]);
        CHECK_VALUE(charLevel[h] == 1);
        CHECK_VALUE(charXP[h] == kTestXP);
        CHECK_VALUE(charAccumilatedXP[h] == 1);
        for (int s = 0; s < kSlotCount; ++s) {
            CHECK_VALUE(addStat[h * 10 + s] == 1);
            const Item* it = equipList[h * kSlotCount + s];
            // Compared by key, so it does not matter which record object the loader put in the
            // slot.
            CHECK_VALUE(it && it->itemKey == "worn_gloves");
        }
        for (const Item* it : charItemList[h]) CHECK_VALUE(it->itemKey == "worn_gloves");
        for (int d = 1; d <= 3; ++d) {
            CHECK_VALUE(mapPlayerX[d * 8 + h] == kTestMapX);
            CHECK_VALUE(mapPlayerY[d * 8 + h] == kTestMapY);
            eng::log("tempText : mapPlayerY%d_%d", d, h);
            for (int t = 1; t <= 15; ++t) CHECK_VALUE(isUnlocked[d * 888 + h * 111 + t] != 0);
        }
    }

    if (!checkOnly) {
        // Switching back flushes the scratch store once more, so the folder is deleted only
        // afterwards. The reload then replaces the test values in memory.
        useStoreIn(home);
        loadRecord();
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    if (failures == 0) eng::log("Test ok");
}
