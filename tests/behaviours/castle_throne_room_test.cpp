// The castle's throne room, in its real grid, where the last duel's boss once came to rest
// out of the hero's reach: juggled up the room's left wall onto the rock that reaches the
// top of the view, or lodged in the floor by its right wall. Wherever it comes to rest in
// its brain, it is soon back on the room's floor; and the nameless boss's float, set off on
// a heading into the floor, keeps its body out of the rock.
#include "throne_room.h"

TEST_F(ThroneRoom, ABossComingToRestOutOfReachIsSoonBackOnTheFloor) {
    struct Rest {
        const char* what;
        int difficulty;
        float x, y;
        int knockbackX, knockbackY; // a knock-down it is in, or 0: in its brain
    };
    const Rest rests[] = {
        {"Jon Jacob juggled up the left wall, onto the rock over the view", 2, 36420, 4790, 6, 9},
        {"the nameless boss lodged in the floor by the right wall", 1, 38541, 3804, 0, 0},
    };
    for (const Rest& r : rests) {
        SCOPED_TRACE(r.what);
        Obj* boss = finalBoss(r.difficulty);
        ASSERT_TRUE(boss && boss->sprite);
        boss->x = boss->prevX = r.x;
        boss->y = boss->prevY = r.y;
        boss->vx = boss->vy = 0;
        if (r.knockbackY) {
            comboCountAll[0] = comboCountAll[1] = 0;
            boss->knockbackX = float(r.knockbackX);
            boss->knockbackY = float(r.knockbackY);
            boss->facing = 1; // knocked back toward the wall
            setObjState(boss, OBJSTATE_KNOCKDOWN);
        }
        bool outOfReach = false;
        int back = 0;
        for (int i = 0; i < 600 && !back && boss->sprite; ++i) {
            keepHeroUp();
            steps(1);
            outOfReach = outOfReach || boss->y >= 4860 || !bodyFreeAt(int(boss->x), int(boss->y));
            if (outOfReach && boss->state == boss->idleState && onTheFloor(boss)) back = i + 1;
        }
        ASSERT_TRUE(outOfReach) << "it came to rest where the run found it";
        EXPECT_GT(back, 0) << "still at " << boss->x << "," << boss->y << " in state " << boss->state;
        removeObj(boss);
        releaseRemovedObjs();
    }
}

TEST_F(ThroneRoom, TheNamelessFloatSetOffIntoTheFloorKeepsOutOfTheRock) {
    Obj* boss = finalBoss(1);
    ASSERT_TRUE(boss && boss->sprite);
    boss->x = boss->prevX = 37500;
    boss->y = boss->prevY = FLOOR;
    boss->vy = -18; // as its brain holds it on the ground
    boss->angle = 3.14159265f; // the heading it last had, straight down
    boss->speed = 6;
    setObjState(boss, STATE_FLOAT);
    for (int i = 0; i < 90 && boss->state == STATE_FLOAT; ++i) {
        keepHeroUp();
        steps(1);
        ASSERT_FALSE(getWallChar(int(boss->x), int(boss->y))) << "in the floor at " << boss->x << "," << boss->y;
    }
    EXPECT_EQ(boss->state, STATE_FLOAT);
    EXPECT_GT(boss->y, FLOOR) << "and the steering lifts it";
}
