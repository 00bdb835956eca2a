// A private writable folder for the store, made once per fuzzing process.
#pragma once
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/user_default.h"

#include <cstdio>
#include <cstdlib>
#include <string>

inline void fuzzUseScratchStore() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/gk_fuzz_XXXXXX";
    if (!mkdtemp(tmpl)) abort();
    eng::FileUtils::getInstance()->setWritablePath(std::string(tmpl) + "/");
}

// An empty store on disk and in memory, and a short log.
inline void fuzzFreshStore() {
    eng::UserDefault::purge();
    std::remove(eng::UserDefault::getInstance()->filePath().c_str());
    eng::UserDefault::purge();
    eng::clearLog();
}
