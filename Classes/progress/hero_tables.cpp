/*
 * Copies the constant hero rows into the global tables, shifting from the zero-based rows to hero
 * numbers 1 to 7, and derives the skill unlock levels by formula; names are filled by a separate
 * call.
 */
#include "progress/hero_tables.h"

int charStat[kHeroRows][kStatColumns];
int charStatMax[kHeroRows][kStatColumns];
// Indexed by hero number; entries not written by fillHeroTables stay 0.
int charCost[9];
int skillLv[kHeroRows][kSkillColumns];
std::string charName[kHeroRows];

namespace {
struct HeroRow {
    const char* name;
    int stat[4];
    int statMax[4];
    int cost;
};
// Heroes 1..7 in order.
const HeroRow kHeroes[7] = {
    {"Duberry", {1, 1, 2, 1}, {9, 8, 7, 7}, 0},
    {"Bolo", {2, 1, 0, 1}, {10, 8, 6, 7}, 0},
    {"Toby", {1, 0, 2, 1}, {7, 6, 8, 10}, 15000},
    {"Scarlett", {1, 2, 1, 1}, {6, 10, 10, 7}, 40000},
    {"Clementine", {1, 2, 1, 1}, {6, 10, 10, 7}, 70000},
    {"Raven", {1, 1, 2, 1}, {9, 8, 7, 7}, 120000},
    {"Nameless", {1, 1, 2, 1}, {9, 8, 7, 7}, 170000},
};
}

void fillHeroTables() {
    for (int hero = 1; hero <= 7; ++hero) {
        const HeroRow& row = kHeroes[hero - 1];
        for (int c = 0; c < 4; ++c) {
            charStat[hero][c] = row.stat[c];
            charStatMax[hero][c] = row.statMax[c];
        }
        // Heroes 1 and 2 are free.
        if (hero >= 3) charCost[hero] = row.cost;
    }
    for (int hero = 1; hero <= 7; ++hero) {
        // Fills all fifteen first; the next loop then overwrites 10 to 15. Skill 9 unlocks at
        // level 11, 10 at 12, 11 at 14 and 15 at 22.
        for (int s = 1; s <= 15; ++s) skillLv[hero][s] = s + 2;
        // The late skills come every second level.
        for (int s = 10; s <= 15; ++s) skillLv[hero][s] = (s - 4) * 2;
    }
}

void fillHeroNames() {
    for (int hero = 1; hero <= 7; ++hero) charName[hero] = kHeroes[hero - 1].name;
}
