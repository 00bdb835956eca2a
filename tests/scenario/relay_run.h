// A relay on a free loopback port and game processes pointed at it, for the multi-process
// co-op tests.
#pragma once
#include "scenario/child_process.h"
#include <algorithm>
#include <memory>

namespace child {

// The paced speed of the runs: ten times real time, so a stage takes seconds; the
// relay's delays are wall time and count ten times over in game time.
inline const char* kCoopFps = "600";

// The region a game connected to, from its log; empty, with the test failed, when it
// has not connected yet.
inline std::string regionOf(const Process& game) {
    std::string log = slurp(game.err);
    size_t at = log.find("connect ");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no region connected to in its log:\n" << log;
        return "";
    }
    return std::to_string(std::atoi(log.c_str() + at + 8));
}

class RelayRun : public ::testing::Test {
protected:
    Folder tmp;
    std::unique_ptr<Process> relay;
    int port = 0;

    void startRelay(std::vector<std::string> options) {
        std::vector<std::string> argv = {GK_RELAY, "--port", "0", "--max-seconds", "300", "--seed", "7"};
        argv.insert(argv.end(), options.begin(), options.end());
        relay.reset(new Process(argv, tmp / "relay.out", tmp / "relay.err"));
        ASSERT_TRUE(relay->awaitText("listening on port", 10)) << slurp(tmp / "relay.err");
        port = std::atoi(relay->output().substr(relay->output().find("port ") + 5).c_str());
        ASSERT_GT(port, 0);
    }
    // An option in extra takes the place of the default of its name: the game takes each once.
    std::unique_ptr<Process> game(int n, const std::string& room, std::vector<std::string> extra = {}) {
        std::string name = "p" + std::to_string(n);
        const std::vector<std::string> defaults = {"--seed", std::to_string(n), "--data", tmp / (name + "-data"),
                                                   "--relay", "127.0.0.1:" + std::to_string(port), "--room", room,
                                                   "--fps", kCoopFps};
        std::vector<std::string> argv = {GK_GLOOMKEEP};
        for (size_t i = 0; i + 1 < defaults.size(); i += 2)
            if (std::find(extra.begin(), extra.end(), defaults[i]) == extra.end())
                argv.insert(argv.end(), {defaults[i], defaults[i + 1]});
        argv.insert(argv.end(), extra.begin(), extra.end());
        return std::unique_ptr<Process>(new Process(argv, tmp / (name + ".out"), tmp / (name + ".err")));
    }
};

} // namespace child
