/*
 * Drives loadRecord() and saveRecord() through the game's globals and checks what ends up in them
 * and in the scrambled store. A test either sets globals and saves, or puts a JSON text into the
 * store with storeRecord() and loads it; buildRecord() gives the current state as JSON for
 * comparison. A text that cannot be parsed, or one of just ten members, leads to a new profile, so
 * hand-made records start from recordOf(11). Globals outlive a load, so loops over cases rely on
 * each load setting the values they check.
 */
#include "progress_fixture.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "engine/dictionary.h"
#include "engine/director.h"
#include "progress/record_json.h"
#include "screens/screens.h"

#include <cstring>
#include <json/writer.h>

namespace {
Json::Value parsed(const std::string& text) {
    Json::Value v;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(parseRecord(text, v));
    return v;
}
// A record of exactly n members, none of which the load would miss badly.
std::string recordOf(int n) {
    Json::Value v(Json::objectValue);
    v["myCoin"] = 77;
    // Starts at 1 because myCoin is already the first member: recordOf(11) holds myCoin and
    // unread1 to unread10.
    for (int i = 1; i < n; ++i) v["unread" + std::to_string(i)] = i;
    return v.toStyledString();
}
// Compares floats by representation, since == would take 0.0 and -0.0 as equal.
uint32_t bits(float f) { uint32_t u; std::memcpy(&u, &f, 4); return u; }
}

using SaveRecordTest = ProgressTest;

TEST_F(SaveRecordTest, FirstStartOnEmptyStoreMakesTheNewProfile) {
    // 1100 / 740 is about 1.49, above the 1.4 limit checked in NarrowScreenDefaults, which fits
    // the drag ratio of 3 and full-size buttons expected below.
    eng::Director::getInstance()->setOpenGLView(eng::GLView::sharedOpenGLView()); // 1100 x 740
    ASSERT_TRUE(HelloWorld::getInstance());
    EXPECT_TRUE(isMusicOn && isSoundOn); // absent entries read false; the new profile turns both on
    EXPECT_EQ(coopRegion(), 2);
    EXPECT_EQ(myContinue, 5);
    EXPECT_EQ(savedDifficulty, 1);
    EXPECT_EQ(btnScale, 1.0f);
    EXPECT_EQ(btnScaleX, 1);
    EXPECT_EQ(coinRatio, 1.0f);
    EXPECT_EQ(dragRatioSaved, 3.0f);
    EXPECT_TRUE(isInitRecord);
    EXPECT_EQ(bagKeys(CHAR_SCARLETT), (std::vector<std::string>{"wooden_sword", "oak_rod"}));
    // The slots of all heroes lie in one flat array at hero * kSlotCount + slot. The pointer must
    // be the very item at the front of the bag, not an equal one.
    EXPECT_EQ(equipList[CHAR_SCARLETT * kSlotCount + SLOT_WEAPON], charItemList[CHAR_SCARLETT][0]);
    EXPECT_EQ(charLevel[CHAR_RAVEN], 1);
    // Map positions are indexed by difficulty * 8 + hero. Heroes run from 1 to 7, so the rows
    // never overlap: 2 * 8 + 7 is 23 and 3 * 8 + 1 is 25.
    EXPECT_EQ(mapPlayerX[2 * 8 + CHAR_BOLO], 300.0f);
    EXPECT_EQ(mapPlayerY[3 * 8 + CHAR_NAMELESS], 370.0f);

    // Stored scrambled under "sharedObject", nothing of it in plain.
    reopen();
    EXPECT_FALSE(store()->hasKey("sharedObject"));
    Json::Value rec = parsed(storedRecord());
    EXPECT_GE(rec.size(), 446u);
    EXPECT_EQ(rec["myContinue"].asInt(), 5);
    EXPECT_EQ(rec["svrID"].asInt(), 2);
    EXPECT_EQ(rec["charItem4_0"].asString(), "wooden_sword");
    EXPECT_EQ(rec["charItem4_1"].asString(), "oak_rod");
    // Two items fill positions 0 and 1. Position 2 reads as empty text, which is also what jsoncpp
    // gives for an absent member.
    EXPECT_EQ(rec["charItem4_2"].asString(), "");
    EXPECT_EQ(rec["equipList4_0"].asString(), "wooden_sword");
    EXPECT_TRUE(store()->getBoolForKey("isMusicOn"));
    EXPECT_EQ(store()->getIntegerForKey("playCount"), 0);
    HelloWorld::destroyInstance();
}

