// The scene's per-frame polling of social sign-ins.
#include "harness/game_harness.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "online/zorva_comm.h"
#include "progress/user_encryption.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/jni/host_methods.h"
#include <gtest/gtest.h>

namespace {
// Reads back the encrypted flag that remembers a Facebook login. It has to use the same
// storageKey() as the code that writes it, or the flag could not be found.
bool loginFacebookStored() {
    return UserEncryptionUtil::getBoolForKey(eng::UserDefault::getInstance(), "isLoginFacebook", storageKey());
}
}

TEST(SignInPoll, FacebookSessionNeedsTheButtonAndAToken) {
    GameHarness game;
    game.boot();
    // The session, user id and token are all ready from the start, so in the first three frames
    // only the missing button press holds the login back.
    game.answers().facebookSession = true;
    game.answers().facebookUserId = "fb-user";
    game.answers().facebookToken = "fb-token";

    game.frames(3); // no button pressed
    EXPECT_FALSE((ZorvaComm::getInstance()->getAuthState() == AUTH_LOGGING_IN));
    EXPECT_FALSE(loginFacebookStored());

    game.answers().facebookToken = "";
    // A frame uses up the press even when it starts nothing, which is why the flag has to be set
    // again before the next attempt.
    _isClickFacebook = true;
    game.frame(); // pressed, but no token: nothing started, nothing remembered
    EXPECT_FALSE(_isClickFacebook);
    EXPECT_FALSE((ZorvaComm::getInstance()->getAuthState() == AUTH_LOGGING_IN));
    EXPECT_FALSE(loginFacebookStored());

    game.answers().facebookToken = "fb-token";
    _isClickFacebook = true;
    game.frame();
    EXPECT_TRUE((ZorvaComm::getInstance()->getAuthState() == AUTH_LOGGING_IN));
    EXPECT_TRUE(loginFacebookStored());
    // Starting the login does not change the screen by itself.
    EXPECT_EQ(currentState, SCREEN_TITLE);
}

TEST(SignInPoll, GoogleEmptyTokenStartsNothing) {
    GameHarness game;
    game.boot();
    game.answers().googleSession = true;
    game.answers().googleUserId = "g-user";
    _isClickGoogle = true;
    game.frames(3);
    EXPECT_FALSE(isCall);
    EXPECT_FALSE((ZorvaComm::getInstance()->getAuthState() == AUTH_LOGGING_IN));
    // An empty token is not treated as a failed login, so no sign-out is requested either.
    EXPECT_EQ(jni::HostMethods::getInstance()->count("signOut"), 0u);
}

TEST(SignInPoll, GoogleLoginThenErrorWithOrWithoutMessageAllowsARetry) {
    for (bool withMessage : {true, false}) {
        SCOPED_TRACE(withMessage ? "error with message" : "error without message");
        GameHarness game;
        // The scene instance can outlive the first pass's harness, so the second pass boots only
        // if there is none.
        if (!HelloWorld::m_instance) game.boot();
        game.answers().googleSession = true;
        game.answers().googleUserId = "g-user";
        game.answers().googleToken = "g-secret-token";
        _isClickGoogle = true;
        isCall = false;
        game.frame();
        EXPECT_TRUE(isCall);
        EXPECT_TRUE(eng::logContains("google user id android g-user"));
        // The user id may be logged, but the token must not appear in any line.
        for (const auto& l : eng::logLines()) EXPECT_EQ(l.find("g-secret-token"), std::string::npos);

        Json::Value err(Json::objectValue);
        if (withMessage) err["message"] = "denied";
        // The value is stored before the flag is raised, because the next frame polls the flag and
        // then needs the message.
        ZorvaComm::getInstance()->setErrorGoogleValue(err);
        ZorvaComm::getInstance()->setIsErrorGoogle(true);
        game.frame();
        EXPECT_FALSE(isCall);
        EXPECT_FALSE(_isClickGoogle);
        EXPECT_TRUE(_isClickGoogleForNoPer);
        EXPECT_FALSE(ZorvaComm::getInstance()->getIsErrorGoogle());
        // The stored error is reset to the number 0, which is not equal to a null Json value.
        EXPECT_EQ(ZorvaComm::getInstance()->getErrorGoogleValue(), Json::Value(0));
        EXPECT_GE(jni::HostMethods::getInstance()->count("signOut"), 1u);
        // The sign-out and the reset of the flags happen either way, but the dialog opens only
        // when the error carries a message. Its title is a fixed text, not the message received.
        EXPECT_EQ(layerErrorMsg->isVisible(), withMessage);
        if (withMessage) { EXPECT_EQ(errorMsgTitle->getString(), "Login Failed! Please try again"); }
        // Both are globals that would carry over into the second pass, where the dialog has to
        // stay hidden.
        layerErrorMsg->setVisible(false);
        _isClickGoogleForNoPer = false;
    }
}
