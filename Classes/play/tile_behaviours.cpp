// Stage tiles: every used slot is culled, given its kind's step and placed again.
#include "play/play.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

// Set when a tile leaves the stage; the rest of the pass is skipped.
static bool leftStage;

// Strict box test: wx and wy are half-widths, so a distance of exactly wx counts as outside. With
// no player it is false, which spares callers their own null check.
static bool playerNear(float px, float py, float wx, float wy) {
    return player && std::fabs(player->x - px) < wx && std::fabs(player->y - py) < wy;
}

static bool playerScripted() { return player && player->state == OBJSTATE_SCRIPTED; }

// Time-based bobbing reads frameCount / k as a real number, so the motion is smooth.
static float wave(float period) { return std::sin(float(frameCount) / period); }

static float rotationRadians(const StageTile& t) { return t.sprite->getRotation() / 180 * float(M_PI); }

static void collapsing(int, StageTile& t) {
    if (t.triggerFrame <= 0) return;
    // Equality makes the erase happen once, while the sprite still has its full height; the
    // shrinking below starts a frame later.
    if (frameCount == t.triggerFrame + 30)
        eraseMap(int(t.posX - 40), int(t.posY), 80, int(t.sprite->getContentSize().height * t.sprite->getScaleY()));
    // Sinks one unit a frame until 200 below t.y. Over 200 steps the height falls to about
    // 0.995^200, or 37 percent.
    if (frameCount > t.triggerFrame + 30 && t.posY > float(t.y - 200)) {
        t.posY -= 1;
        t.sprite->setScaleY(t.sprite->getScaleY() * 0.995f);
    }
}

static void sign(int, StageTile& t) {
    t.sprite->setVisible(!playerScripted() && !isBossBarShown());
    // The bob follows the sign's own rotation: at 0 degrees it moves 20 up and down, at 90 degrees
    // 20 sideways. It is measured from t.x and t.y each frame, so no error builds up.
    float a = rotationRadians(t);
    float b = wave(5) * 20;
    t.posX = float(t.x) + std::sin(a) * b;
    t.posY = float(t.y) + std::cos(a) * b;
}

static void exitArrow(int, StageTile& t) {
    t.sprite->setVisible(!playerScripted());
    t.posX = float(t.x) + wave(5) * 20;
    if (playerNear(t.posX, t.posY, 50, 250)) {
        // doStageTiles reads this flag and handles no further slots once the screen change has
        // been asked for.
        leftStage = true;
        setState(SCREEN_WORLDMAP, layerWorldMap);
    }
}

// The crawling crew of rafts and the ship: state set directly, facing by index.
static Obj* releaseCrawler(int k, int x, int y, const std::string& id) {
    Obj* o = doSpawnEnemy("enemymackcrawl0.png", "enemymack", 1569, x, y, 1.8f, 0, id);
    setEnemy(o);
    o->state = 1571;
    o->facing = k % 3 == 0 ? 1.0f : -1.0f;
    if (o->sprite) o->sprite->setScaleX(o->scale * o->facing);
    return o;
}

static void raft(int slot, StageTile& t) {
    // A posY of zero or less means the raft is still waiting. It gets its real height once the
    // view's right edge passes t.x - 230 (negative scale) or its left edge passes t.x + 230
    // (positive scale).
    if (actionFrame == 1) t.posY = -500;
    float sx = t.sprite->getScaleX();
    if ((sx < 0 && cameraX + cameraWidth > float(t.x - 230)) || (sx > 0 && cameraX > float(t.x + 230)))
        t.posY = float(t.y);
    if (t.posY <= 0) return;
    // An untouched posX marks a raft that has not set off. The crew is released here, and the move
    // at the end is what breaks the equality and prevents a second crew.
    if (t.posX == float(t.x)) {
        // A raft already reached in the first 179 action frames is dropped, crew and all. The
        // return matters because the slot has just been removed.
        if (actionFrame <= 179) {
            removeTile(slot);
            return;
        }
        for (int k = 0; k < 2; ++k) {
            Obj* o = releaseCrawler(k, t.x - 60 + 120 * k, t.y + 5, formatText("mac%d_%d", slot, k));
            o->spawnerIndex = MAX_SPAWNERS; // counted as a spawner's for the corpse map; no table slot
            o->vx = sx * 8;
        }
    }
    t.posX += sx * 8 + cameraVelX;
}

