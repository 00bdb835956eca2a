// The boss fight's health bar, the rule that starts the stage clear when the last
// boss falls, and the banner that types short texts across the top of the stage.
#pragma once
#include <string>

// Total hp of that side's bosses and minibosses (0 when <= 0); hides the bar when no
// boss is left and starts the stage clear once the last one falls.
float getBossHP(bool side);
float getBossHP();
// The stage has bosses here and they have all fallen: what starts the clear.
bool bossesFallen();
// The same, with the bosses `fallen` names taken as fallen whatever their health here,
// and with a boss of the stage that fell before it came out here when bossFallenAway.
bool bossesFallen(bool (*fallen)(const std::string& id), bool bossFallenAway);
float getBossMaxHP(bool side);
float getBossMaxHP();
// Sets the fill of the bar, or of both fighters' bars in the arena.
void updateBossBar();

extern std::string runningMsg; // "" while no banner text runs
extern int runningMsgFrame;
void showRunningMsg(const std::string& text);
// Once per stage, and only while the banner is free.
void showIntroMsg(const std::string& text);
void doRunningMsg();