TEST_F(SaveRecordTest, NarrowScreenDefaults) {
    const struct { float ratio; float drag; float button; } cases[] = {
        {1.4f, 4.5f, 0.6f}, // the float nearest 1.4 is below the double 1.4
        {1.5f, 3.0f, 1.0f},
        {1.3f, 4.5f, 0.6f},
    };
    for (const auto& c : cases) {
        screenRatio = c.ratio;
        // Flag, file and in-memory store are all reset so that each case begins like a first run.
        // Removing the file alone would leave the entries held by the open store.
        isInitRecord = false;
        std::filesystem::remove(path(eng::UserDefault::fileName()));
        eng::UserDefault::purge();
        loadRecord();
        EXPECT_EQ(dragRatioSaved, c.drag) << c.ratio;
        EXPECT_EQ(btnScale, c.button) << c.ratio;
    }
}

// Gives the globals values unlike the defaults, so that a member left out of the save or the load
// shows up as a difference.
TEST_F(SaveRecordTest, SaveThenLoadRestoresEveryGlobal) {
    loadRecord();
    savedDifficulty = 3; inviteTime = 19000; inviteCount = 4; isInviteEachDay = true;
    dragRatioSaved = 2.1f; hasRated = true; specialItemExpire = 321; setSpecialItemName("risen");
    hasGallery = hasBossVBoss = hasSurvival = hasHardMode = hasGamerMode = hasWankerMode = true;
    myCharID = 6; myCoin = 123456; myContinue = 9; coinRatio = 1.1f; canSkipScene1 = true;
    unlockedStageCOOP[1] = 4; unlockedStageCOOP[2] = 5; unlockedStageCOOP[3] = 6;
    btnScale = 0.8f; btnScaleX = -1; coopRegion() = 3; myPlayerName = "Hero_One";
    inviteIds = {"a", "b"};
    for (int h = 1; h <= kHeroCount; ++h) {
        hasChar[h] = h % 2; charLevel[h] = h + 10; charXP[h] = 0.1f * float(h); charAccumilatedXP[h] = 1000 * h;
        // Indexed by hero * 10 + stat. Hero 7, stat 3 sits at 73 and gets 10, the highest value a
        // load accepts; anything larger would come back changed.
        for (int s = 0; s < 4; ++s) addStat[h * 10 + s] = h + s;
        for (int d = 1; d <= 3; ++d) {
            mapPlayerX[d * 8 + h] = 12.345f * float(d + h);
            mapPlayerY[d * 8 + h] = -0.3f * float(h);
            // The strides keep entries apart: hero 7, stage 15 reaches 7 * 111 + 15 = 792, below
            // the 888 between difficulties. About a third are unlocked, for example difficulty 1,
            // hero 1, stage 1, where the sum is 3.
            for (int t = 1; t <= 15; ++t) isUnlocked[d * 888 + h * 111 + t] = (t + d + h) % 3 == 0;
        }
    }
    // New items go to the front, so "risen" comes before the two starting items and the saved
    // count is 3.
    addItem(CHAR_RAVEN, "risen");
    equipList[CHAR_RAVEN * kSlotCount + SLOT_RING] = itemMap.objectForKey("gold_ring");
    equipList[CHAR_RAVEN * kSlotCount + SLOT_PET] = itemMap.objectForKey("no_pet");
    saveRecord();
    // Taken before the globals are disturbed; the comparison after the load is made against this
    // copy.
    Json::Value saved = buildRecord();
    EXPECT_FALSE(saved.isMember("equipList6_3")); // "no_pet" is never saved
    EXPECT_EQ(saved["charItemListCount6"].asUInt(), 3u);
    EXPECT_EQ(saved["InviteID"].size(), 2u);

    // Scramble the in-memory state, then load it back from the file.
    const float xp5 = charXP[5], mx = mapPlayerX[2 * 8 + 4], my = mapPlayerY[3 * 8 + 7];
    savedDifficulty = 0; myCoin = 0; coinRatio = 0; btnScale = 0; charXP[5] = 0; mapPlayerX[2 * 8 + 4] = 0;
    mapPlayerY[3 * 8 + 7] = 0; coopRegion() = 0; dragRatioSaved = 0; myPlayerName = "";
    // Drops the open store without a flush() here, so the load finds only what saveRecord() itself
    // brought to disk.
    eng::UserDefault::purge();
    loadRecord();
    // Comparing whole records covers the members that have no check of their own below.
    EXPECT_EQ(buildRecord(), saved);
    // Values such as 0.5f and 12.345f * 6 pass through decimal text on the way; the exact bits
    // must survive it.
    EXPECT_EQ(bits(charXP[5]), bits(xp5));
    EXPECT_EQ(bits(mapPlayerX[2 * 8 + 4]), bits(mx));
    EXPECT_EQ(bits(mapPlayerY[3 * 8 + 7]), bits(my));
    EXPECT_EQ(bits(dragRatioSaved), bits(2.1f));
    EXPECT_EQ(bits(coinRatio), bits(1.1f));
    EXPECT_EQ(myPlayerName, "Hero_One");
    // Saving reads inviteIds, while loading fills this other list.
    EXPECT_EQ(invitedServerUserIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(equipList[CHAR_RAVEN * kSlotCount + SLOT_WEAPON], itemMap.objectForKey("worn_gloves"));
    EXPECT_EQ(equipList[CHAR_RAVEN * kSlotCount + SLOT_PET], nullptr);
    EXPECT_EQ(bagKeys(CHAR_RAVEN), (std::vector<std::string>{"risen", "worn_gloves", "throwing_axe"}));
}

TEST_F(SaveRecordTest, TenMembersFallBackElevenAreRead) {
    storeRecord(recordOf(10));
    store()->setIntegerForKey("playCount", 0);
    loadRecord();
    // The text is well-formed and holds 77 coins, so another value here means the member count
    // alone turned the record away.
    EXPECT_NE(myCoin, 77);
    EXPECT_TRUE(isInitRecord); // new profile

    isInitRecord = true;
    storeRecord(recordOf(11));
    eng::clearLog();
    loadRecord();
    EXPECT_EQ(myCoin, 77);
    EXPECT_TRUE(eng::logContains("loadRecord end"));
    // Reading a good record must not write it back; a new profile, by contrast, is saved at once.
    EXPECT_EQ(countLog("saveRecord start"), 0);
}

TEST_F(SaveRecordTest, DefaultsOfTheSettingMembers) {
    // Above the 1.4 limit, so a missing or unusable btnScale falls back to 1.0 in these rows, not
    // 0.6.
    screenRatio = 1.48f;
    isInitRecord = true;
    // Each row changes one member and lists all four results, so the other three show their
    // defaults. A svrID of 0 gives the default region 2, not the nearest bound 1, while 9 is held
    // to 4. A coinRatio of 0.5 is raised to 1.
    const struct { const char* member; Json::Value stored; int region; float scale; int mirror; float ratio; } cases[] = {
        {"svrID", 0, 2, 1.0f, 1, 1.0f},
        {"svrID", 3, 3, 1.0f, 1, 1.0f},
        {"svrID", 9, 4, 1.0f, 1, 1.0f},
        {"btnScale", 0.8, 2, 0.8f, 1, 1.0f},
        {"btnScale", 0.0, 2, 1.0f, 1, 1.0f},
        {"btnScaleX", -1, 2, 1.0f, -1, 1.0f},
        {"btnScaleX", 0, 2, 1.0f, 1, 1.0f},
        {"coinRatio", 0.5, 2, 1.0f, 1, 1.0f},
        {"coinRatio", 1.5, 2, 1.0f, 1, 1.5f},
        {"coinRatio", "2.0", 2, 1.0f, 1, 1.0f}, // wrong type reads as missing
        {"svrID", "3", 2, 1.0f, 1, 1.0f},
    };
    for (const auto& c : cases) {
        // Eleven members plus the one under test make twelve, enough for the record to be read.
        Json::Value rec = parsed(recordOf(11));
        rec[c.member] = c.stored;
        storeRecord(rec.toStyledString());
        loadRecord();
        EXPECT_EQ(coopRegion(), c.region) << c.member << " " << c.stored.toStyledString();
        EXPECT_EQ(btnScale, c.scale) << c.member << " " << c.stored.toStyledString();
        EXPECT_EQ(btnScaleX, c.mirror) << c.member << " " << c.stored.toStyledString();
        EXPECT_EQ(coinRatio, c.ratio) << c.member << " " << c.stored.toStyledString();
    }
}

TEST_F(SaveRecordTest, ClampsAndOddValues) {
    isInitRecord = true;
    // The pointer lets one loop check different globals. Numbers beyond the range go to the
    // nearest end, as 99 becomes hero 7, while a wrong type gives the default.
    const struct { const char* member; Json::Value stored; int* global; int expected; } cases[] = {
        {"myCharID", 0, &myCharID, 1},
        {"myCharID", 99, &myCharID, 7},
        {"myCharID", 5, &myCharID, 5},
        {"savedDifficulty", 7, &savedDifficulty, 3},
        {"savedDifficulty", -2, &savedDifficulty, 1},
        {"myCoin", 1e300, &myCoin, 0},   // out of range reads as missing
        {"myCoin", 12.9, &myCoin, 12},   // truncated toward zero
        {"myCoin", true, &myCoin, 1},
        {"myCoin", Json::Value(Json::arrayValue), &myCoin, 0},
        {"InviteCount", "5", &inviteCount, 0},
    };
    for (const auto& c : cases) {
        Json::Value rec = parsed(recordOf(11));
        // For myCoin this replaces the 77 from recordOf(), so the record keeps eleven members and
        // is still read.
        rec[c.member] = c.stored;
        storeRecord(rec.toStyledString());
        loadRecord();
        EXPECT_EQ(*c.global, c.expected) << c.member << " " << c.stored.toStyledString();
    }
}

TEST_F(SaveRecordTest, OnlineNameAndInviteTime) {
    isInitRecord = true;
    myPlayerName = "Old";
    // The first record has no InviteTime, and the load must then leave this value alone instead of
    // setting it to 0.
    inviteTime = 55;
    Json::Value rec = parsed(recordOf(11));
    rec["onlineName"] = "";
    storeRecord(rec.toStyledString());
    loadRecord();
    EXPECT_EQ(myPlayerName, "Old");
    EXPECT_FALSE(store()->hasKey("onlineName"));
    EXPECT_EQ(inviteTime, 55);
    EXPECT_TRUE(specialItemName && specialItemName->value.empty());

    rec["onlineName"] = "New_Name";
    rec["InviteTime"] = 7;
    storeRecord(rec.toStyledString());
    loadRecord();
    EXPECT_EQ(myPlayerName, "New_Name");
    // A name found in the record is also copied to a plain store entry; the empty name above made
    // none.
    EXPECT_EQ(store()->getStringForKey("onlineName"), "New_Name");
    EXPECT_EQ(inviteTime, 7);
}

TEST_F(SaveRecordTest, BagLoadsWholeInOrderSkippingBadEntries) {
    loadRecord();
    // Removes the starting items, so the bag holds exactly the 120 added next.
    clearBag(CHAR_TOBY);
    // The last item added, i = 119, is a gold_ring and lands at position 0; even positions hold
    // rings and odd ones bows.
    for (int i = 0; i < 120; ++i) addItem(CHAR_TOBY, i % 2 ? "gold_ring" : "sturdy_bow");
    Json::Value rec = buildRecord();
    EXPECT_EQ(rec["charItem3_120"].asString(), "");
    rec["charItem3_1"] = "x";          // one character: skipped
    rec["charItem3_2"] = "no_such_key";  // unknown: skipped
    rec["charItem3_3"] = 5;            // wrong type: skipped
    storeRecord(rec.toStyledString());
    loadRecord();
    std::vector<std::string> bag = bagKeys(CHAR_TOBY);
    // 120 positions less the three skipped. Fatal on failure, because the lines below index into
    // the bag.
    ASSERT_EQ(bag.size(), 117u);
    EXPECT_EQ(bag[0], "gold_ring");  // the newest
    EXPECT_EQ(bag[1], "gold_ring");  // position 4 closed up behind position 0
    EXPECT_EQ(bag[2], "sturdy_bow");
    EXPECT_EQ(bag.back(), "sturdy_bow"); // the oldest, position 119

    // Past position 107 the bag runs only while its positions do: a gap at 112 ends it.
    rec.removeMember("charItem3_112");
    storeRecord(rec.toStyledString());
    loadRecord();
    // Positions 0 to 111 are read, which is 112, and three of them are skipped as before.
    EXPECT_EQ(bagKeys(CHAR_TOBY).size(), 109u);
}

TEST_F(SaveRecordTest, DamagedRecordIsKeptAsideAndNothingIsWiped) {
    loadRecord();
    myCoin = 999;
    saveRecord(true);
    const std::string good = storedRecord();
    // Half of the text has lost its closing brace, so it can't be parsed.
    const std::string damaged = good.substr(0, good.size() / 2);
    storeRecord(damaged);
    store()->setIntegerForKey("playCount", 3); // a player who has played: no older layout exists
    loadRecord();
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "sharedObjectDamaged", storageKey()), damaged);
    EXPECT_EQ(countLog("kept aside"), 1);
    EXPECT_TRUE(parsed(storedRecord()).isObject()); // a new profile, saved beside the kept text
    // A second damaged text must get a name of its own, or it would overwrite the first one kept.
    storeRecord("\x01\x02 not json");
    loadRecord();
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "sharedObjectDamaged", storageKey()), damaged);
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "sharedObjectDamaged1", storageKey()), "\x01\x02 not json");
}