static void ship(int, StageTile& t) {
    if (!(actionFrame > 60 && cameraX > 1730)) {
        // While it waits, the ship trails 850 behind the camera. Moving t.x along with posX keeps
        // the two equal, so the first frame past this gate passes the test below and releases the
        // crew once.
        t.x = int(cameraX - 850);
        t.posX = float(t.x);
        return;
    }
    if (t.posX == float(t.x)) {
        for (int k = 0; k <= 10; ++k) {
            Obj* o = releaseCrawler(k, t.x - 500 + 100 * k, t.y - 480, formatText("mac%d", k));
            if (k <= 3) o->y = t.posY - 530;
            o->y += float(rnd(30));
            setMainZ(o->sprite, 8);
            o->vx = 11;
            o->despawnMargin = 29999;
        }
    }
    // The 11 matches the crew's vx; change both together or the crew slides along the deck.
    t.posX += cameraVelX + 11;
}

static void lightCheckpoint(StageTile& t) {
    setTexture(t.sprite, "checkpoint1.png");
    t.sprite->setScale(2.3f);
}

static void healHalf() {
    // Adds half of maxHp, capped at full: with maxHp 80, an hp of 10 becomes 50 and an hp of 50
    // becomes 80.
    if (player) player->hp = std::min(float(double(player->hp) + double(player->maxHp) * 0.5), player->maxHp);
}

static void checkpointTile(int, StageTile& t) {
    if (actionFrame == 1) setMainZ(t.sprite, 15);
    // Both sides truncated, so the checkpoint just taken is recognised as current.
    if (int(t.posX) != checkPointX || actionFrame == 1) {
        // Any tile that is not current goes back to the resting scale, which also ends its wobble
        // below. On action frame 1 the current one passes through here too, so a player starting
        // beside it relights it, without the sound.
        t.sprite->setScale(1.8f);
        if (playerNear(t.posX, t.posY, 100, 100) && stageClearFrame < 1) {
            if (actionFrame > 1) playSound("checkpoint.mp3");
            checkPointX = int(t.posX);
            checkPointY = int(t.posY);
            sendMessage(formatText("checkPoint %d %d", checkPointX, checkPointY));
            healHalf();
            lightCheckpoint(t);
        }
    }
    float scale = t.sprite->getScaleX();
    if (scale > 1.8f) {
        // The scale above 1.8 doubles as the wobble's remaining strength. Lit at 2.3, e is 0.5 and
        // the swing 20 degrees; losing 1 percent every tenth frame, it takes 25 shrinks, about 250
        // frames, to settle.
        float e = scale - 1.8f;
        if (frameCount % 10 == 0) t.sprite->setScale(scale * 0.99f);
        t.sprite->setRotation(wave(10) * e * 40);
    }
}

static void water(int, StageTile& t) {
    eng::Node* layer = t.sprite->getParent();
    struct Drift { eng::Node* layer; float after, before; };
    // Each row holds a layer, its rightward speed once cameraX passes 1550 and its leftward speed
    // before that. Water on a layer not listed does not drift.
    const Drift drifts[] = {{layerSky, 0.15f, 0.45f}, {layerBG, 0.3f, 0.9f}, {layerFront, 0.6f, 1.8f},
                            {layerMain, fakeScrollVelX, 3}};
    for (const Drift& d : drifts) {
        if (!layer || layer != d.layer) continue;
        if (cameraX > 1550) t.posX += d.after;
        else t.posX -= d.before;
    }
    // Jumps by 1600 rather than back to t.x, so the overshoot is kept: with t.x at 2000, 399
    // becomes 1999.
    if (t.posX < float(t.x - 1600)) t.posX += 1600;
}

static void cart(int, StageTile& t) {
    // The quarter turn makes an unrotated cart run along positive x; at 90 degrees of rotation it
    // runs straight down, still 4 a frame.
    float a = halfPI + rotationRadians(t);
    t.posX += std::sin(a) * 4;
    t.posY += std::cos(a) * 4;
    if (t.posX > 6300) {
        t.posX = float(t.x);
        t.posY = float(t.y);
    }
}

// name == prefix + frame + ".png", built in a buffer that keeps its room.
static bool isFrameName(const std::string& name, const std::string& prefix, int frame) {
    static std::string want;
    want.assign(prefix);
    appendIntFormat(want, "%d.png", frame);
    return name == want;
}

static void animated(int slot, StageTile& t) {
    // param is the number of frames; without any there is nothing to cycle through.
    if (t.param <= 0) return;
    int delay = std::max(t.delay, 1); // a zero delay would divide by zero
    // The slot shifts the phase so neighbours do not animate in step. With delay 5 at frameCount
    // 20, slot 0 is on step 20 / 5 = 4 and slot 1 on 29 / 5 = 5, before wrapping to param.
    int frame = ringIndex((slot * 9 + frameCount) / delay, t.param);
    // Most steps show the frame already there; only a change builds the name.
    if (t.sprite && isFrameName(t.sprite->getTextureName(), t.aiName, frame)) return;
    setTexture(t.sprite, formatText("%s%d.png", t.aiName.c_str(), frame));
}

