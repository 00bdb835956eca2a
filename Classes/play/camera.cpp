// The stage camera: zoom regions, easing, boss arenas and targets, border clamps,
// shake and parallax, and the stages that scroll by themselves.
#include "play/play.h"
#include "behaviours/body_placement.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/weapon_pose.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/init_stage.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

float cameraX, cameraY, targetCameraX, targetCameraY;
float cameraWidth = 1100, cameraHeight = 740, cameraMidX = 550, cameraMidY = 370;
float cameraVelX, cameraVelY, cameraOffsetY, screenShakeY;
int borderLeft, borderRight = MAP_WIDTH, borderBottom, borderTop = MAP_HEIGHT;
int blockBorderFrame; // lockScreenFrame belongs to enemy set-up
int camX, camY;
bool isAutoScroll;
int liftX = 29420, liftY, liftStartFrame;
float liftVelY;
float fakeScrollX, fakeScrollY, fakeScrollVelX, fakeScrollVelY;
float speedRatioSky = 0.1f, speedRatioBG = 0.3f, speedRatioFront = 1;

static float zoomScale() {
    float s = layerMain ? layerMain->getScaleX() : 1;
    return s > 0 ? s : 1;
}

static bool regionMatches(const ZoomRegion& r) {
    // A factor that is not a positive number would divide the view by zero.
    if (!(r.factor > 0) || !std::isfinite(r.factor)) return false;
    if (isAutoScroll) return float(r.x) < cameraX + cameraWidth - 500 && float(r.x + r.width) > cameraX + 500;
    return player && player->x > float(r.x) && player->x < float(r.x + r.width) && player->y > float(r.y) &&
           player->y < float(r.y + r.height);
}

void doCameraZoom() {
    float z = 1;
    for (const ZoomRegion& r : zoom)
        if (regionMatches(r)) z = r.factor;
    float s = zoomScale();
    if (std::fabs(s - z) >= 0.02f) {
        float cx = cameraX + cameraMidX, cy = cameraY + cameraMidY;
        float ns = currentStageID == 14 ? z : (z >= s + 0.02f ? s + 0.02f : s - 0.02f);
        eng::Node* layers[] = {layerMain, layerBG, layerSky, layerFront};
        for (eng::Node* l : layers)
            if (l) l->setScale(ns);
        cameraMidX = 550 / ns;
        cameraMidY = 370 / ns;
        cameraX = cx - cameraMidX;
        cameraY = cy - cameraMidY;
    }
    s = zoomScale();
    cameraWidth = 1100 / s;
    cameraHeight = 740 / s;
    cameraMidX = 550 / s;
    cameraMidY = 370 / s;
}

void doCameraEasing() {
    float oldX = cameraX, oldY = cameraY;
    double factor = 0.1;
    if (currentBossBorder < 0) {
        cameraX = clampOrdered(cameraX, float(borderLeft), float(borderRight) - cameraWidth);
        factor = 0.3;
    }
    cameraX = float(double(cameraX) + (double(targetCameraX) - double(cameraX)) * factor);
    cameraY = float(double(cameraY) + (double(targetCameraY) - double(cameraY)) * factor);
    cameraVelX = cameraX - oldX;
    cameraVelY = cameraY - oldY;
}

static void updateArena() {
    int before = currentBossBorder;
    if (!isBossBarShown() && lockScreenFrame < frameCount && blockBorderFrame < frameCount) currentBossBorder = -1;
    if (!player) return;
    // A fight's arena keeps the view while its bar shows: a grab or a throw that carries
    // the hero past its wall into the next room must not leave the fight behind.
    bool fightHeld = isBossBarShown() && before >= 0 && before < MAX_BOSS_BORDERS;
    for (int i = 0; i < MAX_BOSS_BORDERS; ++i) {
        const BossArena& a = bossBorder[i];
        bool inside = player->x > float(a.x + a.margin) && player->x < float(a.x + a.width - a.margin) &&
                      player->y > float(a.y) && player->y < float(a.y + a.height);
        if (!inside || (currentStageID == 5 && !isBossBarShown()) || (fightHeld && i != before)) continue;
        currentBossBorder = i;
        if (i != before) blockBorderFrame = frameCount + 60;
    }
}

// Steps a boss or miniboss has stood in its brain out of the hero's reach while the bar
// shows, by id: one knocked or carried out of its own arena's box (past a side, or down
// below the box), lodged in rock, or come to rest on rock that reaches the box's top (a
// ledge over the view), that stays there this long is taken back in, onto the floor.
// Moves in the air inside the box, or up above it, never count. Its own arena is the one
// it has fought in since the bar came up (a fighter given outside a ring is taken in as
// the ring shuts), else the one its spawner lies in.
static std::unordered_map<std::string, int> outsideSince;
static std::unordered_map<std::string, int> foughtIn;
enum { ARENA_OUTSIDE_STEPS = 120, BODY_HEIGHT = 100 };

