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

extern int myuuid;
extern float btnScale;
extern int btnScaleX;
