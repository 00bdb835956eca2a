// Intro cutscene before stage 1: a book page waits for its start button, then a timed
// scene of panning backgrounds, figures and three lines of text plays into the stage.
// Its sprites are built on each viewing and removed at its end.
#include "screens/screens.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <cstdio>

// Runs the intro scene as a small state machine on currentPageID: 1 waits on the book page, 2
// plays the script. doCutscene1 builds the sprites on the first action frame, then passes the
// frames elapsed since the start tap to runScript, which works from a table of moves and a few
// single-step cues. Moves add to the current positions, so runScript must run exactly once for
// each step. endScene saves the record, drops the sprites and switches to the game.
int startCutsceneFrame;
eng::Sprite* imgScene1book;
eng::Sprite* imgScene1btnStart;
eng::Sprite* imgScene1bg[2];
eng::Sprite* imgScene1front[3];
eng::Sprite* imgScene1hero;
eng::Sprite* imgScene1band;
eng::LabelBMFont* txtScene1;
eng::Sprite* imgScene1crusaders;
eng::Sprite* imgScene1talisman;
eng::Sprite* imgScene1door;
eng::Sprite* imgScene1enemies1;
eng::Sprite* imgScene1enemies2;
eng::Sprite* imgScene1btnSkip;
eng::Sprite* imgScene1star;

