/*
 * Checks how pictures, text labels, touches and sound requests reach the engine, each test running
 * on the World fixture's layers and globals. Picture and label tests create a node through a
 * loader and then read back its parent, position, depth and anchor. The touch tests write the slot
 * arrays and frame counters by hand instead of sending input, so the order of those assignments is
 * what makes a tap fresh or stale. Sound is judged by the calls and the current music that the
 * audio engine singleton reports.
 */
#include "engine/audio.h"
#include "world_fixture.h"
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

static eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

TEST_F(World, LoadImgFlipsLayoutYExceptOnUpwardLayers) {
    // A layout y counts down from the top of a 740 high screen, so 40 becomes 740 - 40 = 700 on
    // layerGameUI and layerMain. The cut-scene and world map layers keep the 40 as given.
    struct { eng::Node** layer; float y; } cases[] = {
        {(eng::Node**)&layerGameUI, 700}, {(eng::Node**)&layerCutScene, 40}, {(eng::Node**)&layerWorldMapMain, 40},
        {(eng::Node**)&layerMain, 700},
    };
    for (const auto& c : cases) {
        eng::Sprite* s = loadImg(*c.layer, "btnok.png", 100, 40, eng::Vec2(0, 1));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), *c.layer);
        EXPECT_FLOAT_EQ(s->getPositionX(), 100);
        EXPECT_FLOAT_EQ(s->getPositionY(), c.y);
        EXPECT_EQ(s->getZOrder(), 10);
        EXPECT_FLOAT_EQ(s->getAnchorPoint().y, 1);
    }
    EXPECT_EQ(loadImg(layerGameUI, "nosuch.png", 1, 2, eng::Vec2(0.5f, 0.5f)), nullptr);
    EXPECT_EQ(logCount("loadImg fail!! nosuch.png"), 1); // one line after all ten tries
}

