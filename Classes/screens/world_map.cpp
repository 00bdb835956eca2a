// World map: the hero walks the painted map by drag, areas name their stage and offer a
// start, the boat and the owl carry the hero across, and the first visit after a clear
// celebrates it. Map points are unconverted on layerWorldMapMain (y upward).
#include "screens/screens.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

// Runs the map one step at a time around currentStageID, which is both the area under the hero and
// the state of a boat or owl trip. lookUpArea sets it from the grid cell, celebrate and flyOwl may
// then replace it, and stepBoat and walkHero act on the result, so their order in doWorldMap
// matters. The hero's position lives in per-slot arrays, reached through heroX and heroY, and the
// camera is derived from it last.
float mapDotX = 300, mapDotY = 370;
// Resting height of the gate being opened, taken on the first step so that the shaking can be
// undone exactly.
int gateY;
float worldMapX, worldMapY;
Obj* objMapBoat;
eng::Sprite* btnBackWorldmap;
eng::Sprite* btnStartWorldMap;
eng::Sprite* imgWorldMapDescription;
eng::Sprite* imgWorldMapThumb;
eng::Sprite* imgMapBoom;
eng::LabelBMFont* txtMapTitle;
eng::LabelBMFont* txtMapDescription;
eng::Sprite* btnBVB;
eng::Sprite* btnEnd;
eng::Sprite* imgMapShadow;
eng::Sprite* imgMapPlayer;
eng::Sprite* imgMapDot;

