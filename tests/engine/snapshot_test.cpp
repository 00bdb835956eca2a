// The scene picture: nodes in z order with their transforms, sprites by colour and name.
#include "engine/snapshot.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "harness/game_harness.h"
#include "harness/png_picture.h"
#include "core/hello_world.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Draws scenes to PNG files with writeSnapshot(), reads them back and judges them by their pixels.
// The tests that build a scene hold a reference to it while they work, then release it and drain
// the autorelease pool by hand, since no game loop runs there. Pixels are looked up in scene
// coordinates, with y counted up from the bottom, so positions given to nodes can be used as they
// are. Expected sprite colours come from snapshotColorOf() and the background from a pixel that
// nothing covers, so no fixed colour is assumed for either.
std::string tempPng(const char* name) { return "/tmp/gk-snapshot-" + std::to_string(getpid()) + "-" + name + ".png"; }

// A sprite of the picture-size table (char1walk0.png is 120 x 160).
eng::Sprite* addSprite(eng::Node* parent, float x, float y, int z = 0) {
    eng::Sprite* s = eng::Sprite::create("char1walk0.png");
    // With the anchor at the corner, the position is the sprite's lower left: at (x, y) it covers
    // x to x + 120 and y to y + 160.
    s->setAnchorPoint(eng::Vec2(0, 0));
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

} // namespace

TEST(Snapshot, SpritesAreRectanglesInTheirColourWithTransformsAndZOrder) {
    eng::Scene* scene = eng::Scene::create();
    scene->retain();
    eng::Node* group = eng::Node::create();
    group->setPosition(100, 50);
    scene->addChild(group);
    addSprite(group, 0, 0);                       // (100..220, 50..210)
    eng::Sprite* big = addSprite(group, 300, 0);  // scaled: (400..640, 50..370)
    // Unscaled, this sprite would end at x = 520, so the probe at x = 600 finds its colour only if
    // the scale is applied.
    big->setScale(2);
    eng::Sprite* hidden = addSprite(scene, 0, 400);
    hidden->setVisible(false);
    // Two overlapping sprites: the higher z covers, whatever the order of adding.
    addSprite(scene, 700, 400, 5);
    eng::Sprite* under = addSprite(scene, 700, 400, 1);
    // Another picture name gives another colour, which is how the probe at (760, 450) can tell
    // which of the two lies on top.
    under->setTexture("maskwhite.png");

    std::string path = tempPng("sprites");
    ASSERT_TRUE(eng::writeSnapshot(scene, path, 1100, 740));
    Picture pic;
    ASSERT_TRUE(readPng(path, pic));
    EXPECT_EQ(pic.w, 1100);
    EXPECT_EQ(pic.h, 740);

    eng::Color3B walk = eng::snapshotColorOf("char1walk0.png");
    eng::Color3B background = pic.at(5, 5);
    struct Case { int x, y; bool walkColour; };
    const Case cases[] = {
        {160, 100, true},   // inside the first sprite, below its name
        {90, 100, false},   // left of it: the group's offset counts
        {600, 100, true},   // inside the scaled one only because of the scale
        {60, 450, false},   // the hidden sprite
        {760, 450, true},   // the higher z on top
    };
    for (const Case& c : cases) {
        // Names the pixel in a failure, as all the cases share the same two expectations.
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        if (c.walkColour) EXPECT_EQ(pic.at(c.x, c.y), walk);
        else EXPECT_EQ(pic.at(c.x, c.y), background);
    }
    // The colour must depend on the name and come out the same each time it is asked for; the
    // probes above rely on both.
    EXPECT_FALSE(walk == eng::snapshotColorOf("maskwhite.png"));
    EXPECT_EQ(walk, eng::snapshotColorOf("char1walk0.png"));
    unlink(path.c_str());
    scene->release();
    eng::AutoreleasePool::drain();
}

TEST(Snapshot, LabelsShowTheirTextAndSpritesTheirName) {
    eng::Scene* scene = eng::Scene::create();
    scene->retain();
    eng::LabelBMFont* label = eng::LabelBMFont::create("HELLO", "obelix0.fnt");
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setPosition(100, 100); // box (100..180, 100..132)
    scene->addChild(label);
    addSprite(scene, 500, 100);
    std::string path = tempPng("labels");
    ASSERT_TRUE(eng::writeSnapshot(scene, path, 800, 400));
    Picture pic;
    ASSERT_TRUE(readPng(path, pic));
    eng::Color3B background = pic.at(5, 5);
    // Counts the pixels that differ from the plain colour; x1 and y1 are left out, so neighbouring
    // boxes share no pixel.
    auto inkIn = [&](int x0, int y0, int x1, int y1, eng::Color3B plain) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !(pic.at(x, y) == plain);
        return n;
    };
    EXPECT_GT(inkIn(100, 100, 180, 132, background), 50) << "the label's text";
    // The sprite covers y from 100 to 260, so this is its top 20 rows. The plain colour is the
    // sprite's own, which leaves only the name to count.
    EXPECT_GT(inkIn(500, 240, 620, 260, eng::snapshotColorOf("char1walk0.png")), 20) << "the name along the top";
    unlink(path.c_str());
    scene->release();
    eng::AutoreleasePool::drain();
}

// Pixels in [x0, x1) x [y0, y1) that differ from a plain colour.
static int inkIn(const Picture& pic, int x0, int y0, int x1, int y1, eng::Color3B plain) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += !(pic.at(x, y) == plain);
    return n;
}

