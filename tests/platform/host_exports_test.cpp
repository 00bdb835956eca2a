// The native methods the host activity calls: what each one changes, and what it leaves.
#include "harness/game_harness.h"
#include "core/frame.h"
#include "core/main_android.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/user_default.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/adkit/adkit.h"
#include "sdk/jni/host_methods.h"
#include <gtest/gtest.h>

namespace {
// Shared by the tests in this file, so its count of global references carries over from one test
// to the next.
JNIEnv env;
// Only the addresses are used, as two activities that can be told apart.
int activityA, activityB;

// The state a host callback could disturb, reduced to values that compare cheaply. Calls and log
// lines are kept as counts, so one added entry is enough to make two snapshots differ.
struct Snapshot {
    int state;
    bool loading, msgBox;
    std::string box;
    size_t hostCalls, kitCalls, logLines;
    // Reads the layers through their global pointers, so the game must have been booted first.
    static Snapshot now() {
        return {currentState, layerLoading->isVisible(), layerMsgBox->isVisible(), msgBoxState,
                jni::HostMethods::getInstance()->calls().size(), adkit::Kit::getInstance()->calls().size(),
                eng::logWritten()};
    }
    bool operator==(const Snapshot& o) const {
        return state == o.state && loading == o.loading && msgBox == o.msgBox && box == o.box &&
               hostCalls == o.hostCalls && kitCalls == o.kitCalls && logLines == o.logLines;
    }
};
} // namespace

TEST(HostExports, LogoutAndAdReadinessChangeNothing) {
    GameHarness game;
    game.boot();
    // Shown beforehand, so that a callback hiding the overlay would count as a change.
    layerLoading->setVisible(true);
    Snapshot before = Snapshot::now();
    Java_com_zorvagames_gloomkeep_gloomkeep_Logout(&env, &activityA);
    // Neither argument may be used, so null for both has to work.
    Java_com_zorvagames_gloomkeep_gloomkeep_Logout(nullptr, nullptr);
    // A jboolean is a byte and can hold more than 0 and 1; 7 stands for any other non-zero value.
    for (jboolean ready : {jboolean(0), jboolean(1), jboolean(7)})
        Java_com_zorvagames_gloomkeep_gloomkeep_checkAdIsReadyCallBack(&env, &activityA, ready);
    EXPECT_TRUE(Snapshot::now() == before);
}

TEST(HostExports, GoogleLoginAnswersTheStoredFlag) {
    GameHarness game;
    game.boot();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    EXPECT_EQ(Java_com_zorvagames_gloomkeep_gloomkeep_GoogleLogin(&env, &activityA), 0) << "never written";
    // The sequence ends on true, so the plain false written after the loop would show if the
    // method read it.
    for (bool stored : {true, false, true}) {
        SCOPED_TRACE(stored);
        // The flag is written through the encrypted storage with the game's storage key, which is
        // the form the native method reads.
        UserEncryptionUtil::setBoolForKey(store, "GoogleLogin", stored, storageKey());
        EXPECT_EQ(Java_com_zorvagames_gloomkeep_gloomkeep_GoogleLogin(&env, &activityA), stored ? 1 : 0);
    }
    store->setBoolForKey("GoogleLogin", false); // the plain entry is not the flag
    EXPECT_EQ(Java_com_zorvagames_gloomkeep_gloomkeep_GoogleLogin(&env, &activityA), 1);
}

TEST(HostExports, RewardedVideoGrantsAContinueThroughTheMessageBox) {
    GameHarness game;
    game.boot();
    layerLoading->setVisible(true);
    layerMsgBox->setVisible(false);
    // A granted continue turns isContinue to false, so starting from true makes both outcomes
    // visible.
    isContinue = true;
    // Unasked, the host's reward grants nothing.
    continueVideoAsked = false;
    Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoCallBack(&env, &activityA);
    EXPECT_TRUE(eng::logContains("rewardedVideoCallBack: no continue was asked for"));
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_TRUE(isContinue);
    // Asked for by the continue screen's video: one continue, once.
    continueVideoAsked = true;
    // The same call as before; the flag alone makes the difference between a logged refusal and a
    // grant.
    Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoCallBack(&env, &activityA);
    EXPECT_TRUE(layerMsgBox->isVisible());
    EXPECT_EQ(msgBoxState, "earned");
    EXPECT_FALSE(isContinue);
    EXPECT_FALSE(layerLoading->isVisible());
    // The grant uses up the request, so another callback without a new request would meet the
    // refusal tested first.
    EXPECT_FALSE(continueVideoAsked);
}

TEST(HostExports, RewardedVideoFailureOnlyHidesTheLoadingOverlay) {
    GameHarness game;
    game.boot();
    layerLoading->setVisible(true);
    layerMsgBox->setVisible(false);
    // Emptied so that an "earned" left by an earlier test cannot be mistaken for a result of this
    // call.
    msgBoxState = "";
    isContinue = true;
    Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoFailCallBack(&env, &activityA);
    EXPECT_FALSE(layerLoading->isVisible());
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_EQ(msgBoxState, "");
    EXPECT_TRUE(isContinue);
}

TEST(HostExports, SetActivityKeepsTheFirstActivityForTheAdKit) {
    adkit::Kit* kit = adkit::Kit::getInstance();
    // The kit is shared across tests and may already have been handed a context, so the calls are
    // counted from here.
    size_t handed = kit->count("setContext");
    // This has to be the first setActivity call in the process, because the first activity is the
    // one that is kept.
    Java_com_zorvagames_gloomkeep_gloomkeep_setActivity(&env, &activityA);
    EXPECT_EQ(kit->context(), &activityA);
    Java_com_zorvagames_gloomkeep_gloomkeep_setActivity(&env, &activityB);
    EXPECT_EQ(kit->context(), &activityA) << "later activities are not kept";
    EXPECT_EQ(kit->count("setContext"), handed + 2) << "handed over on every call";
    EXPECT_EQ(env.globalRefs, 1) << "one global reference, made on the first call";
}
