/*
 * Holds the skill name and description tables to the size limits of the skills tab, then drives
 * doDescription and newestSkill with ids and levels in and out of range. Heroes and skills count
 * from 1 in both tables.
 */
#include "hero_fixture.h"
#include <cstring>

namespace {
// Characters, not bytes: the names hold one three-byte apostrophe.
size_t glyphs(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so E2 80 99 adds one: its
    // first byte counts, the next two don't.
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}
std::vector<std::string> lines(const std::string& s) {
    // Starting with one empty line makes an empty text one line, and a trailing newline adds an
    // empty last one.
    std::vector<std::string> out(1);
    for (char ch : s) {
        if (ch == '\n') out.emplace_back();
        else out.back() += ch;
    }
    return out;
}
}  // namespace

TEST_F(Hero, EveryTextFitsTheSkillsTab) {
    for (int h = 1; h <= 7; ++h)
        for (int s = 1; s <= 15; ++s) {
            std::string name = skillName[h][s], text = skillDescription[h][s];
            SCOPED_TRACE(testing::Message() << "hero " << h << " skill " << s);
            EXPECT_FALSE(name.empty());
            EXPECT_LE(glyphs(name), 23u);
            auto ls = lines(text);
            EXPECT_GE(ls.size(), 1u);
            EXPECT_LE(ls.size(), 3u);
            for (const auto& l : ls) EXPECT_LE(glyphs(l), 33u) << l;
            for (const std::string& t : {name, text})
                for (char ch : t) EXPECT_FALSE(ch >= 'A' && ch <= 'Z') << t;
        }
    EXPECT_EQ(std::string(skillName[3][9]), "rabbit\xE2\x80\x99s foot");
}

TEST_F(Hero, SharedTextsAreTheSame) {
    for (int h = 1; h <= 7; ++h) {
        EXPECT_STREQ(skillName[h][4], "double jump");
        EXPECT_STREQ(skillDescription[h][4], "press (b) after jumping to \njump again in the air");
        // Heroes 1, 6 and 7 have this skill at 12, heroes 2 to 5 at 13.
        int breaker = h == 1 || h >= 6 ? 12 : 13;
        EXPECT_STREQ(skillName[h][breaker], "combo breaker");
        EXPECT_STREQ(skillDescription[h][breaker], "you can hit enemies with more\nblows before they slip away");
    }
    EXPECT_STREQ(skillDescription[2][9], skillDescription[4][9]);
    EXPECT_STREQ(skillDescription[1][7], skillDescription[7][6]);
}

TEST_F(Hero, DescriptionShowsOnlyRealSkillsOfRealHeroes) {
    // FLURRY as the expected name means that both labels must stay untouched. A null text leaves
    // the description out of the exact comparison.
    struct { int hero, skill; const char* name; const char* text; } cases[] = {
        {1, 0, "FLURRY", nullptr},
        {1, 16, "FLURRY", nullptr},
        {1, -2, "FLURRY", nullptr},
        {0, 3, "FLURRY", nullptr},
        {8, 3, "FLURRY", nullptr},
        {1, 1, "super fireball", "press (magic) when charged to \nrelease a super fireball"},
        {7, 15, "gravity", nullptr},
        {3, 9, "rabbit\xE2\x80\x99s foot", "increase speed and luck \nby 1"},
    };
    for (const auto& c : cases) {
        // Both labels are reset for each row, so text set by the row before can't be taken for
        // this row's result.
        txtSkillName->setString("FLURRY");
        const std::string placeholder = "Combo attack (A+B) perform \na series of finishing strikes";
        txtSkillDescription->setString(placeholder);
        myCharID = c.hero;
        doDescription(c.skill);
        EXPECT_EQ(txtSkillName->getString(), c.name) << c.hero << " " << c.skill;
        bool changed = std::strcmp(c.name, "FLURRY") != 0;
        if (!changed) {
            EXPECT_EQ(txtSkillDescription->getString(), placeholder);
        }
        if (c.text) {
            EXPECT_EQ(txtSkillDescription->getString(), c.text);
        }
    }
}

TEST_F(Hero, NewestSkillFollowsTheUnlockLevels) {
    // Some levels unlock nothing: 12 and 13 both give skill 10. Below level 3 the answer is 0, for
    // no skill yet.
    struct { int level, skill; } cases[] = {{1, 0}, {2, 0}, {3, 1}, {12, 10}, {13, 10}, {14, 11}, {21, 14}, {22, 15}, {25, 15}};
    for (const auto& c : cases) {
        charLevel[CHAR_RAVEN] = c.level;
        myCharID = CHAR_RAVEN;
        EXPECT_EQ(newestSkill(), c.skill) << c.level;
    }
    myCharID = 0;
    EXPECT_EQ(newestSkill(), 0);
}
