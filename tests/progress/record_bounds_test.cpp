// Numbers of a stored record at the edges of what JSON carries: every float and every
// counting or indexing int comes back inside its range, each change logged.
#include "progress_fixture.h"
#include "harness/program_run.h"
#include "core/frame.h"
#include "core/grid.h"
#include "progress/record_json.h"
#include "progress/stats.h"

#include <cmath>
#include <json/writer.h>

namespace {

std::vector<std::string> floatMembers() {
    std::vector<std::string> names = {"dragRatioSaved", "coinRatio", "btnScale"};
    for (int h = 1; h <= kHeroCount; ++h) {
        names.push_back(memberName("charXp%d", h));
        for (int d = 1; d <= 3; ++d) {
            names.push_back(memberName("mapPlayerX%d_%d", d, h));
            names.push_back(memberName("mapPlayerY%d_%d", d, h));
        }
    }
    return names;
}

std::vector<std::string> intMembers() {
    std::vector<std::string> names = {"myCoin", "myContinue", "savedDifficulty", "myCharID", "svrID", "btnScaleX",
                                      "specialItemExpire", "InviteTime", "InviteCount"};
    for (int d = 1; d <= 3; ++d) names.push_back(memberName("unlockedStageCOOP%d", d));
    for (int h = 1; h <= kHeroCount; ++h) {
        names.push_back(memberName("charLevel%d", h));
        names.push_back(memberName("charAccumilatedXP%d", h));
        for (int s = 0; s < 4; ++s) names.push_back(memberName("addStat%d_%d", h, s));
    }
    return names;
}

// The record with every float member given as one raw JSON token and every int member
// as another: tokens the writer never makes among them (1e400 reads as infinity).
std::string withTokens(Json::Value rec, const std::string& floatToken, const std::string& intToken) {
    for (const std::string& n : floatMembers()) rec.removeMember(n);
    for (const std::string& n : intMembers()) rec.removeMember(n);
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    std::string text = Json::writeString(w, rec);
    text.pop_back(); // the closing brace
    for (const std::string& n : floatMembers()) text += ",\"" + n + "\":" + floatToken;
    for (const std::string& n : intMembers()) text += ",\"" + n + "\":" + intToken;
    return text + "}";
}

} // namespace

using RecordBoundsTest = ProgressTest;

TEST_F(RecordBoundsTest, ExtremeNumbersLoadInsideTheirRanges) {
    loadRecord(); // the new profile
    const Json::Value profile = buildRecord();
    // The reader takes no NaN or infinity: 1e400 makes the text unreadable, and the
    // profile starts afresh beside the kept text.
    const struct { const char* floats; const char* ints; bool readable; } cases[] = {
        {"1e30", "2147483647", true},
        {"-1e30", "-2147483648", true},
        {"3.4028234663852886e38", "9.9e18", true}, // the largest float; an int past 32 bits reads as missing
        {"1e-45", "-0.0", true},                   // the smallest float, a negative zero
        {"1e400", "1e400", false},
        {"-1e400", "-1e400", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.floats) + " / " + c.ints);
        storeRecord(withTokens(profile, c.floats, c.ints));
        store()->setIntegerForKey("playCount", 2147483647);
        eng::clearLog();
        loadRecord();
        EXPECT_EQ(eng::logContains("loadRecord end"), c.readable) << "the record was read, not replaced";
        EXPECT_EQ(countLog("kept aside"), c.readable ? 0 : 1);
        EXPECT_GT(countLog("out of range"), 0) << "playCount at least";

        EXPECT_GE(dragRatioSaved, 1.0f);
        EXPECT_LE(dragRatioSaved, 5.0f);
        EXPECT_GE(coinRatio, 1.0f);
        EXPECT_LE(coinRatio, 10.0f);
        EXPECT_GE(btnScale, 0.6f);
        EXPECT_LE(btnScale, 1.0f);
        EXPECT_TRUE(btnScaleX == 1 || btnScaleX == -1) << btnScaleX;
        EXPECT_GE(myCoin, 0);
        EXPECT_GE(myContinue, 0);
        EXPECT_LE(myContinue, 1000000000);
        EXPECT_LE(playCount, 1000000000);
        EXPECT_TRUE(savedDifficulty >= 1 && savedDifficulty <= 3);
        EXPECT_TRUE(myCharID >= 1 && myCharID <= kHeroCount);
        EXPECT_TRUE(coopRegion() >= 1 && coopRegion() <= 4);
        for (int d = 1; d <= 3; ++d) EXPECT_TRUE(unlockedStageCOOP[d] >= 0 && unlockedStageCOOP[d] <= 34);
        for (int h = 1; h <= kHeroCount; ++h) {
            EXPECT_TRUE(charLevel[h] >= 1 && charLevel[h] <= kTopLevel);
            EXPECT_TRUE(charXP[h] >= 0.0f && charXP[h] <= 1.0e9f);
            EXPECT_TRUE(charAccumilatedXP[h] >= 0 && charAccumilatedXP[h] <= 1000000000);
            for (int s = 0; s < 4; ++s) EXPECT_TRUE(addStat[h * 10 + s] >= 0 && addStat[h * 10 + s] <= 10);
            for (int d = 1; d <= 3; ++d) {
                EXPECT_LE(std::fabs(mapPlayerX[d * 8 + h]), float(MAP_WIDTH));
                EXPECT_LE(std::fabs(mapPlayerY[d * 8 + h]), float(MAP_HEIGHT));
            }
        }
    }
}

