// A bare world with the hero tables, the item database, the HUD and level-up widgets,
// and hero 1 fresh at level 1.
#pragma once
#include "core/world_fixture.h"
#include "core/media.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "play/play.h"
#include "screens/inventory_widgets.h"
#include "coop/coop.h"
#include "screens/screens.h"

// A fixture that makes the skill texts and icon widgets by hand, with the global tables filled
// first.
class Hero : public World {
protected:
    void SetUp() override {
        World::SetUp();
        fillHeroTables();
        initItemDB();
        buildLvUpMarkers();
        buildLvUpIcons();
        buildMasksAndPanels();
        txtSkillName = createTextBMP(layerGame, "FLURRY", "miniwaku0.fnt", 595, 467);
        txtSkillDescription = createTextBMP(layerGame, "Combo attack (A+B) perform \na series of finishing strikes",
                                            "obelix1.fnt", 595, 505);
        myCharID = CHAR_DUBERRY;
        // Heroes count from 1, so the loop includes kHeroCount and leaves entry 0 alone.
        for (int h = 1; h <= kHeroCount; ++h) charLevel[h] = 1;
        // Drops whatever the set-up played, so that sounds() counts from zero in each test.
        eng::AudioEngine::getInstance()->clearCalls();
    }
    void TearDown() override {
        // The global pointer is dropped before the base tears its world down.
        player = nullptr;
        World::TearDown();
    }
    // Makes hero the current one as well, and starts hit points and poise full.
    Obj* makePlayer(int hero = CHAR_DUBERRY) {
        myCharID = hero;
        player = spawnObj("char1walk0.png", 400, 300, hero, 0, myPlayerID);
        player->isPlayer = true;
        player->hp = player->maxHp = float(getMyMaxHP());
        player->poise = player->maxPoise = 100;
        return player;
    }
    // addStat keeps ten entries per hero and the points take the first four: for hero 2 they land
    // in addStat[20] to addStat[23].
    void setPoints(int hero, int attack, int defense, int speed, int luck) {
        int p[4] = {attack, defense, speed, luck};
        for (int s = 0; s < 4; ++s) addStat[hero * 10 + s] = p[s];
    }
    static int sounds(const std::string& file) { return int(eng::AudioEngine::getInstance()->count("playEffect", file)); }
};
