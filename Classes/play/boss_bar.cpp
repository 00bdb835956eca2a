// Boss bar, stage-clear trigger and banner.
#include "play/boss_bar.h"
#include "coop/coop.h"
#include "stages/stage_state.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "screens/screens.h"
#include <algorithm>

// Adds up the health of bosses and minibosses in objectMap afresh on each call, and takes the
// bar's fill, the fallen test and the start of the stage clear from that sum. The clear is started
// inside getBossHP, so that getter has to be called for a stage to end this way. The banner is
// separate: a show call stores a text and its start frame, and doRunningMsg works out from the
// frame difference how much of it to show.
std::string runningMsg;
int runningMsgFrame;

struct BossSum {
    float hp = 0, maxHp = 0;
    // Set by a boss of either side, while minibosses add health but leave it false.
    bool anyBoss = false;
};

// Bosses `fallen` names count with no health left.
static BossSum sumBosses(bool side, bool (*fallen)(const std::string& id) = nullptr) {
    BossSum s;
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (o->isBoss) s.anyBoss = true; // a corpse still counts
        if (o->side == side && (o->isBoss || o->isMiniboss) && !(fallen && fallen(id))) {
            s.hp += o->hp;
            s.maxHp += o->maxHp;
        }
    });
    return s;
}

float getBossHP(bool side) {
    BossSum s = sumBosses(side);
    if (s.hp <= 0 && !s.anyBoss) {
        setNodeVisible(imgBossBar[0], false);
        setNodeVisible(imgBossBar[1], false);
        setNodeVisible(txtBossBar, false);
    }
    // A nonzero stageClearFrame is the latch that keeps later calls from restarting the clear or
    // sending the message again.
    if (s.hp <= 0 && stageClearFrame == 0 && s.anyBoss && actionFrame > 1) {
        stageClearFrame = frameCount;
        gameOverFrame = 0;
        sendMessage("stageClear");
    }
    return s.hp > 0 ? s.hp : 0;
}

float getBossHP() { return getBossHP(true); }

bool bossesFallen() { return bossesFallen(nullptr, false); }

bool bossesFallen(bool (*fallen)(const std::string& id), bool bossFallenAway) {
    BossSum s = sumBosses(true, fallen);
    return (s.anyBoss || bossFallenAway) && s.hp <= 0;
}

float getBossMaxHP(bool side) {
    float m = sumBosses(side).maxHp;
    return m > 0 ? m : 0;
}

float getBossMaxHP() { return getBossMaxHP(true); }

// hp / maxHp, never below 0; a side without maxHp (or with broken numbers) is empty.
static float fillRatio(bool side) {
    BossSum s = sumBosses(side);
    float r = s.maxHp > 0 ? s.hp / s.maxHp : 0;
    return r > 0 && r == r ? r : 0;
}

void updateBossBar() {
    if (isBossVBoss) {
        // Bars come in pairs, frame then fill; pair 0 shows side false. Half health on a frame
        // scaled 0.8 gives a fill of 0.4.
        for (int i = 0; i < 2; ++i)
            if (fighterBar[2 * i] && fighterBar[2 * i + 1])
                fighterBar[2 * i + 1]->setScaleX(fillRatio(i == 1) * fighterBar[2 * i]->getScaleX());
        return;
    }
    if (imgBossBar[1]) imgBossBar[1]->setScaleX(fillRatio(true) * 2);
}

void showRunningMsg(const std::string& text) {
    runningMsg = text;
    runningMsgFrame = frameCount;
}

void showIntroMsg(const std::string& text) {
    if (txtRunningMsg && txtRunningMsg->isVisible()) return;
    if (tempMap.objectForKey(text)) return;
    tempMap.setObject(eng::String::create(text), text);
    showRunningMsg(text);
}

void doRunningMsg() {
    if (runningMsg.empty()) {
        setNodeVisible(txtRunningMsg, false);
        return;
    }
    int n = frameCount - runningMsgFrame;
    // One character per frame, then a hold: a 20-character text is cleared at n = 261.
    if (n > int(runningMsg.size()) + 240) {
        runningMsg.clear();
        return;
    }
    if (txtRunningMsg) {
        txtRunningMsg->setVisible(true);
        txtRunningMsg->setString(runningMsg.substr(0, size_t(std::max(0, n))));
    }
}
