// Peers' messages about the sea's path-steered creatures: a chain is released with its
// spawner's program on every peer, and a message naming a creature this peer does not
// hold changes nothing and is logged.
#include "coop_stage.h"
#include "core/obj.h"
#include <algorithm>
#include "../stages/sea_programs.h"

using sea::WEAVE;

TEST_F(CoopStage, SeaCreatureMessagesNeedACreatureHere) {
    auto refusals = [] { return logCountOf("message dropped") + logCountOf("message ignored"); };
    int slot = addSpawner("enemyvivisect0.png", "enemyvivisect", 9000, 400, 1735, 0, 2, 90, 1.5f);
    // A slot keeps its program across stages: give it back as it was.
    struct Keep {
        short* steps;
        short saved[20];
        ~Keep() { std::copy(saved, saved + 20, steps); }
    } keep{spawner[slot].pathSteps, {}};
    std::copy(keep.steps, keep.steps + 20, keep.saved);
    std::copy(WEAVE, WEAVE + 20, spawner[slot].pathSteps);
    mateOf();
    const std::string head = formatText("a%d_1", slot), next = formatText("a%d_2", slot);
    const std::string tail = " 0 40.000000 50 9000.000000 400.000000 1 1.570796 1735";
    for (const std::string& id : {head, next, std::string("i9999")}) {
        SCOPED_TRACE(id);
        std::string before = world();
        int drops = refusals();
        peer("action 2 " + id + tail);
        EXPECT_EQ(world(), before);
        EXPECT_GT(refusals(), drops);
        EXPECT_FALSE(getObj(id));
    }
    peer(formatText("triggerSpawn 2 %s %d 1 9000 400", head.c_str(), slot));
    Obj* o = getObj(head);
    ASSERT_TRUE(o);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(o->pathSteps[i], WEAVE[i]) << i;
    int drops = refusals();
    peer("action 2 " + next + tail);
    EXPECT_GT(refusals(), drops) << "the next wave is not out yet";
    EXPECT_FALSE(getObj(next));
    steps(3);
}
