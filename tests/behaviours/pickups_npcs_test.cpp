// Pickups collected by the local player, the fonts of the floating numbers, and a
// scripted NPC dialogue from the talk button to the end of the scene.
#include "hero_stage.h"
#include "engine/audio.h"
#include "engine/dictionary.h"

// Steps a live stage and checks what pickups and a scripted NPC do to shared game state: myCoin,
// the hero's bag, hp, and the labels carried by objects in objectMap. A pickup test spawns its
// object, lets 15 steps go by, puts the hero under it and steps once more; a null sprite is the
// sign that it was taken. The talk tests build on the same fixture and move a scene along with
// button presses, waiting on the NPC's aiStep. Their waits are bounded, so a stuck scene ends in a
// failure instead of a hang.
class PickupTest : public HeroStageTest {
protected:
    // Fonts of the live number carriers showing `text`.
    std::vector<std::string> numberFonts(const std::string& text) {
        std::vector<std::string> fonts;
        // An object without a label, or with another type of label, gives a null cast and is
        // passed over. One entry comes back per matching number, so comparing with a one-element
        // list also proves that the number shows just once.
        objectMap.forEach([&](const std::string&, Obj* o) {
            if (auto* l = dynamic_cast<eng::LabelBMFont*>(o->label))
                if (o->kind == KIND_FXHURT && l->getString() == text) fonts.push_back(l->getFontFile());
        });
        return fonts;
    }
    void standUnder(const Obj* o, float dy) {
        player->x = o->x;
        player->y = o->y - dy;
    }
};

TEST_F(PickupTest, ACoinAddsItsValueOnce) {
    Obj* coin = spawnObj("loot_coingold_0.png", 900, 600, KIND_LOOT_COIN, 0, "coin");
    coin->coins = 50;
    int before = myCoin;
    auto* audio = eng::AudioEngine::getInstance();
    size_t sounds = audio->count("playEffect", "collect.mp3");
    // Fourteen steps, then a fifteenth with the hero in place that must take nothing; the
    // sixteenth takes the coin.
    steps(14);
    standUnder(coin, 60);
    steps(1);
    EXPECT_EQ(myCoin, before) << "not in its first 15 steps";
    ASSERT_TRUE(coin->sprite);
    standUnder(coin, 60);
    steps(1);
    EXPECT_EQ(myCoin, before + 50);
    EXPECT_FALSE(coin->sprite);
    // The hero has not been moved away: a second pickup would raise myCoin or the sound count
    // again.
    steps(3);
    EXPECT_EQ(myCoin, before + 50);
    EXPECT_EQ(audio->count("playEffect", "collect.mp3"), sounds + 1);
}

TEST_F(PickupTest, TheStagesDropGoesIntoTheBag) {
    currentDropItem = itemMap.objectForKey("wooden_sword");
    ASSERT_TRUE(currentDropItem);
    size_t bag = charItemList[myCharID].size();
    Obj* drop = spawnObj(currentDropItem->itemImage, 900, 400, KIND_DROPITEM, 0, "drop");
    steps(16);
    standUnder(drop, 70);
    steps(1);
    EXPECT_FALSE(drop->sprite);
    ASSERT_EQ(charItemList[myCharID].size(), bag + 1);
    // The new item is expected at the front of the list, whatever the bag held before.
    EXPECT_EQ(charItemList[myCharID][0]->itemKey, "wooden_sword");
}

// The texts looked up, 25, 20 and 9, all differ, so a number still floating from an earlier part
// cannot be taken for a later one.
TEST_F(PickupTest, NumbersShowInTheirFonts) {
    player->hp = 10;
    player->maxHp = 500;
    Obj* chicken = spawnObj("loot_smallchicken.png", 900, 400, KIND_LOOT_SMALLCHICKEN, 0, "food");
    steps(16);
    standUnder(chicken, 70);
    steps(1);
    EXPECT_EQ(player->hp, 35);
    EXPECT_EQ(numberFonts("25"), std::vector<std::string>{"miniwaku2.fnt"}) << "heals";

    player->hurtState = 212;
    player->deathState = 232;
    aiDamageRatio = 1;
    paintMap(int(player->x) - 40, int(player->y), 80, 80, CELL_HAZARD);
    steps(1);
    EXPECT_EQ(numberFonts("20"), std::vector<std::string>{"miniwaku3.fnt"}) << "damage to the local hero";

    Obj* foe = spawnObj("enemygrunt0.png", 1200, 200, 1101, 0, "foe");
    foe->hp = 100;
    foe->side = true;
    for (float a : {0.0f, 2.07f, 4.14f}) {
        Obj* skull = spawnObj("fxskull.png", 1200, 300, KIND_FXSKULL, a, getNextID());
        skull->controllerID = "foe";
        skull->baseDamage = 90;
    }
    // A skull carries 90 and its tick takes 9, so 100 becomes 91; a tick from all three would
    // leave 73.
    steps(81);
    EXPECT_EQ(foe->hp, 91) << "one tick from the first skull only";
    EXPECT_EQ(numberFonts("9"), std::vector<std::string>{"miniwaku0.fnt"}) << "poison on an enemy";
}