TEST_F(RecordBoundsTest, ValuesTheGameMakesStayAsTheyAre) {
    loadRecord();
    Json::Value rec = buildRecord();
    rec["dragRatioSaved"] = 4.5;
    rec["coinRatio"] = 1.1;
    rec["btnScale"] = 0.8;
    rec["btnScaleX"] = -1;
    rec["myCoin"] = 2147483647; // the coin limit itself
    rec["mapPlayerY2_3"] = -0.9;
    storeRecord(rec.toStyledString());
    eng::clearLog();
    loadRecord();
    EXPECT_EQ(countLog("out of range"), 0);
    EXPECT_EQ(dragRatioSaved, 4.5f);
    EXPECT_EQ(coinRatio, 1.1f);
    EXPECT_EQ(btnScale, 0.8f);
    EXPECT_EQ(btnScaleX, -1);
    EXPECT_EQ(myCoin, 2147483647);
    EXPECT_EQ(mapPlayerY[2 * 8 + 3], -0.9f);

    // One far value: its own line, naming it, and the range's end.
    rec["coinRatio"] = 1e30;
    storeRecord(rec.toStyledString());
    eng::clearLog();
    loadRecord();
    EXPECT_TRUE(eng::logContains("loaded coinRatio 1e+30 is out of range, 10 used"));
    EXPECT_EQ(countLog("out of range"), 1);
}

// A missing entry is no fault: a fresh profile and a record without a hero's level load
// without a word, while a stored level outside 1..25 is still held and named.
TEST_F(RecordBoundsTest, OnlyStoredValuesOutOfRangeAreLogged) {
    loadRecord(); // the fresh profile
    EXPECT_EQ(countLog("out of range"), 0);
    for (int h = 1; h <= kHeroCount; ++h) EXPECT_EQ(charLevel[h], 1) << h;

    const Json::Value profile = buildRecord();
    const struct { const char* level; int logged; int loaded; } cases[] = {
        {nullptr, 0, 1}, {"0", 1, 1}, {"-4", 1, 1}, {"26", 1, 25}, {"12", 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level ? c.level : "missing");
        Json::Value rec = profile;
        rec.removeMember("charLevel3");
        if (c.level) rec["charLevel3"] = std::atoi(c.level);
        storeRecord(rec.toStyledString());
        eng::clearLog();
        loadRecord();
        EXPECT_EQ(charLevel[3], c.loaded);
        EXPECT_EQ(countLog("out of range"), c.logged);
        if (c.logged) { EXPECT_EQ(countLog("loaded charLevel3 "), 1); }
    }
}

// The bot plays a stage on a profile whose every float member is 1e30 and every int
// member the largest int: the sanitizers see no conversion out of range on the way.
TEST_F(RecordBoundsTest, AStagePlaysOnAProfileOfExtremeNumbers) {
    loadRecord();
    const std::string text = withTokens(buildRecord(), "1e30", "2147483647");
    Folder tmp;
    std::filesystem::create_directory(tmp / "data");
    eng::FileUtils::getInstance()->setWritablePath(tmp / "data/");
    eng::UserDefault::purge();
    storeRecord(text);
    store()->setIntegerForKey("playCount", 2147483647);
    store()->flush();
    eng::UserDefault::purge();
    eng::FileUtils::getInstance()->setWritablePath(dir_ + "/");

    RunResult r = gloomkeep("--stage 2 --hero 1 --level 25 --difficulty 1 --seed 3 --data '" + (tmp / "data") + "'", tmp);
    size_t ub = r.err.find("runtime error");
    ASSERT_EQ(r.status, 0) << (ub != std::string::npos ? r.err.substr(ub, 400) : r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0));
    EXPECT_NE(r.out.find("clear: stage 2"), std::string::npos);
    EXPECT_NE(r.err.find("loaded coinRatio 1e+30 is out of range, 10 used"), std::string::npos);
    EXPECT_NE(r.err.find("loaded dragRatioSaved 1e+30 is out of range, 5 used"), std::string::npos);
    EXPECT_EQ(ub, std::string::npos) << "no undefined behaviour";
}