namespace {
const float kMapScale = 1.5f;
const float kDescriptionScale = 0.38f;
const float kWalkStep = 4;
// Ids as in the stage texts. A grid cell holds CELL_MAPSTAGE plus the id, so the eastward boat is
// CELL_MAPSTAGE + 101.
enum { AREA_BOAT_EAST = 101, AREA_BOAT_WEST = 102, AREA_OWL_UP = 103, AREA_OWL_DOWN = 104, AREA_ENDING = 106 };

// Returns a reference into the array, so assigning to heroX() moves the hero for good. The slot is
// looked up on each call.
float& heroX() { return mapPlayerX[heroMapSlot()]; }
float& heroY() { return mapPlayerY[heroMapSlot()]; }
void placeHero(float x, float y) { heroX() = x; heroY() = y; }
bool isRiding() { return currentStageID == AREA_BOAT_EAST || currentStageID == AREA_BOAT_WEST; }

// A null text leaves the label showing what it had.
void setLabel(eng::LabelBMFont* label, const eng::String* text) {
    if (label && text) label->setString(text->value);
}

void enterWorldMap() {
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    playMusic("bgmworldmap1.mp3");
    currentBossBorder = -1;
    currentStageID = 1;
    if (txtMapDescription) txtMapDescription->setString("");
    if (txtMapTitle) txtMapTitle->setString("");
    // animateGate leaves the burst faded out and rescaled, so it is made opaque and small again
    // for the next unlock.
    if (imgMapBoom) {
        imgMapBoom->setOpacity(255);
        imgMapBoom->setScale(0.6f);
        setZ(imgMapBoom, 15);
    }
    // The grid has to be ready before lookUpArea reads it later in this same step.
    setupWorldMapGrid();
}

void bobMarks() {
    // The anchor swings between 0.4 and 0.6, which bobs the marks without touching their
    // positions. One swing takes about 38 frames (2 pi times 6).
    float ay = 0.5f + 0.1f * std::sin(float(frameCount) / 6.0f);
    for (int s = 1; s < kStageTextCount; ++s)
        if (imgTick[s] && !isStageCleared(s)) imgTick[s]->setAnchorPoint(eng::Vec2(0.5f, ay));
}

// The area under the hero names the stage in the panel and may offer the start.
void lookUpArea() {
    int e = getMap(int(heroX()), int(heroY()));
    // Outside an area the texts are cleared but currentStageID is kept. That lets a boat trip
    // carry on while the hero is over cells that name no area.
    if (e <= CELL_MAPSTAGE) {
        if (txtMapTitle) txtMapTitle->setString("");
        if (txtMapDescription) txtMapDescription->setString("");
        return;
    }
    currentStageID = e - CELL_MAPSTAGE;
    // Once stage 3 is cleared, the pier's cell 4 is read as stage 5, which has its own text. The
    // button tests below use the raw cell value e and so do not see this change.
    if (currentStageID == 4 && isStageCleared(3)) currentStageID = 5;
    if (e <= CELL_MAPSPECIAL || e == CELL_MAPSTAGE + AREA_ENDING) setShown(btnStartWorldMap, true);
    // Has to come after the line above, which has just shown the button for this cell.
    if (e == CELL_MAPSTAGE + 1 && !isStageCleared(2)) setShown(btnStartWorldMap, false);
    if (imgWorldMapDescription) {
        imgWorldMapDescription->setVisible(true);
        imgWorldMapDescription->setOpacity(200);
    }
    setLabel(txtMapTitle, stageText(mapName, currentStageID));
    setLabel(txtMapDescription, stageText(mapDescription, currentStageID));
}

void showThumbnail() {
    // Ids up to 20 have a picture of their own, and 107 to 109 borrow those of 20, 18 and 19.
    // Others, such as 101, give 0, which hides the thumbnail.
    int g = currentStageID <= 20 ? currentStageID : 0;
    if (currentStageID == 107) g = 20;
    if (currentStageID == 108) g = 18;
    if (currentStageID == 109) g = 19;
    bool shown = imgWorldMapDescription && imgWorldMapDescription->isVisible() && g > 0;
    setShown(imgWorldMapThumb, shown);
    if (!shown || !imgWorldMapThumb) return;
    char name[40];
    snprintf(name, sizeof name, "worldmapthumb%d.png", g);
    setTexture(imgWorldMapThumb, name);
}

// Driven by actionFrame: the gate shakes up to 120, then disappears while the burst grows and
// turns. From 131 the burst loses 20 opacity a step, so from 255 it reaches 15 at step 142, and
// unlockedStageID is cleared to end the show.
void animateGate(eng::Sprite* gate) {
    if (actionFrame == 1) gateY = int(gate->getPositionY());
    // Each offset is taken from gateY and not from the last position, so the shaking cannot drift.
    if (actionFrame <= 120) gate->setPositionY(float(gateY) + 3.0f * std::sin(2.0f * float(actionFrame)));
    if (actionFrame == 60) playSound("unlockstage.mp3");
    if (actionFrame == 120 && imgMapBoom) imgMapBoom->setPosition(gate->getPositionX() + 30, gate->getPositionY() + 30);
    if (actionFrame <= 120) return;
    gate->setPositionY(float(gateY));
    gate->setVisible(false);
    // Without a burst nothing would ever fade, so the show is ended here.
    if (!imgMapBoom) {
        unlockedStageID = 0;
        return;
    }
    imgMapBoom->setScale(imgMapBoom->getScaleX() + 0.05f);
    imgMapBoom->setRotation(40.0f * float(actionFrame));
    if (actionFrame >= 131) {
        int op = imgMapBoom->getOpacity() - 20;
        imgMapBoom->setOpacity(uint8_t(op < 0 ? 0 : op));
    }
    if (imgMapBoom->getOpacity() <= 19) {
        // Parked below the map, where buildWorldMap first put it.
        imgMapBoom->setPositionY(-500);
        imgMapBoom->setScale(1);
        unlockedStageID = 0;
    }
}

void celebrate() {
    int u = unlockedStageID;
    if (u <= 0) return;
    bool gated = u == 2 || u == 12 || u == 13 || u == 15;
    if (gated && u < kStageTextCount && imgGate[u]) animateGate(imgGate[u]);
    if (u == 5) {
        // lookUpArea has already set the id from the hero's cell in this step, so the boat's id is
        // written again on steps 1 and 2. stepBoat starts sailing on step 2, when the unlock is
        // cleared.
        currentStageID = AREA_BOAT_EAST;
        if (actionFrame == 2) unlockedStageID = 0;
    }
    if (u == 11) {
        // The same landing point as the owl's flight up. Id 0 names no area.
        placeHero(2690, 220);
        unlockedStageID = 0;
        currentStageID = 0;
    }
}

// Landing sets the id to 0, so a flight happens once. The landing points must not lie on an owl
// cell, or the next step would carry the hero off again.
void flyOwl() {
    if (actionFrame < 2) return;
    if (currentStageID == AREA_OWL_UP) {
        placeHero(2690, 220);
        currentStageID = 0;
    } else if (currentStageID == AREA_OWL_DOWN) {
        placeHero(1980, 1030);
        currentStageID = 0;
    }
}

void stepBoat() {
    Obj* boat = objMapBoat;
    if (!boat) return;
    // The first step after entry goes to the other branch, which moors the boat and sets its
    // facing before any trip.
    if (actionFrame >= 2 && isRiding()) {
        boat->scale = 1.5f;
        doMapBoat();
    } else {
        boat->scale = 1.2f;
        boat->y = 324;
        // The boat waits on the hero's side, facing the far shore: a hero at x 1105 finds it at
        // 1200 facing right. doMapBoat sails by this facing, not by the area id.
        bool west = heroX() < 1200;
        boat->x = west ? 1200.0f : 1435.0f;
        boat->facing = west ? 1.0f : -1.0f;
    }
    if (eng::Sprite* s = boat->sprite) {
        s->setPosition(boat->x, boat->y);
        s->setScaleY(boat->scale);
        s->setScaleX(boat->facing * boat->scale);
    }
}

void walkHero() {
    setShown(btnEnd, isStageCleared(14));
    // With no finger down the target dot sits on the hero, so he stops. With one it closes half
    // the gap each step: 100 away becomes 50, then 25.
    if (touchID[0] < 0) {
        mapDotX = heroX();
        mapDotY = heroY();
    } else {
        mapDotX += (float(tx[0]) + mapAnchorX - mapDotX) * 0.5f;
        mapDotY += (float(ty[0]) + mapAnchorY - mapDotY) * 0.5f;
    }
    if (!isRiding()) {
        float& x = heroX();
        float& y = heroY();
        float startY = y;
        float oldX = x;
        if (x + kWalkStep < mapDotX) {
            // The sprite is mirrored through the sign of scaleX; taking the size from scaleY keeps
            // its width.
            if (imgMapPlayer) imgMapPlayer->setScaleX(imgMapPlayer->getScaleY());
            x += kWalkStep;
        }
        if (x - kWalkStep > mapDotX) {
            if (imgMapPlayer) imgMapPlayer->setScaleX(-imgMapPlayer->getScaleY());
            x -= kWalkStep;
        }
        // Closes the last gap without overshooting: from 300 towards 310 he goes to 304, 308 and
        // then 310.
        if (std::fabs(x - mapDotX) < kWalkStep) x = mapDotX;
        // Each axis is tested and undone separately, so a wall met at an angle stops one direction
        // and lets him slide along the other.
        if (getWall(int(x), int(y))) x = oldX;
        float oldY = y;
        if (y + kWalkStep < mapDotY) y += kWalkStep;
        if (y - kWalkStep > mapDotY) y -= kWalkStep;
        if (std::fabs(y - mapDotY) < kWalkStep) y = mapDotY;
        if (getWall(int(x), int(y))) y = oldY;
        // The walk picture follows the position, not the time, so a standing hero holds still. It
        // changes every 10 units: x 300 gives 30, then 2030 % 8 = 6. The added 2000 and the second
        // modulo keep negative positions within 0 to 7.
        int along = std::fabs(y - startY) > 1 ? int(y / 10) : int(x / 10);
        int f = ((along + 2000) % 8 + 8) % 8;
        char name[40];
        if (mySkinID >= 1) snprintf(name, sizeof name, "char%d_%dwalk%d.png", curHeroID(), mySkinID, f);
        else snprintf(name, sizeof name, "char%dwalk%d.png", curHeroID(), f);
        if (imgMapPlayer) setTexture(imgMapPlayer, name);
    }
    if (imgMapDot) imgMapDot->setPosition(mapDotX, mapDotY);
    if (imgMapShadow) imgMapShadow->setPosition(heroX(), heroY());
    if (imgMapPlayer) imgMapPlayer->setPosition(heroX(), heroY());
}

void followHero() {
    // The visible part of the map shrinks as the layer is scaled up: at 1.5 it is about 733 by 493
    // map units.
    float s = layerWorldMapMain ? layerWorldMapMain->getScaleX() : kMapScale;
    cameraWidth = 1100.0f / s;
    cameraHeight = 740.0f / s;
    worldMapX = heroX() - cameraWidth / 2;
    worldMapY = heroY() - cameraHeight / 2;
    borderLeft = 0;
    borderBottom = 0;
    borderRight = 2350;
    borderTop = 1260;
    // Two regions meet at x 2350, and the camera is held inside the one the hero is in. Crossing
    // the line makes the view jump instead of scroll.
    if (heroX() > 2350) {
        borderLeft = 2350;
        borderTop = 1170;
        borderRight = 4110;
    }
    if (worldMapX < float(borderLeft)) worldMapX = float(borderLeft);
    if (worldMapX > float(borderRight) - cameraWidth) worldMapX = float(borderRight) - cameraWidth;
    if (worldMapY < float(borderBottom)) worldMapY = float(borderBottom);
    if (worldMapY > float(borderTop) - cameraHeight) worldMapY = float(borderTop) - cameraHeight;
    // The layer moves against the camera, in scaled units.
    if (layerWorldMapMain) layerWorldMapMain->setPosition(-worldMapX * s, -worldMapY * s);
}
} // namespace

