// The heroes' fixed tables: base stats, caps of bought points, prices, skill unlock
// levels and names. Row 0 (no hero) stays empty in every table.
#pragma once
#include <string>

constexpr int kHeroRows = 8;     // heroes 1..7
constexpr int kStatColumns = 10; // 0 attack, 1 defense, 2 speed, 3 luck; the rest stay 0
constexpr int kSkillColumns = 16;

extern int charStat[kHeroRows][kStatColumns];
extern int charStatMax[kHeroRows][kStatColumns];
extern int charCost[9];
extern int skillLv[kHeroRows][kSkillColumns];
extern std::string charName[kHeroRows];

// Stats, caps, prices and skill levels (before the saved progress is loaded).
void fillHeroTables();
// The names, once the saved progress is loaded.
void fillHeroNames();
