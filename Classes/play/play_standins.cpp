// Stand-ins for what the stage step calls before its owners land: stage tables and
// build, progress values, co-op calls
// and the stage sections of other Parts. Delete each one when its owner lands.
#include "play/play_needs.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"

// ---- stage tables ----
StageTile tile[MAX_TILES];
Spawner spawner[MAX_SPAWNERS];
ZoomRegion zoom[MAX_ZOOM_REGIONS];

int addTile(eng::Node* layer, const std::string& image, float x, float y, float ax, float ay, float rotation,
            float scaleX, float scaleY) {
    for (int i = 0; i < MAX_TILES; ++i) {
        StageTile& t = tile[i];
        if (t.kind != 0) continue;
        t = StageTile{};
        t.kind = TILEKIND_PLAIN;
        t.x = int(x);
        t.y = int(y);
        t.posX = float(t.x);
        t.posY = float(t.y);
        t.sprite = loadImg(layer, image, float(int(x)), float(int(740 - y)), eng::Vec2(ax, ay));
        if (!t.sprite) {
            t.sprite = eng::Sprite::create();
            if (layer) layer->addChild(t.sprite);
        }
        t.sprite->setRotation(rotation);
        t.sprite->setScaleX(scaleX);
        t.sprite->setScaleY(scaleY);
        t.width = int(t.sprite->getContentSize().width * scaleX);
        t.height = int(t.sprite->getContentSize().height * scaleY);
        return i;
    }
    eng::log("reach max tiles");
    return 0;
}

int addAITile(eng::Node* layer, const std::string& image, const std::string& aiName, float x, float y, float ax,
              float ay, float rotation, float scaleX, float scaleY, int kind) {
    int slot = addTile(layer, image, x, y, ax, ay, rotation, scaleX, scaleY);
    tile[slot].aiName = aiName;
    tile[slot].kind = kind;
    tile[slot].delay = 3;
    return slot;
}

void removeTile(int slot) {
    if (slot < 0 || slot >= MAX_TILES || tile[slot].kind == 0) return;
    if (tile[slot].sprite) tile[slot].sprite->removeFromParent();
    tile[slot].sprite = nullptr;
    tile[slot].kind = 0;
}

int addSpawner(const std::string& image, const std::string& aiName, int x, int y, int kind, int cameraOffsetX,
               int count, float angle, float scale) {
    for (int i = 1; i < MAX_SPAWNERS; ++i) {
        Spawner& s = spawner[i];
        if (s.count != 0) continue;
        s = Spawner{};
        s.x = x;
        s.y = y;
        s.kind = kind;
        s.cameraOffsetX = cameraOffsetX;
        s.scale = scale;
        s.angle = int(angle);
        s.count = s.initialCount = count;
        s.interval = 15;
        s.image = image;
        s.aiName = aiName;
        return i;
    }
    eng::log("reached max spawner");
    return 0;
}

Obj* triggerSpawner(int slot, int wave, int x, int y) {
    if (slot < 1 || slot >= MAX_SPAWNERS) return nullptr;
    Spawner& s = spawner[slot];
    s.nextWaveFrame = actionFrame + s.interval;
    if (wave <= s.wave || s.count <= 0) return nullptr;
    s.count -= 1;
    s.wave = short(wave);
    std::string id = formatText("a%d_%d", slot, wave);
    if (Obj* o = getObj(id)) return o;
    if (corpseMap.objectForKey(id)) return nullptr;
    Obj* o = doSpawnEnemy(s.image, s.aiName, s.kind, x, y, s.scale, float(s.angle), id);
    o->spawnerIndex = slot;
    setEnemy(o);
    return o;
}

// ---- stage build ----
void initStage() {
    for (int i = 0; i < MAX_TILES; ++i) removeTile(i);
    for (Spawner& s : spawner) s.count = s.wave = 0, s.x = 0;
    for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
    player = nullptr;
    stageClearFrame = gameOverFrame = 0;
    isContinue = false;
    chargeRatioAB = chargeRatioC = 1;
    objCharge = nullptr;
    sendSpawnFrame = frameCount + 360;
}
bool isStageID(int id) { return id >= 1 && id <= 20; }

// ---- other stage sections ----
bool isContinue;
int stopBetFrame;
bool doStageMsgBox() { return true; }
void doPauseButton() {}
void doBetting() {}
void doRunningMsg() {}
void doContinueScreen() {}
float getBossHP(bool) { return 0; }

// ---- progress ----
int myLevel = 1, mySkinID;
int unlockedStageID;
std::string secondWeapon;
int LvUpFrame;
int prevStat[4];
float chargeSpeedAB = 10, chargeSpeedC = 10, chargeSpeedA = 30;
int dotHeight = 180, dotCrouchHeight = -30;
int getMySpeed() { return 0; }
void doLvUp() {}
void updateInv() {}

// ---- co-op ----
void sendSpawnPlayer() {}
bool findValidPlayerPos(Obj*) { return false; }
void mergeRoomStageID(int) {}

