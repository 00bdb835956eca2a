#include "harness/game_harness.h"
#include "harness/fresh_process.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/user_default.h"
#include "screens/layers.h"
#include <cstdlib>
#include <unistd.h>

GameHarness* GameHarness::current_ = nullptr;
const GameHarness* GameHarness::bootedBy_ = nullptr;

GameHarness::GameHarness(int w, int h, unsigned seed) : windowW(w), windowH(h) {
    char tmpl[] = "/tmp/gk-test-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    dataDir_ = dir ? dir : "/tmp";
    eng::FileUtils::getInstance()->setWritablePath(dataDir_);
    eng::UserDefault::purge();
    eng::sysSrand(seed);
    current_ = this;
    screenChangeObserver = &GameHarness::observe;
    host::installHostMethods();
}

GameHarness::~GameHarness() {
    if (current_ == this) current_ = nullptr;
    // The game goes with its harness, so a test after this one finds a new process.
    if (bootedBy_ == this) {
        bootedBy_ = nullptr;
        startAsNewProcess();
    }
    screenChangeObserver = nullptr;
    std::string cmd = "rm -rf '" + dataDir_ + "'";
    if (dataDir_.rfind("/tmp/gk-test-", 0) == 0) (void)!system(cmd.c_str());
}

void GameHarness::observe(int, int to) { if (current_) current_->screens_.push_back(to); }

void GameHarness::boot() {
    // A second boot of the same harness is a GL context re-creation, not a new process.
    if (bootedBy_ != this) startAsNewProcess();
    bootedBy_ = this;
    host::load();
    host::initRenderer(windowW, windowH);
}

void GameHarness::frames(int n) { for (int i = 0; i < n; ++i) host::frame(); }

eng::Vec2 GameHarness::windowPointOfLayout(float x, float y) const {
    float sx = layerRoot ? layerRoot->getScaleX() : 1, sy = layerRoot ? layerRoot->getScaleY() : 1;
    float oy = layerRoot ? layerRoot->getPositionY() : 0;
    float glY = (740 - y) * sy + oy;
    return eng::Vec2(x * sx, float(windowH) - glY);
}

eng::Vec2 GameHarness::windowPointOf(const eng::Node* node) const {
    const eng::Size& s = node->getContentSize();
    eng::Vec2 gl = node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    return eng::Vec2(gl.x, float(windowH) - gl.y);
}

// A finger rests for a few display frames: at 0.7 steps a frame, a press released after
// one frame can fall between two steps and never be seen, as on a device.
static void tapWindow(GameHarness& g, eng::Vec2 p) {
    host::touchDown(7, p.x, p.y);
    g.frames(3);
    host::touchUp(7, p.x, p.y);
    g.frame();
}

void GameHarness::tapLayout(float x, float y) { tapWindow(*this, windowPointOfLayout(x, y)); }

void GameHarness::tapNode(const eng::Node* node) { tapWindow(*this, windowPointOf(node)); }

void GameHarness::touchDownLayout(int id, float x, float y) { auto p = windowPointOfLayout(x, y); host::touchDown(id, p.x, p.y); }
void GameHarness::touchMoveLayout(int id, float x, float y) { auto p = windowPointOfLayout(x, y); host::touchMove(id, p.x, p.y); }
void GameHarness::touchUpLayout(int id, float x, float y) { auto p = windowPointOfLayout(x, y); host::touchUp(id, p.x, p.y); }

void GameHarness::reloadStore() { eng::UserDefault::purge(); }
