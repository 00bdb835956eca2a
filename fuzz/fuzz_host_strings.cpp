// What the host answers and calls back: its static methods answer values drawn from the
// input (of the right type or not), and the game reads them over a few frames while the
// host's callbacks arrive in between.
#include "fuzz_game.h"
#include "core/hello_world.h"
#include "core/main_android.h"
#include "platform/android_native.h"
#include "platform/cryptor_android.h"
#include "platform/flurry_interface.h"
#include "platform/host_call.h"
#include "platform/zorva_native.h"
#include "sdk/jni/host_methods.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {
// JNI descriptors: no arguments with a String back, and two Strings in with a String back.
const char* const kStr = "()Ljava/lang/String;";
const char* const kCipher = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

// Draws the value without looking at the signature it will answer for, so a "()Z" method may well
// return text. A used-up input draws 0 here and answers none.
jni::HostValue answer(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return jni::HostValue::none();
    case 1: return jni::HostValue::ofBool(in.ConsumeBool());
    case 2: return jni::HostValue::ofInt(in.ConsumeIntegral<int>());
    default: return jni::HostValue::ofString(in.ConsumeRandomLengthString(256));
    }
}

// Every method the game looks up, answering what the input says, or missing.
void defineHost(FuzzedDataProvider& in) {
    jni::HostMethods* m = jni::HostMethods::getInstance();
    // The name and the signature together pick the method, so both go to define and undefine
    // below.
    const std::pair<const char*, const char*> methods[] = {
        {"isLoggedIn", "()Z"}, {"isGoogleLogin", "()Z"}, {"isGetGoogleAccess", "()Z"},
        {"isDeletePermission", "()Z"}, {"isReturnDelete", "()Z"}, {"returnLogin", "()Z"},
        {"getRecoverCount", "()I"}, {"getUserID", kStr}, {"getFacebookAccessToken", kStr},
        {"getGooglePlusAccessToken", kStr}, {"getGoogleUserID", kStr}, {"openURL", "(Ljava/lang/String;)Z"},
        {"encryptWithKey", kCipher}, {"decryptWithKey", kCipher},
    };
    for (const auto& [name, sig] : methods) {
        // A set bit takes the method away altogether, a different case from one that answers none.
        // Once the input runs dry this draws false, so the remaining methods are defined and
        // answer none.
        if (in.ConsumeBool()) {
            m->undefine(kHostClass, name, sig);
            continue;
        }
        jni::HostValue v = answer(in);
        // The value is drawn once and captured by copy: the method repeats one answer whatever its
        // arguments, and the lambda, kept by the singleton, holds no reference to the provider,
        // which dies with this input.
        m->define(kHostClass, name, sig, [v](const std::vector<std::string>&) { return v; });
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootGame();
    eng::clearLog();
    FuzzedDataProvider in(data, size);
    defineHost(in);
    JNIEnv env;
    int activity = 0;
    // At most four rounds, and none if defineHost has already used up the input.
    for (int round = 0; round < 4 && in.remaining_bytes() > 0; ++round) {
        // The flags are globals that outlive a round, so they are drawn again each time and a
        // callback can meet any combination of them.
        _isClickFacebook = in.ConsumeBool();
        _isClickGoogle = in.ConsumeBool();
        _isClickGoogleForNoPer = in.ConsumeBool();
        isCall = in.ConsumeBool();
        // Nine cases are named, so a draw of 9 takes the default.
        switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoCallBack(&env, &activity); break;
        case 1: Java_com_zorvagames_gloomkeep_gloomkeep_rewardedVideoFailCallBack(&env, &activity); break;
        // Any byte is passed, not just 0 and 1.
        case 2: Java_com_zorvagames_gloomkeep_gloomkeep_checkAdIsReadyCallBack(&env, &activity, in.ConsumeIntegral<uint8_t>()); break;
        case 3: Java_com_zorvagames_gloomkeep_gloomkeep_GoogleLogin(&env, &activity); break;
        case 4: Java_com_zorvagames_gloomkeep_gloomkeep_Logout(nullptr, nullptr); break;
        case 5: Java_com_zorvagames_gloomkeep_gloomkeep_setActivity(in.ConsumeBool() ? &env : nullptr, &activity); break;
        case 6: {
            // The declarators are initialised left to right, so the text is always read before the
            // key. The round trip is not compared, as defineHost may have given the two cipher
            // methods unrelated answers.
            std::string text = in.ConsumeRandomLengthString(128), key = in.ConsumeRandomLengthString(40);
            Cryptor_android::decryptWithKey(Cryptor_android::encryptWithKey(text, key), key);
            break;
        }
        case 7: ZORVANative::openURL(in.ConsumeRandomLengthString(128)); break;
        case 8: {
            std::map<std::string, std::string> params;
            // The count is drawn once, and equal names overwrite each other: three draws with two
            // equal names leave two entries. The value is read before its name, as the right side
            // of an assignment is evaluated first.
            for (int i = in.ConsumeIntegralInRange(0, 4); i > 0; --i)
                params[in.ConsumeRandomLengthString(16)] = in.ConsumeRandomLengthString(32);
            FlurryInterface::logDataEvent(in.ConsumeRandomLengthString(32), params);
            break;
        }
        default:
            AndroidNative::getRecoverCount();
            AndroidNative::returnLogin();
            break;
        }
        // A frame after each callback lets the game act on it before the next round changes the
        // flags.
        host::frame();
    }
    // The bridge records every call: keep it short, and the host's own answers for the next input.
    host::installHostMethods();
    jni::HostMethods::getInstance()->clearCalls();
    return 0;
}