void fitWorldMapToWindow(float rootScaleY) {
    // A window lower than the design shrinks the panel, not the description's print: at
    // its design height the lines stand just clear of each other.
    if (txtMapDescription) txtMapDescription->setScale(kDescriptionScale / std::min(1.0f, rootScaleY));
}

void buildWorldMap() {
    const eng::Vec2 topLeft(0, 1), centre(0.5f, 0.5f), feet(0.5f, 0.1f);
    setZ(placeImg(layerWorldMap, "worldmapsea.png", 0, 0, topLeft, 100), 1);
    btnBackWorldmap = placeImg(layerWorldMap, "btnprevious.png", 10, 70, topLeft);
    btnStartWorldMap = placeImg(layerWorldMap, "btnstart.png", 811, 590, topLeft);
    imgWorldMapDescription = placeImg(layerWorldMap, "worldmapdescription.png", 35, 536, topLeft);
    imgWorldMapThumb = placeImg(layerWorldMap, "worldmapthumb1.png", 177, 622, centre, 1.5f);
    setZ(imgWorldMapThumb, 20);
    // Waits below the map until animateGate moves it to a gate.
    imgMapBoom = placeImg(layerWorldMapMain, "fxcharge1.png", 0, -500, centre);
    txtMapTitle = createTextBMP(layerWorldMap, "THE SALTY DOG", "obelix0.fnt", 300, 560);
    if (txtMapTitle) txtMapTitle->setScaleX(0.51f);
    txtMapDescription = placeText(layerWorldMap,
                                  "an old tavern where scallywags\nand rufians drown their sorrows\naway.",
                                  "obelix1.fnt", 300, 600, topLeft, kDescriptionScale);
    // The left edge at 1060 and top at 1260 are map coordinates; the top matches the upper border
    // in followHero. The next picture starts at 2350, where the second region begins.
    placeImg(layerWorldMapMain, "layoutworldmap2.png", 1060, 1260, topLeft, 1.5f);
    placeImg(layerWorldMapMain, "layoutworldmap3.png", 2350, 1175, topLeft, 1.5f);
    placeImg(layerWorldMapMain, "layoutmap1.png", 0, 0, eng::Vec2(0, 0), 1.33f);
    btnBVB = placeImg(layerWorldMapMain, "btnbvb.png", 1740, 465, topLeft, 0.9f);
    setZ(btnBVB, 40);
    buildMapTicks();
    btnEnd = placeImg(layerWorldMapMain, "btnend.png", 3690, 795, topLeft, 0.7f);
    buildMapGates();
    objMapBoat = new Obj();
    objMapBoat->sprite = loadImg(layerWorldMapMain, "worldmapboat.png", 1195, 324, centre);
    imgMapShadow = placeImg(layerWorldMapMain, "shadow0.png", 300, 370, feet, 0.3f);
    imgMapPlayer = placeImg(layerWorldMapMain, "char1walk0.png", 300, 370, feet, 0.5f);
    imgMapDot = placeImg(layerWorldMapMain, "ball.png", 300, 370, feet, 0.2f);
    // followHero reads this scale back to size the camera, so changing it here is enough.
    if (layerWorldMapMain) layerWorldMapMain->setScale(kMapScale);
}