// The arena whose sides the grid reported as walls at the last step, or -1.
static int shutArena = -1;

static bool barFighter(const Obj* o) {
    if ((!o->isBoss && !o->isMiniboss) || o->hp <= 0 || !o->sprite || (isMultiPlayer && !isObjController(o))) return false;
    return o->spawnerIndex >= 1 && o->spawnerIndex < MAX_SPAWNERS;
}

static bool spawnedIn(const Obj* o, const BossArena& a) {
    const Spawner& sp = spawner[o->spawnerIndex];
    return sp.x >= a.x && sp.x <= a.x + a.width && sp.y >= a.y && sp.y <= a.y + a.height;
}

static bool ownFighter(const Obj* o, const BossArena& a) {
    if (!barFighter(o)) return false;
    const Spawner& sp = spawner[o->spawnerIndex];
    return sp.x >= a.x && sp.x <= a.x + a.width;
}

// Inside the box's open floor span, at or above its bottom; a body that walks the ground
// (a burrower swims through it) also free of rock and not standing where its body would
// reach past the box's top.
static bool inBox(const Obj* o, const BossArena& a) {
    if (o->x < float(a.x + 50) || o->x > float(a.x + a.width - 50) || o->y < float(a.y)) return false;
    if (!o->resetPose) return true;
    int x = int(o->x), y = int(o->y);
    if (!bodyFreeAt(x, y)) return false;
    return !(y + BODY_HEIGHT > a.y + a.height && getPlatformFeet(x, y));
}

static const BossArena* homeOf(const std::string& id, const Obj* o) {
    auto it = foughtIn.find(id);
    if (it != foughtIn.end()) return &bossBorder[it->second];
    const BossArena* home = nullptr;
    if (o->spawnerIndex >= 1 && o->spawnerIndex < MAX_SPAWNERS)
        for (const BossArena& a : bossBorder)
            if (a.width > 180 && spawnedIn(o, a)) home = &a;
    return home;
}

// The first floor under x where a body stands wholly inside the box, free of rock, or 0:
// rock that reaches up to the box's top is passed through to the floor under it.
static int floorInBox(float x, const BossArena& a) {
    for (int from = a.y + a.height - BODY_HEIGHT;;) {
        int g = getGroundHeight(x, float(from));
        if (g <= a.y) return 0;
        if (bodyFreeAt(int(x), g)) return g;
        from = g - CELL_SIZE;
    }
}

// Onto the box's floor under x (kept a body's width inside its sides); false when there
// is none.
static bool setOnFloor(Obj* o, float x, const BossArena& a) {
    float left = float(a.x + 50), right = float(a.x + a.width - 50);
    x = std::max(left + 40, std::min(x, right - 40));
    int g = floorInBox(x, a);
    if (g <= 0) return false;
    eng::log("arena fighter %s out of reach at %d,%d brought back to %d,%d", o->id.c_str(), int(o->x), int(o->y),
             int(x), g);
    placeBody(o, x, float(g));
    o->vx = o->vy = 0;
    return true;
}

static void bringStraysBack() {
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (!barFighter(o)) {
            outsideSince.erase(id);
            return;
        }
        if (shutArena >= 0 && bossBorder[shutArena].width > 180 && inBox(o, bossBorder[shutArena]))
            foughtIn[id] = shutArena;
        const BossArena* home = homeOf(id, o);
        // Counted in its brain only: entries such as the eagle's lift rise from below the box.
        if (!home || inBox(o, *home) || o->state != o->idleState) {
            outsideSince.erase(id);
            return;
        }
        auto it = outsideSince.emplace(id, frameCount).first;
        if (frameCount - it->second < ARENA_OUTSIDE_STEPS) return;
        if (!setOnFloor(o, o->x, *home)) return;
        setObjStateSend(o, o->idleState);
        outsideSince.erase(id);
    });
}

bool returnToArena(Obj* o) {
    const BossArena* home = homeOf(o->id, o);
    if (!home && currentBossBorder >= 0 && currentBossBorder < MAX_BOSS_BORDERS) home = &bossBorder[currentBossBorder];
    if (!home || home->width <= 180) {
        // A stage without arenas: where its spawner stood.
        if (o->spawnerIndex < 1 || o->spawnerIndex >= MAX_SPAWNERS) return false;
        const Spawner& sp = spawner[o->spawnerIndex];
        BossArena spot{sp.x - 200, sp.y - 400, 400, 800, 0, 0};
        return setOnFloor(o, float(sp.x), spot);
    }
    float tries[] = {o->x, float(home->x + home->width / 2), float(home->x), float(home->x + home->width)};
    if (o->spawnerIndex >= 1 && o->spawnerIndex < MAX_SPAWNERS) tries[2] = float(spawner[o->spawnerIndex].x);
    for (float x : tries)
        if (setOnFloor(o, x, *home)) return true;
    return false;
}

