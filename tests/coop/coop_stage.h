// A co-op stage on this peer ("1"): messages arrive from peer "2" or are sent by us.
#pragma once
#include "play/stage_fixture.h"
#include "coop/message_receiver.h"
#include "core/creators.h"
#include "core/hello_world.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "stages/stage_state.h"
#include "sdk/realtime/wire.h"
#include <vector>

class CoopStage : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        isMultiPlayer = isCOOP = true;
        myPlayerID = "1";
        // Peer 2 holds the room, which plays stage 3.
        roomOnStage(3, 2);
        sentMessageObserver = [](const std::string& m) { sent().push_back(m); };
        foe = spawnObj("enemygrunt0.png", 900, 250, 1101, 0, "e1");
        foe->side = true;
        foe->hp = foe->maxHp = 50;
        foe->scale = 1;
        foe->deathState = OBJSTATE_DIE;
        steps(1);
    }
    void TearDown() override {
        sentMessageObserver = nullptr;
        StageTest::TearDown();
        // Back to single play, as the next test's boot expects.
        isMultiPlayer = isCOOP = isHost = hasGameStatus = false;
        myPlayerID = "0";
        gameHostID.clear();
        playerMap.removeAll();
        corpseMap.removeAll();
        blockInitFrame = 0;
        sent().clear();
    }
    static std::vector<std::string>& sent() {
        static std::vector<std::string> s;
        return s;
    }
    // The room's properties as the service gives them to its members.
    void roomOnStage(int stage, int holder) {
        ExitGames::Common::Hashtable& props = helloWorld->getClient().getCurrentlyJoinedRoom().props_;
        props = ExitGames::Common::Hashtable();
        props.put("stageID", ExitGames::Common::Object(stage));
        props.put(realtime::kRoomHolderKey, ExitGames::Common::Object(holder));
    }
    // A message raised by peer "2".
    void peer(const std::string& text, int from = 2) {
        ExitGames::Common::Hashtable event;
        event.put(100, ExitGames::Common::Object(ExitGames::Common::JString(text)));
        helloWorld->customEventAction(from, 0, ExitGames::Common::Object(event));
    }
    // The player object of peer n here, beside ours: the peer plays the stage with us.
    Obj* mateOf(int n = 2) {
        std::string id = std::to_string(n);
        if (Obj* o = getObj(id)) return o;
        Obj* o = createPlayer(id, "mate", 1, 0, 0, "");
        if (o) {
            o->x = player->x;
            o->y = player->y;
        }
        return o;
    }
    // We hold the room's status and play the stage with peer 2, past the block of our
    // own stage start.
    void playWithMate() {
        hasGameStatus = true;
        gameHostID = myPlayerID;
        mateOf(2);
        steps(310);
    }
    // We join the stage 3 peer 2 plays: its game status, with none of our own yet.
    void joinPeersStage() {
        currentStageID = 3;
        hasGameStatus = false;
        peer("setGameStatus 3 0 0 400 300 -1  end");
    }
    // A message this peer sends: raised, then applied here as well.
    void own(const std::string& text) { sendMessage(text); }
    // What the receiver may change, in one line.
    std::string world() const {
        return formatText("stage %d cp %d %d cam %.1f %.1f %.1f %.1f arena %d over %d clear %d block %d status %d "
                          "players %d corpses %d objs %d me %s %.1f %.1f %.1f foe %.1f %.1f %.1f %d %s %s",
                          currentStageID, checkPointX, checkPointY, cameraX, cameraY, targetCameraX, targetCameraY,
                          currentBossBorder, gameOverFrame, stageClearFrame, blockInitFrame, int(hasGameStatus),
                          int(playerMap.count()), int(corpseMap.count()), int(objectMap.count()), player->id.c_str(),
                          player->x, player->y, player->hp, foe->x, foe->y, foe->hp, foe->state,
                          foe->controllerID.c_str(), foe->targetID.c_str());
    }
    // Each text from peer "2" leaves state() as it was and logs its drop; also() checks more.
    template <size_t N, class State, class Also>
    void expectAllDropped(const std::string (&texts)[N], State state, Also also) {
        for (const std::string& text : texts) {
            // Each case its own line, past the bound a flood meets.
            resetDropLog();
            std::string before = state();
            int drops = logCountOf("message dropped: " + text);
            peer(text);
            EXPECT_EQ(state(), before) << text;
            EXPECT_EQ(logCountOf("message dropped: " + text), drops + 1) << text;
            also(text);
            steps(1);
        }
    }
    static int logCountOf(const std::string& needle) {
        int n = 0;
        for (const std::string& l : eng::logLines()) n += l.find(needle) != std::string::npos;
        return n;
    }
    Obj* foe = nullptr;
};
