// The friend-invite panel and its daily counter. Nothing in the game opens it.
#pragma once
#include <string>
#include <vector>

extern int newTime;
extern std::vector<std::string> fbUserIds;
extern std::vector<int> selectIndex;

void initInvite();
// Whole days since 1970-01-01 UTC.
int getNowTime();