class TalkTest : public PickupTest {
protected:
    // Holds a finger on the button until the scene moves on (a tap must begin in a step).
    template <class Pred> void tapUntil(const eng::Node* button, Pred done) {
        for (int i = 0; i < 20 && !done(); ++i) {
            press(5, button);
            steps(1);
            release(5, button);
            steps(1);
        }
        ASSERT_TRUE(done());
    }
    // Gives up after 600 steps. The ASSERT returns from this helper alone: the calling test runs
    // on with the failure recorded.
    template <class Pred> void stepWhile(Pred going) {
        for (int i = 0; i < 600 && going(); ++i) steps(1);
        ASSERT_FALSE(going());
    }
};

// aiStep is the scene's cursor: at 1 the question is typed and an answer awaited, at 2 the hero's
// reply is typed, after 3 it turns to -1 and the scene is over.
TEST_F(TalkTest, MacdoogleAsksTheHeroAnswersControlsReturn) {
    Obj* mac = spawnObj("bg4lockedmac0.png", 800, 200, KIND_BG4LOCKEDMAC, 0, "mac");
    // The hero's reply is typed into this label, so it has to exist before the scene gets there.
    player->label = createTextBMP(layerMain, "", "miniwaku1.fnt", 0, 0);
    player->x = 1400;
    steps(2);
    EXPECT_FALSE(btnNPCTalk->isVisible()) << "far away";
    player->x = 700;
    steps(2);
    ASSERT_TRUE(btnNPCTalk->isVisible()) << "the talk button appears near the NPC";
    auto text = [](eng::Node* n) { return static_cast<eng::LabelBMFont*>(n)->getString(); };
    steps(121);
    EXPECT_EQ(text(mac->label), "     Mr Macdoogle") << "the name shows once 120 steps have passed";

    tapUntil(btnNPCTalk, [&] { return mac->aiStep == 1; });
    EXPECT_EQ(player->state, OBJSTATE_SCRIPTED) << "held by the scene";
    const std::string question = "sob... can you rescue my boy?\nhes in the cave of helplessness";
    steps(10);
    std::string typed = text(mac->label);
    EXPECT_GT(typed.size(), 0u);
    // How many characters are out depends on when the tap took effect, so the label need only be a
    // non-empty beginning of the question.
    EXPECT_EQ(question.compare(0, typed.size(), typed), 0) << "typed two steps a character";
    // The answer button shows once typing is done: 61 characters at two steps each take about 122
    // steps.
    stepWhile([&] { return !btnTalk[0]->isVisible(); });
    EXPECT_EQ(text(mac->label), question);

    // Waiting for "not 1" rather than "2" stops the tapping on a wrong branch too, which the next
    // check then reports.
    tapUntil(btnTalk[0], [&] { return mac->aiStep != 1; }); // "yes"
    EXPECT_EQ(mac->aiStep, 2);
    EXPECT_FALSE(btnTalk[0]->isVisible());
    stepWhile([&] { return mac->aiStep == 2; });
    EXPECT_EQ(text(player->label), "sure thing, but in return I\nneed a ride to Port Blacksand");
    stepWhile([&] { return mac->aiStep == 3; });
    EXPECT_EQ(mac->aiStep, -1) << "the scene ends";
    EXPECT_EQ(player->state, player->idleState) << "controls return";
}

TEST_F(TalkTest, KnockedAwayMidSceneTheHeroGetsItsControlsBack) {
    Obj* mac = spawnObj("bg4lockedmac0.png", 800, 200, KIND_BG4LOCKEDMAC, 0, "mac");
    player->label = createTextBMP(layerMain, "", "miniwaku1.fnt", 0, 0);
    player->x = 700;
    steps(2);
    tapUntil(btnNPCTalk, [&] { return mac->aiStep == 1; });
    steps(1);
    ASSERT_EQ(player->state, OBJSTATE_SCRIPTED);
    // From 100 away to 600 away in one go. A broken-off talk returns to 0, unlike a finished one,
    // which stays at -1.
    player->x = 1400;
    steps(1);
    EXPECT_EQ(mac->aiStep, 0) << "the talk starts over";
    EXPECT_NE(player->state, OBJSTATE_SCRIPTED);
}

TEST_F(TalkTest, StatueWakesAfterItsWait) {
    Obj* s = spawnObj("enemygrunt0.png", 900, 200, OBJSTATE_STATUE1, 0, "statue");
    s->prefix = "enemygrunt";
    int fades = 0;
    for (int t = 1; t <= 1221; ++t) {
        steps(1);
        EXPECT_GT(s->invulnUntil, frameCount);
    }
    // Counted after the loop, so the puffs must still be in objectMap then: 21 steps of 10 make
    // 210.
    objectMap.forEach([&](const std::string&, Obj* o) { fades += o->kind == KIND_FADE ? 1 : 0; });
    EXPECT_EQ(fades, 210) << "ten puffs on each of its 21 smoky steps";
    EXPECT_EQ(s->state, OBJSTATE_FALL);
    EXPECT_FLOAT_EQ(s->vy, -18);
}

TEST_F(PickupTest, ACoinPickedUpAtTheLimitKeepsTheLimit) {
    Obj* coin = spawnObj("loot_coingold_0.png", 900, 600, KIND_LOOT_COIN, 0, "coin");
    coin->coins = 50;
    const int saved = myCoin;
    // The coin of 50 would end 40 over the limit; it is used up all the same.
    myCoin = kCoinLimit - 10;
    steps(15);
    standUnder(coin, 60);
    steps(1);
    EXPECT_FALSE(coin->sprite) << "picked up";
    EXPECT_EQ(myCoin, kCoinLimit);
    myCoin = saved;
}
