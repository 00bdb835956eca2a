// Characters, items and saved progress: what the rest of the game calls.
#pragma once
#include <string>

class Obj;

extern int myCharID;
extern int myCoin;
extern int myContinue;

void initItemDB();
void loadRecord();
void saveRecord(bool isNewProfile = false);
void doInventory();

// Experience for the current character (nothing in boss-versus-boss).
void addXP(int amount);
// The local character's critical-hit chance in percent.
int getCriticalChance();