namespace {
// The script is written in script units; a step is pace units long.
const float kPace = 1.2f;
// Converts script units to frames, rounding down: unit 145 is frame 174, unit 268 (321.6) is frame
// 321.
int scriptStep(int units) { return int(float(units) * kPace); }

// Who a move carries.
enum : unsigned {
    BG = 1, FRONT = 2, HERO = 4, CRUSADERS = 8, TALISMAN = 16, ENEMIES1 = 32, ENEMIES2 = 64,
};

// Over script units first..last (inclusive), each step moves the group by dx / pace
// (script units keep a move's total length) and dy.
struct Move { int first, last; unsigned who; float dx, dy; };
// Dividing dx by the pace keeps distances: units 145 to 185 at 6 make 246, played as frames 174 to
// 222, 49 steps of 5, or 245. dy is not divided, so the talisman's rise and fall must match in
// frames: 318 to 321 adds 24 four times, 322 to 325 takes it off four times. Neighbouring ranges
// such as 340 and 341 map to separate frames (408, 409), so no step runs both.
const Move kMoves[] = {
    {145, 185, BG, 6, 0},
    {145, 185, HERO | FRONT, 9, 0},
    {215, 220, CRUSADERS, -90, 0},
    {265, 268, TALISMAN, -25, 20 * kPace},
    {269, 271, TALISMAN, -20, -20 * kPace},
    {330, 340, BG, -30, 0},
    {330, 340, HERO | CRUSADERS | TALISMAN | FRONT, -40, 0},
    {341, 365, BG, -113, 0},
    {341, 365, HERO | CRUSADERS | TALISMAN | FRONT, -180, 0},
    {366, 375, BG, -30, 0},
    {385, 390, ENEMIES1, -60, 0},
    {388, 393, ENEMIES2, -40, 0},
};

bool within(int t, int first, int last) { return t >= scriptStep(first) && t <= scriptStep(last); }
// True on a single frame, so a cue tied to it is lost if t ever jumps over that value.
bool at(int t, int units) { return t == scriptStep(units); }

void moveBy(eng::Node* n, float dx, float dy) {
    if (n) n->setPosition(n->getPositionX() + dx, n->getPositionY() + dy);
}

void moveGroup(unsigned who, float dx, float dy) {
    if (who & BG) for (eng::Sprite* s : imgScene1bg) moveBy(s, dx, dy);
    if (who & FRONT) for (eng::Sprite* s : imgScene1front) moveBy(s, dx, dy);
    if (who & HERO) moveBy(imgScene1hero, dx, dy);
    if (who & CRUSADERS) moveBy(imgScene1crusaders, dx, dy);
    if (who & TALISMAN) moveBy(imgScene1talisman, dx, dy);
    if (who & ENEMIES1) moveBy(imgScene1enemies1, dx, dy);
    if (who & ENEMIES2) moveBy(imgScene1enemies2, dx, dy);
}

// Sets the visible flag because the label is built hidden, and the position because hideText may
// have moved the label away.
void say(const char* text, float x, float y) {
    if (!txtScene1) return;
    txtScene1->setVisible(true);
    txtScene1->setString(text);
    txtScene1->setPosition(x, y);
}

// Parks the label below the screen and leaves it flagged visible; the next say brings it back.
// Repeating this over a range of steps changes nothing further.
void hideText() {
    if (txtScene1) txtScene1->setPositionY(-1000);
}

eng::Sprite* sceneImg(const char* image, float x, float y, eng::Vec2 anchor, float scale, int z, bool shown) {
    eng::Sprite* s = placeImg(layerCutScene, image, x, y, anchor, scale);
    setZ(s, z);
    setShown(s, shown);
    return s;
}

void buildScene() {
    const eng::Vec2 low(0, 0), centre(0.5f, 0.5f);
    // The book at 40 and its button at 41 cover the text at 31 and the figures at 10, so the whole
    // scene can be built at once and revealed by hiding those two.
    imgScene1book = sceneImg("book1.png", 0, 0, low, 1.33f, 40, true);
    imgScene1btnStart = sceneImg("btnstart.png", 926, 119, centre, 0.7f, 41, true);
    imgScene1bg[0] = sceneImg("cutscene1bg1.png", -660, 0, low, 2.0f, 10, true);
    imgScene1bg[1] = sceneImg("cutscene1bg2.png", 1840, 0, low, 2.0f, 10, true);
    for (int i = 0; i < 3; ++i)
        imgScene1front[i] = sceneImg("cutscene1front.png", float(600 * i - 400), 0, low, 2.0f, 10, true);
    imgScene1hero = sceneImg("cutscene1hero1.png", -275, 178, low, 2.0f, 10, true);
    imgScene1band = sceneImg("bg1band0.png", 373, 389, eng::Vec2(0, 1), 2.0f, 10, true);
    txtScene1 = createTextBMP(layerCutScene, "TXTSCENE1", "miniwaku0.fnt", 0, 0);
    if (txtScene1) {
        txtScene1->setScale(0.52f);
        setZ(txtScene1, 31);
        txtScene1->setVisible(false);
        txtScene1->setAnchorPoint(eng::Vec2(0, 1));
    }
    imgScene1crusaders = sceneImg("cutscene1crusaders1.png", 1077, 181, low, 2.0f, 10, true);
    imgScene1talisman = sceneImg("cutscene1talisman.png", 457, 270, centre, 1, 10, false);
    imgScene1door = sceneImg("cutscene1door.png", 571, 136, low, 2.0f, 10, false);
    imgScene1enemies1 = sceneImg("cutscene1enemies1.png", 570, 148, low, 2.0f, 10, false);
    imgScene1enemies2 = sceneImg("cutscene1enemies2.png", 716, 161, low, 2.0f, 10, false);
    imgScene1btnSkip = sceneImg("btnskip.png", 926, 119, centre, 1, 10, false);
    imgScene1star = sceneImg("fxcharge1.png", 896, 330, centre, 5.0f, 10, false);
}

void flash() {
    eng::Sprite* s = imgScene1star;
    if (!s) return;
    // The limit keeps the subtraction from wrapping below zero in a byte. From an opacity of 255
    // the star grows and fades for 12 calls, reaches 15, and is hidden on the next.
    if (s->getOpacity() > 20) {
        s->setVisible(true);
        s->setScale(s->getScaleX() * 1.1f);
        s->setOpacity(uint8_t(s->getOpacity() - 20));
    } else {
        s->setVisible(false);
    }
}

void runScript(int t) {
    if (at(t, 70)) say("*BUUURP* i love you guys~~", 535, 360);
    if (within(t, 145, 185) || within(t, 330, 340)) hideText();
    for (const Move& m : kMoves)
        if (within(t, m.first, m.last)) moveGroup(m.who, m.dx / kPace, m.dy);
    if (at(t, 195) && imgScene1hero) setTexture(imgScene1hero, "cutscene1hero2.png");
    if (at(t, 230)) {
        // The flag is set when the scene ends, so the button stays hidden during a first viewing
        // and can appear from frame 276 in later ones.
        setShown(imgScene1btnSkip, canSkipScene1);
        say("WE STOLE THE TALISMAN!\n   take it to Old Ben!", 380, 470);
    }
    if (within(t, 265, 268)) {
        setShown(imgScene1talisman, true);
        if (imgScene1crusaders) setTexture(imgScene1crusaders, "cutscene1crusaders2.png");
    }
    // Open-ended, unlike the ranges around it: flash needs a call on each step to fade the star
    // and then to hide it.
    if (t >= scriptStep(380)) {
        setShown(imgScene1door, true);
        flash();
    }
    if (within(t, 385, 390)) setShown(imgScene1enemies1, true);
    if (within(t, 388, 393)) setShown(imgScene1enemies2, true);
    if (at(t, 397)) {
        say("Get 'em boys!", 696, 557);
        if (txtScene1) txtScene1->setScale(0.7f);
    }
}

void endScene() {
    playSound("btnstart.mp3");
    canSkipScene1 = true;
    saveRecord();
    if (layerCutScene) layerCutScene->removeAllChildren();
    // The layer has just let go of its children, so each sprite pointer is cleared to keep later
    // code from reaching a removed sprite. The next viewing fills them again in buildScene.
    imgScene1book = imgScene1btnStart = imgScene1hero = imgScene1band = nullptr;
    imgScene1bg[0] = imgScene1bg[1] = nullptr;
    imgScene1front[0] = imgScene1front[1] = imgScene1front[2] = nullptr;
    txtScene1 = nullptr;
    imgScene1crusaders = imgScene1talisman = imgScene1door = nullptr;
    imgScene1enemies1 = imgScene1enemies2 = imgScene1btnSkip = imgScene1star = nullptr;
    setState(SCREEN_GAME, nullptr);
}
} // namespace

