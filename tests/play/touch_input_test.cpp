// Touch slots, the joystick's dead zone and the aim point.
#include "play/stage_fixture.h"

TEST_F(StageTest, TouchesTakeSlotsBySide) {
    struct Case { float x; int slot; };
    const Case cases[] = {{549, 0}, {550, 1}, {100, 2}, {900, 2}};
    currentState = 99; // no screen handler, so no button under a touch switches screens
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        touchDown(id, c.x, 300);
        game.frame();
        EXPECT_EQ(touchID[c.slot], id);
        ++id;
    }
    // Unknown ids move and end nothing.
    int held[3] = {touchID[0], touchID[1], touchID[2]};
    int tx0 = tx[0];
    touchMove(99, 10, 10);
    touchUp(98, 10, 10);
    game.frame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(touchID[i], held[i]);
    EXPECT_EQ(tx[0], tx0);
    // A cancelled touch frees its slot like an ended one.
    eng::Vec2 p = game.windowPointOfLayout(549, 440);
    host::touchCancel(10, p.x, p.y);
    game.frame();
    EXPECT_EQ(touchID[0], -1);
}

TEST_F(StageTest, JoystickDeadZoneThenAimOffsetFromThePlayer) {
    enterStage();
    player->x = 600;
    player->y = 300;
    // Held by a long hit-stop, so the aim is measured from a player that stays put.
    player->freezeUntil = frameCount + 100000;
    steps(3);
    touchDown(1, 200, 300);
    steps(2);
    struct Case { float dx; bool moves; };
    const Case cases[] = {{5, false}, {9, false}, {40, true}, {-60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        touchMove(1, 200 + c.dx, 300);
        steps(1);
        int drag = int(float(int((200 + c.dx) * dragRatio)) - anchorX[0]);
        if (c.moves) ASSERT_GE(std::abs(drag), 30);
        else ASSERT_LT(std::abs(drag), 30);
        EXPECT_EQ(targetX, c.moves ? int(player->x + float(drag)) : int(player->x));
        EXPECT_EQ(targetY, int(player->y + float(dotHeight)));
        EXPECT_TRUE(btnMove->isVisible());
    }
    touchUp(1, 140, 300);
    steps(1);
    EXPECT_EQ(targetX, int(player->x)) << "a free joystick aims at the player";
    EXPECT_FALSE(btnMove->isVisible());
}

TEST_F(StageTest, KnobStaysWithinItsCircle) {
    enterStage();
    touchDown(1, 100, 300);
    steps(1);
    touchMove(1, 540, 700);
    steps(1);
    float dx = btnMove->getPositionX() - float(pressX), dy = btnMove->getPositionY() - float(pressY);
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 150, 0.5);
    EXPECT_EQ(btnMoveBG->getPositionX(), float(pressX));
}