TEST_F(World, TextLabelsSitTopLeftAtLayoutOrWorldPoints) {
    // Both labels get the same arguments, and only the layer decides the result: y stays 200 on
    // layerMain but becomes 740 - 200 = 540 on layerGameUI. This differs from loadImg, which flips
    // y on layerMain too.
    eng::LabelBMFont* world = createTextBMP(layerMain, "x2", "miniwaku0.fnt", 300, 200);
    eng::LabelBMFont* ui = createTextBMP(layerGameUI, "Lv. 3", "miniwaku0.fnt", 300, 200);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_FLOAT_EQ(world->getPositionY(), 200);
    EXPECT_FLOAT_EQ(ui->getPositionY(), 540);
    EXPECT_FLOAT_EQ(ui->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(ui->getAnchorPoint().x, 0);
    EXPECT_FLOAT_EQ(ui->getAnchorPoint().y, 1);
    EXPECT_EQ(ui->getZOrder(), INT_MAX);
}

// The sign-in labels are 448 wide with centred lines, unflipped, by their text's depth.
TEST_F(World, SignInLabelsAre448WideWithCentredLines) {
    const struct { const char* text; int z; } cases[] = {{"EMAIL", INT_MAX - 1}, {"Select All", INT_MAX - 2}, {"", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        eng::LabelBMFont* l = createLoginTextBMP(layerGameUI, c.text, "obelix0.fnt", 80, 610);
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->getWidth(), 448);
        EXPECT_FLOAT_EQ(l->getContentSize().width, 448);
        EXPECT_EQ(l->getAlignment(), eng::TextHAlignment::Center);
        // The y stays 610 on the same layer where createTextBMP would flip it to 740 - 610 = 130,
        // so the two label functions cannot be exchanged without converting y.
        EXPECT_FLOAT_EQ(l->getPositionY(), 610);
        EXPECT_FLOAT_EQ(l->getScaleX(), 0.4f);
        EXPECT_FLOAT_EQ(l->getAnchorPoint().x, 0);
        EXPECT_FLOAT_EQ(l->getAnchorPoint().y, 1);
        EXPECT_EQ(l->getZOrder(), c.z);
    }
    eng::LabelBMFont* headline = createLoginTextBMP(
        layerGameUI, "LOG IN TO SAVE YOUR CHARACTERS,& LOOT FOR YOUR OTHER  DEVICES!", "obelix1.fnt", 80, 610);
    ASSERT_NE(headline, nullptr);
    // The space at a break is dropped, while the double space inside the last line is kept.
    EXPECT_EQ(headline->getLines(), (std::vector<std::string>{"LOG IN TO SAVE YOUR", "CHARACTERS,& LOOT FOR YOUR", "OTHER  DEVICES!"}))
        << "a long text breaks into lines within the width";
}

TEST_F(World, TextureSwapKeepsPlaceAndLooksOrTheOldSprite) {
    // The y is written as 740 - 120 because loadImg flips it on this layer, which leaves the
    // sprite at world y 120.
    eng::Sprite* old = loadImg(layerMain, "char1walk0.png", 250.7f, 740 - 120, eng::Vec2(0.5f, 0));
    old->setScaleX(-1.5f);
    old->setScaleY(1.5f);
    old->setRotation(12);
    old->setOpacity(90);
    old->setVisible(false);
    // Depth 18 differs from the 10 that loadImg gives, so a swap that fell back to the loader's
    // depth would show.
    layerMain->reorderChild(old, 18);
    // The call may hand back a different sprite, so everything after it goes through the returned
    // pointer.
    eng::Sprite* next = setTextureFull2(old, "char1walk1.png");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getParent(), layerMain);
    EXPECT_EQ(next->getTextureName(), "char1walk1.png");
    EXPECT_FLOAT_EQ(next->getPositionX(), 250); // whole units
    EXPECT_FLOAT_EQ(next->getPositionY(), 120);
    EXPECT_EQ(next->getZOrder(), 18);
    EXPECT_FLOAT_EQ(next->getScaleX(), -1.5f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(next->getRotation(), 12);
    EXPECT_EQ(next->getOpacity(), 90);
    EXPECT_FALSE(next->isVisible());
    EXPECT_FLOAT_EQ(next->getAnchorPoint().y, 0);

    // When the picture cannot be loaded, the caller gets its own sprite back, still on the layer.
    // A null sprite gives null even for a picture that exists.
    EXPECT_EQ(setTextureFull2(next, "char1walkmissing.png"), next);
    EXPECT_EQ(next->getParent(), layerMain);
    EXPECT_EQ(setTextureFull2(nullptr, "char1walk1.png"), nullptr);

    // setTexture returns nothing to take over: it changes the sprite in place, and a missing
    // picture leaves the earlier texture showing.
    setTexture(next, "char1walk2.png");
    EXPECT_EQ(next->getTextureName(), "char1walk2.png");
    setTexture(next, "missing.png");
    EXPECT_EQ(next->getTextureName(), "char1walk2.png");
}

// The swapped sprite lands where a new sprite of that picture would: after its
// siblings of the same depth. One with what a new sprite would not carry over
// (children, a tag, a tint, a flip) is replaced by a new sprite, which drops those.
TEST_F(World, TextureSwapTakesTheNewSpritesPlaceInTheDrawOrder) {
    // mark alters the sprite just before the swap. replaced tells whether setTextureFull2 must
    // then return another sprite or may return the one it was given.
    struct Case {
        const char* what;
        void (*mark)(eng::Sprite*);
        bool replaced;
    } cases[] = {
        {"plain, same picture", [](eng::Sprite*) {}, false},
        {"with a child", [](eng::Sprite* s) { s->addChild(eng::Sprite::create()); }, true},
        {"tagged", [](eng::Sprite* s) { s->setTag(4); }, true},
        {"tinted", [](eng::Sprite* s) { s->setColor(eng::Color3B(255, 0, 0)); }, true},
        {"flipped", [](eng::Sprite* s) { s->setFlipX(true); }, true},
    };
    // The first picture is the one the sprite already shows, the second is a different one. Both
    // must give the same outcome, so an early return for an unchanged picture would fail the draw
    // order checks below.
    for (const char* picture : {"char1walk0.png", "char1walk3.png"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " to " + picture);
            eng::Sprite* before = loadImg(layerMain, "btnok.png", 0, 0, eng::Vec2(0.5f, 0.5f));
            eng::Sprite* s = loadImg(layerMain, "char1walk0.png", 300.6f, 740 - 200.9f, eng::Vec2(0.5f, 0));
            eng::Sprite* after = loadImg(layerMain, "btnok.png", 0, 0, eng::Vec2(0.5f, 0.5f));
            eng::Sprite* deeper = loadImg(layerMain, "btnok.png", 0, 0, eng::Vec2(0.5f, 0.5f));
            // loadImg puts its sprites at depth 10, so this one has to be moved to 11 to show that
            // the swapped sprite goes last among its own depth and not last on the layer.
            layerMain->reorderChild(deeper, 11);
            c.mark(s);
            eng::Sprite* swapped = setTextureFull2(s, picture);
            EXPECT_EQ(swapped != s, c.replaced);
            EXPECT_EQ(swapped->getTextureName(), picture);
            EXPECT_EQ(swapped->getChildrenCount(), 0u);
            EXPECT_EQ(swapped->getTag(), -1);
            EXPECT_TRUE(swapped->getColor() == eng::Color3B());
            EXPECT_FALSE(swapped->isFlipX());
            // The fraction is cut off, not rounded: 300.6 gives 300, and the world y of 200.9
            // gives 200.
            EXPECT_FLOAT_EQ(swapped->getPositionX(), 300);
            EXPECT_FLOAT_EQ(swapped->getPositionY(), 200);
            const auto& kids = layerMain->getChildren();
            // Gives the index in the layer's child list, or the list's size for a node that is not
            // in it. It compares addresses only, so it can be asked about a sprite that the swap
            // has replaced.
            auto at = [&](eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
            EXPECT_LT(at(before), at(after));
            EXPECT_LT(at(after), at(swapped)) << "the newest of depth 10";
            EXPECT_LT(at(swapped), at(deeper));
            EXPECT_EQ(at(s) == long(kids.size()), c.replaced) << "a replaced sprite leaves the layer";
            // Empties the layer of this case's sprites so that the next case starts from the same
            // list. The sprite s needs no removal of its own: it is either swapped itself or has
            // already left the layer.
            for (eng::Node* n : {(eng::Node*)before, (eng::Node*)after, (eng::Node*)deeper, (eng::Node*)swapped})
                n->removeFromParent();
        }
    }
}

TEST_F(World, HitAreaMapsThroughTheParentAndIsStrict) {
    layerGame->setVisible(true);
    // 160 x 60 centred at (200, 300) on a parent at (10, 20) scaled 2.
    eng::Sprite* b = loadImg(layerGameUI, "btnok.png", 200, 740 - 300, eng::Vec2(0.5f, 0.5f));
    // The expected edges add the parent's position before scaling: x runs from (120 + 10) * 2 =
    // 260 to (280 + 10) * 2 = 580, and y from (270 + 20) * 2 = 580 to (330 + 20) * 2 = 700.
    layerGameUI->setPosition(10, 20);
    layerGameUI->setScale(2);
    // Sprite box 120..280 x 270..330; mapped: 260..580 x 580..700.
    struct { int x, y, margin; bool hit; } cases[] = {
        {261, 581, 0, true}, {260, 600, 0, false}, {580, 600, 0, false}, {579, 699, 0, true},
        {400, 700, 0, false}, {250, 600, 10, true}, {241, 600, 10, true}, {240, 600, 10, false},
    };
    // The margin is scaled with the sprite: 10 widens the left edge from 260 to 240, so x = 241
    // hits and x = 240, on the edge itself, does not.
    for (const auto& c : cases) EXPECT_EQ(hitArea(b, c.x, c.y, c.margin), c.hit) << c.x << "," << c.y << " m" << c.margin;
    layerGame->setVisible(false);
    EXPECT_FALSE(hitArea(b, 400, 600, 0));
    currentState = SCREEN_LOGIN; // the sign-in pages ignore visibility
    EXPECT_TRUE(hitArea(b, 400, 600, 0));
}

TEST_F(World, TapIsSeenOnlyInTheIterationOfItsStamp) {
    layerGame->setVisible(true);
    dragRatio = 1;
    // The three buttons are 160 wide and overlap at x = 510: this one covers 420 to 580, the next
    // 440 to 600. Layout y 370 is also world y 370, as 740 - 370 = 370, so one touch lies on them
    // all.
    eng::Sprite* a = loadImg(layerGameUI, "btnok.png", 500, 370, eng::Vec2(0.5f, 0.5f));
    eng::Sprite* b = loadImg(layerGameUI, "btnok.png", 520, 370, eng::Vec2(0.5f, 0.5f));
    eng::Sprite* hidden = loadImg(layerGameUI, "btnok.png", 510, 370, eng::Vec2(0.5f, 0.5f));

    frameCountAll = 10;
    touchID[1] = 4;
    tx[1] = 510;
    ty[1] = 370;
    touchFr[1] = touchFrame = 11; // stamped with the coming iteration

    EXPECT_FALSE(hitButton(a)) << "iteration 10";
    frameCountAll = 11;
    hidden->setVisible(false);
    EXPECT_TRUE(hitButton(a)) << "iteration 11";
    // Two taps are accepted in this iteration but one click is expected, as this call passes
    // false.
    EXPECT_TRUE(hitButton(b, false));
    EXPECT_FALSE(hitButton(hidden));
    EXPECT_EQ(audio()->count("playEffect", "click.mp3"), 1u);
    frameCountAll = 12;
    EXPECT_FALSE(hitButton(a)) << "held from before";
    // pressingButton does not look at the stamp, so a held finger still counts one iteration
    // later. It does need a visible button and a slot whose touchID is not -1.
    EXPECT_TRUE(pressingButton(a));
    EXPECT_FALSE(pressingButton(hidden));

    // A newer press elsewhere makes this slot's stamp stale for taps.
    touchFr[1] = 12;
    // The slot's own stamp equals frameCountAll here, both being 12. The tap is refused because
    // touchFrame has moved on to 13, so a tap needs all three to agree.
    touchFrame = 13;
    EXPECT_FALSE(hitButton(a));
    touchID[1] = -1;
    EXPECT_FALSE(pressingButton(a));

    // The joystick slot is read at the drag ratio.
    dragRatio = 2;
    touchID[0] = 1;
    // Divided by the ratio of 2, (1000, 740) becomes (500, 370), the centre of the button.
    // Undivided, x = 1000 would lie far beyond its right edge at 580.
    tx[0] = 1000;
    ty[0] = 740;
    touchFr[0] = touchFrame = frameCountAll;
    EXPECT_TRUE(hitButton(a, false));
}

TEST_F(World, SoundAndMusicGates) {
    frameCount = 50;
    // Sounds are muted while blockSoundFrame equals the current frameCount, so one step is enough
    // to let them through again.
    blockSoundFrame = 50;
    playSound("hit0.mp3");
    EXPECT_EQ(audio()->count("playEffect", "hit0.mp3"), 0u);
    step();
    playSound("hit0.mp3");
    EXPECT_EQ(audio()->count("playEffect", "hit0.mp3"), 1u);
    isSoundOn = false;
    // Moves to a step in which nothing has played yet, so that the unchanged count comes from
    // isSoundOn alone.
    step();
    playSound("hit0.mp3");
    EXPECT_EQ(audio()->count("playEffect", "hit0.mp3"), 1u);

    isMusicOn = false;
    playMusic("bgm3.mp3");
    EXPECT_EQ(audio()->currentMusic(), "");
    isMusicOn = true;
    playMusic("bgm3.mp3");
    EXPECT_EQ(audio()->currentMusic(), "bgm3.mp3");
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.75f);

    // No step follows, so this checks just the request that fadeInMusic leaves in the globals, not
    // the fade itself.
    fadeInMusic("bgm4.mp3");
    EXPECT_EQ(fadeMusicFrame, 420);
    EXPECT_FLOAT_EQ(fadeMusicRatio, 1);
    EXPECT_EQ(fadeMusicURL, "bgm4.mp3");
}
