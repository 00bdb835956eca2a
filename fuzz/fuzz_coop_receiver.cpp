// A peer's co-op messages, one a line, raised into a running co-op stage. A message the
// receiver cannot use must be dropped; the sanitizers catch what is not.
#include "fuzz_game.h"
#include "coop/coop.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/realtime/realtime.h"
#include "sdk/jni/host_methods.h"
#include "stages/stage_state.h"

#include <cstdint>
#include <string>

namespace {
// The stage of the co-op tests: no records, a floor, an enemy "e1", a partner "2", a
// spawner, and an object under a local id.
void enterCoopStage() {
    isMultiPlayer = isCOOP = false;
    myPlayerID = "0";
    playerMap.removeAll();
    currentStageID = 9;
    setState(SCREEN_GAME, layerGame);
    for (int i = 0; i < 200 && (!player || actionFrame < 1); ++i) host::frame();
    if (!player) abort();
    paintMap(0, 0, 20000, 200, CELL_SOLID);
    isMultiPlayer = isCOOP = true;
    myPlayerID = "1";
    Obj* foe = spawnObj("enemygrunt0.png", 900, 250, 1101, 0, "e1");
    foe->side = true;
    foe->hp = foe->maxHp = 50;
    createPlayer("2", "bob", 1, 0, 0, "");
    addSpawner("enemygrunt0.png", "enemygrunt", 9000, 250, 1101, 0, 2, 0, 1);
    spawnObj("enemygrunt0.png", 950, 250, 1101, 0, getNextID());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootGame();
    static int inputs = 0;
    // A fresh stage now and then, and whenever a message took us out of it.
    if (inputs++ % 200 == 0 || !player || currentState != SCREEN_GAME || !isMultiPlayer) enterCoopStage();
    eng::clearLog();
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int n = 0; start <= all.size() && n < 16; ++n) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        // As the transport hands a peer's event over: the text under key 100.
        ExitGames::Common::Hashtable event;
        event.put(100, ExitGames::Common::Object(ExitGames::Common::JString(all.substr(start, end - start))));
        helloWorld->customEventAction(2, 0, ExitGames::Common::Object(event));
        start = end + 1;
    }
    host::frame();
    // The bridge records every host call the frame made.
    jni::HostMethods::getInstance()->clearCalls();
    return 0;
}
