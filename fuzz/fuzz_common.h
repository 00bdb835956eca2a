#pragma once
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/user_default.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A private writable folder for the store, made once per fuzzing process and removed at
// its end. In memory where the system has such a folder: the store syncs each write to
// disk, which cost most of an input's time.
inline void fuzzUseScratchStore() {
    static bool done = false;
    if (done) return;
    done = true;
    static std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm/gk_fuzz_XXXXXX" : "/tmp/gk_fuzz_XXXXXX";
    if (!mkdtemp(folder.data())) abort();
    atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    eng::FileUtils::getInstance()->setWritablePath(folder + "/");
}

// An empty store on disk and in memory, and a short log.
inline void fuzzFreshStore() {
    eng::UserDefault::purge();
    std::remove(eng::UserDefault::getInstance()->filePath().c_str());
    eng::UserDefault::purge();
    eng::clearLog();
}