// Moves 2 units a step, so the 235 between the moorings take 118 steps. The boat must exist, which
// stepBoat checks first. On arrival the id becomes 5 or 6, which ends the ride, and the hero is
// set ashore beyond the mooring so that stepBoat ties up on his side.
void doMapBoat() {
    Obj* boat = objMapBoat;
    boat->x += 2 * boat->facing;
    placeHero(boat->x, boat->y);
    if (boat->x > 1435) {
        boat->x = 1435;
        placeHero(1520, 405);
        currentStageID = 5;
    }
    if (boat->x < 1200) {
        currentStageID = 6;
        boat->x = 1200;
        placeHero(1105, 355);
    }
}

void doWorldMap() {
    if (actionFrame == 1) enterWorldMap();
    bobMarks();
    // Panel and button are hidden on each step and shown again by lookUpArea, so leaving an area
    // needs no separate clean-up.
    setShown(imgWorldMapDescription, false);
    setShown(btnStartWorldMap, false);
    lookUpArea();
    showThumbnail();
    celebrate();
    flyOwl();

    // An open box stops walking, sailing and the buttons, while the unlock show and the owl above
    // still advance.
    if (layerMsgBox && layerMsgBox->isVisible()) {
        if (hitButton(msgBoxMask)) layerMsgBox->setVisible(false);
        return;
    }

    stepBoat();

    // No way back during a crossing: the hero's position would be saved out on the water.
    if (hitButton(btnBackWorldmap) && !isRiding()) {
        saveRecord();
        setState(SCREEN_TITLE, layerTitle);
    }

    if (hitButton(btnStartWorldMap)) {
        playSound("btnstart.mp3");
        if (currentStageID == AREA_ENDING) {
            setState(SCREEN_END, layerEnd);
            return;
        }
        saveRecord();
        // The first stage is entered through its cutscene, the others directly.
        if (currentStageID == 1) setState(SCREEN_CUTSCENE1, layerCutScene);
        else setState(SCREEN_GAME, nullptr);
        return;
    }

    walkHero();
    followHero();
}