static void fog(int, StageTile& t) {
    t.posX -= 6;
    // Both axes wrap around the camera, not around t.x. With the camera at 0 and a view 1100 wide,
    // a tile at -2006 goes to 1494; next frame 1488 is sent to -2012 and straight back to 1488, so
    // it still drifts in from the right.
    if (t.posX > cameraX + cameraWidth) t.posX -= 3500;
    if (t.posX < cameraX - 2000) t.posX += 3500;
    if (t.posY > cameraY + cameraHeight) t.posY -= 2000;
    if (t.posY < cameraY - 1000) t.posY += 2000;
}

static void fogScroller(int, StageTile& t) {
    t.posX -= 3;
    if (t.posX < float(t.x - 1000)) t.posX = float(t.x);
}

static void tint(int, StageTile& t) {
    // Once behind the camera, the tile is pinned 100 to its left and fades in by 2 a frame up to
    // 204, so from 0 it needs 102 frames.
    if (t.posX >= cameraX) return;
    t.posX = cameraX - 100;
    if (t.sprite->getOpacity() < 204) t.sprite->setOpacity(uint8_t(t.sprite->getOpacity() + 2));
}

static void bridge(int, StageTile& t) {
    float bx = t.posX + t.sprite->getScaleX() * 50;
    // The anchor runs from 1.1 with the player at bx to 0.5 at a distance of 300, the same value
    // as the resting case, so the sag has no jump at the edge. A higher anchor draws the sprite
    // lower.
    if (player && std::fabs(player->x - bx) < 300)
        t.sprite->setAnchorPoint(eng::Vec2(0, 1.1f - std::fabs(player->x - bx) * 0.002f));
    else
        t.sprite->setAnchorPoint(eng::Vec2(0, 0.5f));
}

static int lightning(int o) {
    // The opacity is also the state. A strike starts at 105 and climbs by 50 through 155 and 205
    // to 255, stored as 250. Values not ending in 5 fade by 30: 220, 190, 160, 130, 100, where it
    // may flash back to 250, then 70, 40 and 0.
    if (o == 0) {
        if (rnd(100) <= 1) o = 105;
    } else if (o % 10 == 5) {
        o = (o + 50) % 256;
    } else {
        o = ringIndex(o - 30, 256);
    }
    if (o == 255 || (o == 100 && rnd(100) < 60)) o = 250;
    if (o <= 29) o = 0;
    return o;
}

static void rain(int, StageTile& t) {
    t.posY = cameraY - 100;
    // Pinning the tile left of the camera keeps this true while the camera does not move back past
    // it, so a drop is spawned each such frame.
    if (t.posX < cameraX) {
        t.posX = cameraX - 100;
        int dx = int(cameraX + 200 + float(rnd(int(cameraWidth))));
        spawnObj("fxrain.png", dx, int(cameraY + cameraHeight), KIND_FXRAIN, rndf(0.1f) + 3.441592653589793f, getNextID());
    }
    t.sprite->setScale(cameraWidth * 0.02f);
    t.sprite->setOpacity(uint8_t(lightning(t.sprite->getOpacity())));
}

static void lavaBall(int slot, StageTile& t) {
    // Speed depends on the slot, from 0.5 to 1.45 a frame; slot 7 rises 0.85.
    t.posY += float(slot % 20) * 0.05f + 0.5f;
    t.posX = float(t.x) + std::sin(float(slot * 50 + frameCount) * 0.014f) * 40;
    if (t.posY <= float(t.y + 200)) return;
    // Above t.y + 200 the ball fades by 5 a frame; from 255 that takes 49 frames, then it restarts
    // at t.y fully opaque.
    int o = t.sprite->getOpacity() - 5;
    if (o <= 10) {
        t.posY = float(t.y);
        o = 255;
    }
    t.sprite->setOpacity(uint8_t(o));
}

static void lava(int, StageTile& t) {
    t.posX -= 1;
    if (t.posX < float(t.x - 500)) t.posX += 500;
}

static void lavaFall(int, StageTile& t) {
    t.posX += 1.5f;
    if (t.posX > float(t.x)) t.posX -= 500;
}

static void lockedPier(int slot, StageTile& t) {
    t.posX += fakeScrollVelX;
    if (t.posX < cameraX - 500) removeTile(slot);
}

// Both lift parts are placed from their resting height. The back moves 80 percent as far: a liftY
// of 100 lowers the front by 100, the back by 80.
static void liftFront(int, StageTile& t) { t.posY = float(t.y - liftY); }
static void liftBack(int, StageTile& t) { t.posY = float(t.y) - float(liftY) * 0.8f; }