TEST_F(SaveRecordTest, HostileRecordsDoNotCrash) {
    isInitRecord = true;
    // Covers deep nesting, wrong top-level types and too few members. The array has twelve
    // elements, so a size check alone would let it pass.
    const std::string cases[] = {
        std::string(100000, '[') + std::string(100000, ']'),
        "{\"a\":" + std::string(5000, '{') + std::string(5000, '}') + "}",
        "[1,2,3,4,5,6,7,8,9,10,11,12]",
        "\"just text\"",
        "{\"hasChar1\": true, \"hasChar2\": true}",
        "{\"myCoin\": 1e999, \"a\":1,\"b\":2,\"c\":3,\"d\":4,\"e\":5,\"f\":6,\"g\":7,\"h\":8,\"i\":9,\"j\":10}",
        "{\"InviteID\": [1, {}, \"x\"], \"charItem1_0\": {}, \"a\":1,\"b\":2,\"c\":3,\"d\":4,\"e\":5,\"f\":6,\"g\":7,\"h\":8,\"i\":9}",
    };
    for (const std::string& text : cases) {
        storeRecord(text);
        loadRecord();
        // Saving after each load also runs the writer on whatever state the text left behind.
        saveRecord(true);
    }
    // Both checks see the last text only. It has eleven members and is read: the number and the
    // object in InviteID are dropped, and the absent myCoin gives 0.
    EXPECT_EQ(invitedServerUserIds, (std::vector<std::string>{"x"}));
    EXPECT_EQ(myCoin, 0);
}

TEST_F(SaveRecordTest, DumpShowsTheCurrentHero) {
    loadRecord();
    myCharID = CHAR_SCARLETT;
    myCoin = 42;
    Json::Value d = dumpProgress();
    EXPECT_EQ(d["hero"].asInt(), 4);
    EXPECT_EQ(d["coins"].asInt(), 42);
    EXPECT_EQ(d["continues"].asInt(), 5);
    EXPECT_EQ(d["levels"].size(), 7u);
    EXPECT_EQ(d["bag"][0].asString(), "wooden_sword");
    EXPECT_EQ(d["slots"][0].asString(), "wooden_sword");
    // The weapon fills slot 0, while slot 3 has nothing equipped and reads as null.
    EXPECT_TRUE(d["slots"][3].isNull());
}
