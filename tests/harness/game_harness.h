// Boots the game as the host would and drives it: display frames, touches at design
// points or on a node, host events; reads screens entered, the log, sounds and host calls.
#pragma once
#include "desktop/host/host.h"
#include "engine/types.h"
#include <string>
#include <vector>

namespace eng { class Node; }

class GameHarness {
public:
    // Fresh data folder, fixed random seed, host methods installed. Nothing booted yet.
    explicit GameHarness(int windowW = 1100, int windowH = 740, unsigned seed = 1);
    ~GameHarness();

    // Load hook and renderer initialisation (the whole start-up).
    void boot();
    void frames(int n);
    void frame() { frames(1); }

    // Layout points: x from the left, y from the top of the 1100 x 740 design space.
    eng::Vec2 windowPointOfLayout(float x, float y) const;
    // Window point of a node's centre.
    eng::Vec2 windowPointOf(const eng::Node* node) const;
    // Down, three frames, up, a frame.
    void tapLayout(float x, float y);
    void tapNode(const eng::Node* node);
    void touchDownLayout(int id, float x, float y);
    void touchMoveLayout(int id, float x, float y);
    void touchUpLayout(int id, float x, float y);

    host::HostAnswers& answers() { return host::answers(); }
    const std::string& dataDir() const { return dataDir_; }
    const std::vector<int>& screensEntered() const { return screens_; }
    // Re-reads the key-value store from the data folder.
    void reloadStore();

    int windowW, windowH;

private:
    std::string dataDir_;
    std::vector<int> screens_;
    static GameHarness* current_;
    static const GameHarness* bootedBy_; // the harness whose game runs, if it still lives
    static void observe(int from, int to);
};