// An arena shuts (its sides turn to wall) once its bar shows with the hero inside. A boss
// or miniboss of it that had wandered past its sides would be left in solid wall, fall
// through the floor and never be reached: it is taken in over the side, to where it
// stands on ground again.
static void takeFightersIn() {
    bool shut = currentBossBorder >= 0 && currentBossBorder < MAX_BOSS_BORDERS && isBossBarShown();
    int was = shutArena;
    shutArena = shut ? currentBossBorder : -1;
    if (isBossBarShown()) {
        bringStraysBack();
    } else {
        outsideSince.clear();
        foughtIn.clear();
    }
    if (!shut || was == currentBossBorder) return;
    const BossArena& a = bossBorder[currentBossBorder];
    float left = float(a.x + 50), right = float(a.x + a.width - 50);
    if (left + 80 >= right) return;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!ownFighter(o, a) || !isOutsideArena(int(o->x))) return;
        placeBody(o, o->x < left ? left + 40 : right - 40, o->y);
        eng::log("arena fighter %s taken in at %d,%d", o->id.c_str(), int(o->x), int(o->y));
    });
}

void resetArenaWatch() {
    outsideSince.clear();
    foughtIn.clear();
    shutArena = -1;
}

static void runLift() {
    if (targetCameraX >= float(liftX - 500) && targetCameraX < float(liftX) && liftY == 0 && liftStartFrame == 0)
        liftStartFrame = frameCount;
    isAutoScroll = liftStartFrame > 0;
    if (liftStartFrame <= 0) return;
    int d = frameCount - liftStartFrame;
    if (targetCameraX < float(liftX)) {
        targetCameraX = float(liftX + 10 * d - 500);
        liftVelY = 0.5f;
    } else if (liftY <= 3899 || liftVelY > 4) {
        if (liftY <= 3899) liftVelY += 0.5f;
        liftVelY *= 0.98f;
        liftY = int(float(liftY) + liftVelY);
        if (liftVelY > 4) cameraOffsetY = std::sin(float(frameCount) * 1.8f) * 3;
        targetCameraX = float(liftX);
    } else {
        // The arena holding the view may keep the target short of liftX + 200: the ride
        // has arrived where the clamp holds it, or the view would stay fixed on the lift.
        float goal = float(liftX + 200);
        if (currentBossBorder >= 0 && currentBossBorder < MAX_BOSS_BORDERS) {
            const BossArena& a = bossBorder[currentBossBorder];
            goal = std::min(goal, std::max(float(a.x), float(a.x + a.width) - cameraWidth));
        }
        targetCameraX += 5;
        if (targetCameraX >= goal) {
            eng::log("finished");
            liftStartFrame = 0;
        }
    }
}

static void spawnBubble() {
    if (!player || frameCount % 100 > 19 || frameCount % 3 == 2) return;
    int bx = int(player->x + player->facing * float(rnd(10) + 20));
    int by = int(player->y + 90 + float(rnd(10)));
    Obj* b = spawnObj("fxbubble.png", bx, by, KIND_FXBUBBLE, 0, getNextID());
    b->scale = rndf(0.3f) + 0.05f;
    b->sprite->setScale(b->scale);
    b->facing = player->facing;
}

void doCameraTargets() {
    updateArena();
    takeFightersIn();
    if (player && isBossBarShown()) {
        float x = clampOrdered(player->x, targetCameraX + 50, targetCameraX + cameraWidth - 50);
        // A zoomed-out view can be wider than the arena; its sides are wall all the way down.
        x = intoArena(x);
        // A hero crouching under a low slab fits there as it is, and stays under it.
        if (x != player->x && !fitsAt(player, int(x), int(player->y))) placeBody(player, x, player->y);
        else player->x = x;
    }
    if (player) {
        int s = player->state;
        bool grounded = s == OBJSTATE_DEAD || s == OBJSTATE_STAND || s == OBJSTATE_CROUCH || s == OBJSTATE_CLIMB;
        if ((grounded || isWaterStage) && camY != 0) targetCameraY = float(camY) - cameraHeight * 0.33f;
        if (player->hp > 0 && player->y - targetCameraY < 200) targetCameraY = player->y - 200;
    }
    if (!isAutoScroll && camX != 0) targetCameraX = float(camX) - cameraWidth * 0.5f;
    if (currentBossBorder >= 0 && currentBossBorder < MAX_BOSS_BORDERS) {
        const BossArena& a = bossBorder[currentBossBorder];
        targetCameraX = clampOrdered(targetCameraX, float(a.x), float(a.x + a.width) - cameraWidth);
        targetCameraY = clampOrdered(targetCameraY, float(a.y), float(a.y + a.height) - cameraHeight);
        if (a.margin < 1 && std::fabs(cameraX - targetCameraX) > cameraMidX) {
            cameraX = targetCameraX;
            cameraY = targetCameraY;
        }
    }
    if (currentStageID == 14) runLift();
    if (currentStageID == 8) spawnBubble();
    targetCameraX = clampOrdered(targetCameraX, float(borderLeft), float(borderRight) - cameraWidth);
    targetCameraY = clampOrdered(targetCameraY, float(borderBottom), float(borderTop) - cameraHeight);
}

