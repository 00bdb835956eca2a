// The desktop program played by taps at the buttons' window points: title, hero select,
// the intro, into the first stage, with a snapshot of each screen.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
} // namespace

TEST(ScriptedRun, TitleThroughHeroSelectAndTheIntroIntoStageOne) {
    char t[] = "/tmp/gk-run-XXXXXX";
    std::string dir = mkdtemp(t);
    // A press is held three frames: a frame runs 0.7 game steps, so one may run none.
    std::ofstream(dir + "/script") << "20 snapshot " << dir << "/title.png\n"
                                   << "30 down 1 800 455\n33 up 1 800 455\n"        // start
                                   << "60 snapshot " << dir << "/select.png\n"
                                   << "70 down 1 724 646\n73 up 1 724 646\n"        // start the highlighted hero
                                   << "100 snapshot " << dir << "/intro-book.png\n"
                                   << "110 down 1 926 621\n113 up 1 926 621\n"      // the book's start
                                   << "500 snapshot " << dir << "/intro.png\n"
                                   << "1100 snapshot " << dir << "/stage.png\n";
    std::string cmd = std::string(GK_GLOOMKEEP) + " --frames 1110 --seed 5 --data '" + dir + "/data' --script '" + dir +
                      "/script' >'" + dir + "/out' 2>'" + dir + "/err'";
    ASSERT_EQ(system(cmd.c_str()), 0) << slurp(dir + "/err");
    std::string out = slurp(dir + "/out");
    size_t a = out.find("screen 0 -> 3 (title)");
    size_t b = out.find("screen 3 -> 13 (hero select)");
    size_t c = out.find("screen 13 -> 14 (intro cutscene)");
    size_t d = out.find("screen 14 -> 4 (stage)");
    ASSERT_NE(a, std::string::npos) << out;
    ASSERT_NE(b, std::string::npos) << out;
    ASSERT_NE(c, std::string::npos) << out;
    ASSERT_NE(d, std::string::npos) << out;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    for (const char* shot : {"title", "select", "intro-book", "intro", "stage"})
        EXPECT_EQ(slurp(dir + "/" + shot + ".png").substr(1, 3), "PNG") << shot;
    (void)!system(("rm -rf '" + dir + "'").c_str());
}
