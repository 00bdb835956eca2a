// Child game processes for the multi-process tests: a temporary folder kept when the
// test failed, a process with its output in files, bounded waits on its exit and output.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace child {
using Clock = std::chrono::steady_clock;

// Kept, and named in the test's output, when the test failed: its logs tell why.
struct Folder {
    std::string path;
    Folder() {
        char t[] = "/tmp/gk-coop-XXXXXX";
        path = mkdtemp(t);
    }
    ~Folder() {
        if (::testing::Test::HasFailure()) std::printf("the processes' files are kept in %s\n", path.c_str());
        else (void)!system(("rm -rf '" + path + "'").c_str());
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One child process, its standard output and error in files; killed if still running.
struct Process {
    pid_t pid = -1;
    std::string out, err;
    int status = -1;
    Process(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath)
        : out(outPath), err(errPath) {
        pid = fork();
        if (pid == 0) {
            int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, 1);
            dup2(e, 2);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    ~Process() { stop(); }
    bool running() {
        if (pid <= 0) return false;
        int st = 0;
        pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            pid = -1;
            return false;
        }
        return true;
    }
    // Waits until it ends or the time is up; false when it had to be stopped.
    bool wait(double seconds) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (running()) {
            if (Clock::now() > end) {
                stop();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    std::string output() const { return slurp(out); }
    // The end of the log, which says where a stalled run stood.
    std::string logTail() const {
        std::string log = slurp(err);
        return log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    }
    // Waits for a line holding the text; false when it did not come in time.
    bool awaitText(const std::string& text, double seconds) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < end) {
            if (output().find(text) != std::string::npos) return true;
            if (!running() && output().find(text) == std::string::npos) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
};

inline std::vector<std::string> linesStarting(const std::string& text, const std::string& head) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(head, 0) == 0) out.push_back(line);
    return out;
}

} // namespace child