void doCutscene1() {
    if (actionFrame == 1) {
        eng::AudioEngine::getInstance()->stopBackgroundMusic();
        buildScene();
        currentPageID = 1;
    }
    if (hitButton(imgScene1btnStart)) {
        playSound("btnstart.mp3");
        playSound("cutscene1.mp3");
        currentPageID = 2;
        // Makes this frame step 0 of the script; control falls through, so the scene starts within
        // the same call.
        startCutsceneFrame = frameCount;
        setShown(imgScene1book, false);
        setShown(imgScene1btnStart, false);
    }
    if (currentPageID != 2) return;
    int t = frameCount - startCutsceneFrame;
    runScript(t);
    if (imgScene1band && imgScene1bg[0]) {
        // Ties the band to the first background, which starts at -660: the sum is the band's own
        // 373 at first and about 618 after the opening pan of 245. It runs after runScript so that
        // it uses this step's position.
        imgScene1band->setPositionX(imgScene1bg[0]->getPositionX() + 660 + 373);
        char name[32];
        // Alternates two pictures every ten frames: 0 for t = 0 to 9, 1 for 10 to 19.
        snprintf(name, sizeof name, "bg1band%d.png", (t / 10) % 2);
        setTexture(imgScene1band, name);
    }
    // The script runs out after frame 588. Start and skip share the spot 926, 119, so a skip
    // counts only after frame 20, clear of the tap that started the scene.
    if (t > scriptStep(490) || (t > 20 && hitButton(imgScene1btnSkip))) endScene();
}
