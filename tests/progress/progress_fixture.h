// A fresh writable folder and store per test, the item database built.
#pragma once
#include <gtest/gtest.h>
#include "harness/fresh_process.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"

#include <filesystem>
#include <string>
#include <unistd.h>

// Both fixtures share this base. It gives a test an empty folder and an empty log, and keeps the
// folder's path for lookups and for removal.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        startAsNewProcess();
        // mkdtemp() overwrites the six X's in place, so the template has to be a writable array.
        char tmpl[] = "/tmp/gk_progress_XXXXXX";
        dir_ = mkdtemp(tmpl);
        eng::FileUtils::getInstance()->setWritablePath(dir_ + "/");
        // Purged after the path is set, so the next store() call opens in the new folder.
        eng::UserDefault::purge();
        eng::clearLog();
    }
    void TearDown() override {
        eng::UserDefault::purge();
        std::error_code ec;
        // With an error_code, a failed removal doesn't throw out of TearDown().
        std::filesystem::remove_all(dir_, ec);
    }
    eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    // Reads the store back from its file, as the next run would.
    void reopen() { store()->flush(); eng::UserDefault::purge(); }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    int countLog(const std::string& needle) const {
        int n = 0;
        // Counts lines, not occurrences: a line holding the needle twice adds one.
        for (const auto& l : eng::logLines()) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::string dir_;
};

class ProgressTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        initItemDB();
    }
    std::string storedRecord() { return UserEncryptionUtil::getStringForKey(store(), "sharedObject", storageKey()); }
    void storeRecord(const std::string& text) {
        UserEncryptionUtil::setStringForKey(store(), "sharedObject", text, storageKey());
    }
    // Keys come in bag order, front first, so tests can check positions.
    std::vector<std::string> bagKeys(int hero) const {
        std::vector<std::string> keys;
        for (const Item* it : charItemList[hero]) keys.push_back(it->itemKey);
        return keys;
    }
};