static void runFlight(float s) {
    isAutoScroll = true;
    if (actionFrame == 1) {
        fakeScrollVelX = 50;
        fakeScrollVelY = 0;
        fakeScrollY = 3000;
        fakeScrollX = 0;
        cameraX = targetCameraX = 180;
    }
    if (fakeScrollY > 0) {
        targetCameraY = 300;
        if (frameCount % 15 == 0 && frameCount % 100 <= 49) {
            int fy = int(cameraY + 100 + float(rnd(int(cameraHeight - 200))));
            spawnObj("bg11owlfeather0.png", int(cameraX + cameraWidth + 100), fy, 1912, rndf(0.7f), getNextID());
        }
        // frameCount / 10 is read as a real number: the sway is smooth, not stepped.
        cameraOffsetY = std::sin(float(frameCount) / 10) * 20;
        if (cameraX > 2100) {
            targetCameraX += 0.3f;
            fakeScrollVelY = -12;
            if (fakeScrollY > 0) fakeScrollY -= 12;
            if (fakeScrollVelX > 20) fakeScrollVelX -= 0.2f;
        } else {
            targetCameraX += 0.4f;
        }
    } else {
        targetCameraX += 10;
        if (targetCameraX < float(borderRight) - cameraWidth) fakeScrollX += 10;
        fakeScrollVelX = fakeScrollVelY = 0;
    }
    fakeScrollX += fakeScrollVelX;
    if (fakeScrollX > 6000) fakeScrollX -= 6000;
    if (layerBG) layerBG->setPosition(-speedRatioBG * fakeScrollX * s, -speedRatioBG * fakeScrollY * s);
}

void doCameraDraw() {
    if (std::fabs(screenShakeY) > 0.1f) screenShakeY *= -0.95f;
    else screenShakeY = 0;
    float s = zoomScale();
    if (layerMain) layerMain->setPosition(-cameraX * s, -(cameraY + cameraOffsetY + screenShakeY) * s);
    struct Parallax { eng::Node* layer; float ratio; };
    const Parallax layers[] = {{layerFront, speedRatioFront}, {layerBG, speedRatioBG}, {layerSky, speedRatioSky}};
    for (const Parallax& p : layers)
        if (p.layer) p.layer->setPosition(float(int(-p.ratio * cameraX * s)), -p.ratio * (cameraY + cameraOffsetY) * s);
    if (currentStageID == 11) runFlight(s);
}

void doCameraSync() {
    if (isCOOP && isHost && frameCount % 60 == 0 && actionFrame > 180 && isAutoScroll)
        sendMessage(formatText("setCameraPos %d %d", int(targetCameraX), int(targetCameraY)));
    if (currentStageID == 10 && (cameraX > 1500 || isAutoScroll || isCOOP)) {
        isAutoScroll = true;
        targetCameraX += cameraX < 1500 ? 2.0f : 1.8f;
    }
    if (currentStageID == 5 && (cameraX > 1570 || isAutoScroll || isCOOP)) {
        isAutoScroll = true;
        if (cameraX > 1570) cameraOffsetY = std::sin(float(frameCount) * 0.05f) * 15;
        targetCameraX += cameraX > 2200 ? 1.5f : cameraX < 1570 ? 2.0f : 0.7f;
        if (cameraX > 1570 && fakeScrollVelX > -20) fakeScrollVelX -= 0.5f;
        if (cameraX > 1570 && cameraX < 1670) {
            eng::log("erasing bridge");
            eraseMap(0, 20, 1900, 300);
        }
    }
}

void setCameraPos(int x, int y) {
    if (x < -MAP_WIDTH || x > MAP_WIDTH || y < -MAP_HEIGHT || y > MAP_HEIGHT) {
        eng::log("setCameraPos dropped %d %d", x, y);
        return;
    }
    cameraX = targetCameraX = float(x);
    cameraY = targetCameraY = float(y);
}
