// Every test process writes its store under a temporary folder of its own, never into the
// folder it was started from (a run from the repository root would write into the sources).
#include "engine/file_utils.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        char tmpl[] = "/tmp/gk-tests-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr) << "cannot make a temporary data folder";
        dir_ = dir;
        eng::FileUtils::getInstance()->setWritablePath(dir_);
    }
    void TearDown() override {
        if (dir_.rfind("/tmp/gk-tests-", 0) == 0) (void)!system(("rm -rf '" + dir_ + "'").c_str());
    }

private:
    std::string dir_;
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new TestDataFolder);

} // namespace
