#include "harness/fresh_process.h"
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "desktop/host/host.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "sdk/adkit/adkit.h"
#include "sdk/jni/host_methods.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/texture_cache.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "play/play.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include "stages/stage_state.h"
#include "play/boss_bar.h"
#include "online/zorva_comm.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "behaviours/behaviours.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "screens/inventory_widgets.h"
#include <algorithm>
#include <iterator>

// The item database and the bags, as before the first load.
static void resetItems() {
    for (ItemBag& bag : charItemList) {
        for (Item* it : bag) it->release();
        bag.clear();
    }
    std::fill(std::begin(equipList), std::end(equipList), nullptr);
    for (auto& pool : poolList) pool.clear();
    itemMap.removeAll();
}

void startAsNewProcess() {
    eng::Director* director = eng::Director::getInstance();
    if (director->getOpenGLView()) {
        host::shutdown();
        HelloWorld::destroyInstance();
        director->end();
        director->setOpenGLView(nullptr);
        delete eng::Application::getInstance();
    }
    director->startAnimation();
    director->resume();
    resetGameGlobals();
    // What the stand-ins recorded: a new process starts with none of it.
    eng::clearLog();
    jni::HostMethods::getInstance()->clearCalls();
    eng::AudioEngine::getInstance()->reset();
    // The test program reads these records (see record_calls.cpp).
    eng::AudioEngine::getInstance()->setRecording(true);
    ZorvaComm::destroy();
    adkit::Kit::getInstance()->reset();
    host::answers() = host::HostAnswers{};
    eng::FileUtils::getInstance()->setSearchPaths({});
}

void resetGameGlobals() {
    // Release what the pointers own before they are forgotten.
    eng::safeRelease(specialItemName);
    eng::safeRelease(objMapBoat);
    for (eng::String** table : {mapName, mapNameShort, mapDescription, mapDescriptionShort})
        for (int id = 0; id < kStageTextCount; ++id) eng::safeRelease(table[id]);
    resetGameScalars();
    // The containers and tables of structs: empty, as the process starts with them.
    playerMap.removeAll();
    corpseMap.removeAll();
    inviteIds.clear();
    invitedServerUserIds.clear();
    std::fill(std::begin(colMap), std::end(colMap), MapCell{});
    std::fill(std::begin(bossBorder), std::end(bossBorder), BossArena{});
    // Their sprites went with the earlier game's layers.
    std::fill(std::begin(tile), std::end(tile), StageTile{});
    std::fill(std::begin(spawner), std::end(spawner), Spawner{});
    resetItems();
    // What the receivers and the camera tally between steps.
    resetReceiver();
    resetArenaWatch();
}

ScopedResourceRoot::ScopedResourceRoot(const std::string& dir) : saved(eng::FileUtils::getInstance()->getResourceRoot()) {
    eng::FileUtils::getInstance()->setResourceRoot(dir);
    eng::TextureCache::getInstance()->reload();
}

ScopedResourceRoot::~ScopedResourceRoot() {
    eng::FileUtils::getInstance()->setResourceRoot(saved);
    eng::TextureCache::getInstance()->reload();
}
