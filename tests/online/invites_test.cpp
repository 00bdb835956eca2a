// The friend-invite panel's daily counter and its empty friend table.
#include "core/hello_world.h"
#include "engine/table_view.h"
#include "engine/user_default.h"
#include "harness/game_harness.h"
#include "online/invites.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include <gtest/gtest.h>

// The test drives initInvite() through globals set by hand rather than by waiting for a real date
// change. A day is a count of whole 86400-second days since the epoch, so yesterday is simply
// today - 1.
TEST(Invites, TheCounterResetsOnceADayAndTheEmptyListShowsNoRows) {
    GameHarness game;
    game.boot();
    int today = getNowTime();
    EXPECT_EQ(today, int(std::time(nullptr) / 86400));

    // A new day: the counters reset and the record is saved once.
    inviteTime = today - 1;
    // Both counters start away from their reset values, so the reset below can be seen.
    inviteCount = 4;
    isInviteEachDay = true;
    // Clearing the record first means any text found afterwards was written by initInvite()
    // itself.
    eng::UserDefault::getInstance()->setStringForKey("sharedObject", "");
    initInvite();
    EXPECT_EQ(inviteTime, today);
    EXPECT_EQ(inviteCount, 0);
    EXPECT_FALSE(isInviteEachDay);
    std::string saved = UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), "sharedObject", storageKey());
    EXPECT_NE(saved.find("\"InviteTime\" : " + std::to_string(today)), std::string::npos);

    // The same day again: nothing resets and nothing is saved.
    inviteCount = 2;
    // The marker is written with the same key as a real record; a save by initInvite() would
    // replace it.
    UserEncryptionUtil::setStringForKey(eng::UserDefault::getInstance(), "sharedObject", "untouched", storageKey());
    initInvite();
    EXPECT_EQ(inviteCount, 2);
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), "sharedObject", storageKey()), "untouched");

    HelloWorld* hw = HelloWorld::getInstance();
    ASSERT_NE(hw->friendTable, nullptr);
    EXPECT_EQ(hw->friendTable->getParent(), layerInvite);
    EXPECT_TRUE(hw->friendTable->shownCells().empty());
    fbUserIds = {"a", "b", "c"};
    // Three ids fill two rows, so this is not one row per friend.
    EXPECT_EQ(hw->numberOfCellsInTableView(hw->friendTable), 2u);
    EXPECT_EQ(hw->tableCellSizeForIndex(hw->friendTable, 0).height, 90);
    fbUserIds.clear();
}