TEST(Snapshot, ALabelsLinesSitAcrossItsWidthAsItAligns) {
    const struct { eng::TextHAlignment a; bool left, middle, right; } cases[] = {
        {eng::TextHAlignment::Left, true, false, false},
        {eng::TextHAlignment::Center, false, true, false},
        {eng::TextHAlignment::Right, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.a));
        eng::Scene* scene = eng::Scene::create();
        scene->retain();
        eng::LabelBMFont* label = eng::LabelBMFont::create("HI", "obelix0.fnt");
        // Much wider than the two letters, so each alignment puts them in a clearly different
        // place.
        label->setWidth(448);
        label->setAlignment(c.a);
        label->setAnchorPoint(eng::Vec2(0, 0));
        label->setPosition(0, 100); // box (0..448, 100..132)
        scene->addChild(label);
        std::string path = tempPng("aligned");
        ASSERT_TRUE(eng::writeSnapshot(scene, path, 460, 200));
        Picture pic;
        ASSERT_TRUE(readPng(path, pic));
        // Right of the label, which ends at x = 448, and below it, so it is plain background in
        // each case.
        eng::Color3B background = pic.at(455, 5);
        // Three windows 100 pixels wide, at the left edge, around the middle and at the right
        // edge. The middle of 448 is 224, hence 174 to 274. Ink must show in one window and be
        // absent from the other two.
        EXPECT_EQ(inkIn(pic, 0, 95, 100, 140, background) > 0, c.left);
        EXPECT_EQ(inkIn(pic, 174, 95, 274, 140, background) > 0, c.middle);
        EXPECT_EQ(inkIn(pic, 348, 95, 448, 140, background) > 0, c.right);
        unlink(path.c_str());
        scene->release();
        eng::AutoreleasePool::drain();
    }
}

// A text box's text shows in its font colour, as tall as its font size.
TEST(Snapshot, ATextBoxShowsItsTextInItsFontSizeAndColour) {
    const struct { int size; eng::Color3B colour; bool white; int minRows, maxRows; } cases[] = {
        {0, eng::Color3B(0, 0, 0), false, 6, 24}, // the engine's own size, dark print
        {80, eng::Color3B(255, 255, 255), true, 40, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        eng::Scene* scene = eng::Scene::create();
        scene->retain();
        eng::EditBox* box = eng::EditBox::create(eng::Size(400, 126), "login/textField.png");
        ASSERT_NE(box, nullptr);
        // Size 0 in the table means the size is never set, which tests the box's own default.
        if (c.size) box->setFontSize(c.size);
        box->setFontColor(c.colour);
        box->setText("WMWMW");
        box->setAnchorPoint(eng::Vec2(0, 0));
        scene->addChild(box);
        std::string path = tempPng("box");
        ASSERT_TRUE(eng::writeSnapshot(scene, path, 420, 140));
        Picture pic;
        ASSERT_TRUE(readPng(path, pic));
        int whites = 0, rows = 0;
        // The box is filled with the colour of its picture's name, so a pixel of any other colour
        // counts as text.
        eng::Color3B field = eng::snapshotColorOf("login/textField.png");
        // Inside the background's edge, below the band along its top where its name is written.
        for (int y = 4; y < 100; ++y) {
            int ink = 0;
            for (int x = 4; x < 396; ++x) {
                eng::Color3B p = pic.at(x, y);
                // Only exact white counts, so the white case proves the font colour was used and
                // the black case that no white print is left.
                whites += p == eng::Color3B(255, 255, 255);
                ink += !(p == field);
            }
            // Counts rows with some ink in them, not the ink itself, which gives the height of the
            // text: 6 to 24 rows at the default size, at least 40 at size 80.
            rows += ink > 0;
        }
        EXPECT_EQ(whites > 0, c.white);
        EXPECT_GE(rows, c.minRows);
        EXPECT_LE(rows, c.maxRows);
        unlink(path.c_str());
        scene->release();
        eng::AutoreleasePool::drain();
    }
}

TEST(Snapshot, RefusesNothingToDrawAndUnwritablePaths) {
    eng::Scene* scene = eng::Scene::create();
    scene->retain();
    // No scene, no width and a folder that does not exist: each must give false, and the log must
    // mention the snapshot.
    EXPECT_FALSE(eng::writeSnapshot(nullptr, tempPng("null"), 100, 100));
    EXPECT_FALSE(eng::writeSnapshot(scene, tempPng("empty"), 0, 100));
    EXPECT_FALSE(eng::writeSnapshot(scene, "/nonexistent-dir/x.png", 100, 100));
    EXPECT_TRUE(eng::logContains("snapshot"));
    scene->release();
    eng::AutoreleasePool::drain();
}

TEST(Snapshot, TitleAfterConstruction) {
    GameHarness game(1920, 1080);
    game.boot();
    game.frames(60); // past the white flash of the first screen switch
    ASSERT_NE(HelloWorld::m_instance, nullptr);
    // Kept in the build folder so a person can look at it.
    std::string path = std::string(GK_BINARY_DIR) + "/snapshot-title.png";
    // Draws from the parent down, so whatever else hangs under it is in the picture too.
    ASSERT_TRUE(eng::writeSnapshot(HelloWorld::m_instance->getParent(), path, 1920, 1080));
    Picture pic;
    ASSERT_TRUE(readPng(path, pic));
    EXPECT_EQ(pic.w, 1920);
    ASSERT_NE(btnLogin, nullptr);
    // A point in the button's own space, turned into world space. The picture has the same 1920 x
    // 1080 size as the harness, so world coordinates serve as pixel coordinates.
    eng::Vec2 centre = btnLogin->convertToWorldSpace(eng::Vec2(60, 10));
    EXPECT_EQ(pic.at(int(centre.x), int(centre.y)) == pic.at(5, 5), false) << "the sign-in button is drawn";
}
