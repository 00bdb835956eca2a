// Without any pictures or fonts every widget handle is empty: each failure is logged
// once and no screen, overlay or layout call trips over a null handle.
#include "harness/game_harness.h"
#include "core/frame.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/texture_cache.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <fstream>
#include <gtest/gtest.h>
#include "harness/fresh_process.h"

TEST(MissingPictures, ConstructionAndOverlaysStillWork) {
    GameHarness game;
    std::string res = game.dataDir() + "/res";
    ASSERT_EQ(system(("mkdir -p '" + res + "'").c_str()), 0);
    // Each unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file, so both lists are on disk before boot.
    std::ofstream(res + "/pictures.txt") << "# nothing\n";
    std::ofstream(res + "/files.txt") << "*.mp3\n";
    ScopedResourceRoot pictures(res);

    game.boot();
    ASSERT_NE(layerRoot, nullptr);
    EXPECT_EQ(currentState, SCREEN_TITLE);
    EXPECT_EQ(btnA, nullptr);
    EXPECT_EQ(txtMsgBox, nullptr);
    int logged = 0;
    // A true comparison adds 1, and only a whole-line match counts. Four widgets share this
    // picture, so a second try by one of them would give 5. The count is taken before any overlay
    // opens.
    for (const std::string& line : eng::logLines()) logged += line == "loadImg fail!! btncancel.png";
    EXPECT_EQ(logged, 4) << "once per widget: message box, loading overlay, replace-data box, sign-in error box";

    showMsgBoxYesNo("question");
    showMsgBoxImg("picture");
    showMsgBoxNoBtn("wait");
    EXPECT_TRUE(layerMsgBox->isVisible());
    showTalk("yes", "no");
    hideTalk();
    updateBtnScale();
    // The frames in between run with the overlay up. Its visibility is checked with no frame after
    // the hide, so hideLoading must take effect within the call.
    showLoading("tapjoy");
    game.frames(30);
    hideLoading("tapjoy");
    EXPECT_FALSE(layerLoading->isVisible());
    game.frames(30);
}