static void weaponPickup(int slot, StageTile& t) {
    if (actionFrame == 1) {
        if (Item* item = itemMap.objectForKey(secondWeapon)) setTexture(t.sprite, item->itemIcon);
        t.sprite->setScale(2);
        if (currentStageID != 2) {
            removeTile(slot);
            return;
        }
    }
    // The cosine is added up frame by frame, which gives a bob of roughly 10 units either way.
    t.posY += std::cos(float(frameCount) / 10);
    if (player && std::fabs(player->x - t.posX) < 100 && std::fabs(player->y + 80 - t.posY) < 100) {
        objectMap.forEach([](const std::string&, Obj* o) {
            if (o->cloneIndex > 0) setObjState(o, KIND_SHADOWCLONE);
        });
        setObjState(player, TILEKIND_WEAPONPICKUP);
        removeTile(slot);
        return;
    }
    int cleared2 = unlockIndex(myCharID, 1, 2);
    // The index can be negative, so it is checked before isUnlocked is read.
    if ((cleared2 >= 0 && isUnlocked[cleared2]) || hasHardMode) removeTile(slot);
}

typedef void (*TileStep)(int slot, StageTile& t);
struct TileBehaviour {
    int kind;
    TileStep step;
};
static const TileBehaviour tileBehaviours[] = {
    {TILEKIND_COLLAPSE, collapsing},   {TILEKIND_SIGN, sign},
    {TILEKIND_EXIT, exitArrow},          {TILEKIND_RAFT, raft},
    {TILEKIND_LIFTFRONT, liftFront},     {TILEKIND_LIFTBACK, liftBack},
    {TILEKIND_LOCKEDPIER, lockedPier},   {TILEKIND_SHIP, ship},
    {TILEKIND_CHECKPOINT, checkpointTile}, {TILEKIND_WATER, water},
    {TILEKIND_CART, cart},               {TILEKIND_ANIMATED, animated},
    {TILEKIND_BREAKABLE, animated},      {TILEKIND_BREAKABLE_LIGHT, animated},
    {TILEKIND_BREAKABLE_ANIM, animated},     {TILEKIND_FOG, fog},
    {TILEKIND_FOGSCROLLER, fogScroller}, {TILEKIND_TINT, tint},
    {TILEKIND_BRIDGE, bridge},           {TILEKIND_RAIN, rain},
    {TILEKIND_LAVABALL, lavaBall},       {TILEKIND_LAVA, lava},
    {TILEKIND_LAVAFALL, lavaFall},       {TILEKIND_WEAPONPICKUP, weaponPickup},
};

// The table by kind, for the kinds below the bound (every tile kind is): one read a
// tile instead of a walk down the table.
enum { TILE_KIND_BOUND = 4096 };
static TileStep stepOfKind(int kind) {
    static const auto byKind = [] {
        std::vector<TileStep> v(TILE_KIND_BOUND, nullptr);
        // Walking backwards lets an earlier row overwrite a later one of the same kind, which
        // agrees with the forward search used for kinds outside the bound.
        for (auto it = std::rbegin(tileBehaviours); it != std::rend(tileBehaviours); ++it)
            if (it->kind >= 0 && it->kind < TILE_KIND_BOUND) v[size_t(it->kind)] = it->step; // first entry wins
        return v;
    }();
    if (kind >= 0 && kind < TILE_KIND_BOUND) return byKind[size_t(kind)];
    for (const TileBehaviour& b : tileBehaviours)
        if (b.kind == kind) return b.step;
    return nullptr;
}

static void cull(StageTile& t) {
    // Tiles off layerMain, or wider than 1100, stay visible at any distance. This runs before the
    // step, so sign and exitArrow can still override it.
    bool onMain = t.sprite->getParent() == layerMain;
    bool near = cameraX + cameraWidth >= t.posX - 3000 && cameraX < t.posX + 3000;
    t.sprite->setVisible(!onMain || t.width > 1100 || near);
}

void doStageTiles() {
    leftStage = false;
    for (int slot = 0; slot < MAX_TILES && !leftStage; ++slot) {
        StageTile& t = tile[slot];
        if (t.kind <= 0 || !t.sprite) continue;
        cull(t);
        if (TileStep step = stepOfKind(t.kind)) step(slot, t);
        // The step may have removed its own tile, so kind and sprite are tested again before
        // placing it.
        if (t.kind > 0 && t.sprite) t.sprite->setPosition(t.posX, t.posY);
    }
}

void checkPoint(int x, int y) {
    // The peer's checkpoint holds even where no tile of ours stands there.
    checkPointX = x;
    checkPointY = y;
    for (StageTile& t : tile) {
        // Only a tile at exactly these coordinates brings the sound, the heal and the enlarged
        // scale that starts the wobble in checkpointTile.
        if (t.kind != TILEKIND_CHECKPOINT || !t.sprite || t.posX != float(x) || t.posY != float(y)) continue;
        setTexture(t.sprite, "checkpoint1.png");
        if (actionFrame > 1) playSound("checkpoint.mp3");
        checkPointX = int(t.posX);
        checkPointY = int(t.posY);
        healHalf();
        t.sprite->setScale(2.3f);
    }
}
