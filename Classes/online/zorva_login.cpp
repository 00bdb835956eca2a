// Sign-in to the game server: social, e-mail and guest, one reply handler for all three,
// and a bounded resend after a failure in transport.
#include "coop/coop.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "online/server_reply.h"
#include "online/zorva_comm.h"
#include "platform/android_native.h"
#include "platform/cryptor_android.h"
#include "progress/user_encryption.h"
#include "settings.h"
#include "online/payload_codecs.h"
#include <json/writer.h>

namespace {

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
const std::string kServerKey = GK_SETTING_SERVER_KEY;

Json::Value loginCommand(ZorvaComm* zc) {
    Json::Value v(Json::objectValue);
    v["cmd"] = "login";
    v["id"] = zc->genUniqueId();
    return v;
}

} // namespace

std::string onlineNameFrom(std::string name) {
    stripUnicode(name);
    for (char& c : name)
        if (c == ' ') c = '_';
    return clampOnlineName(name);
}

void ZorvaComm::login(const std::string& thirdPartyId, const std::string& accessToken, const std::string& platform) {
    loginFailures = 0;
    startSocialLogin(thirdPartyId, accessToken, platform);
}

void ZorvaComm::jestlylogin(const std::string& email, const std::string& password, const std::string& userName,
                            int autoSignup) {
    loginFailures = 0;
    startEmailLogin(email, password, userName, autoSignup);
}

void ZorvaComm::loginGuestAccount() {
    loginFailures = 0;
    startGuestLogin();
}

void ZorvaComm::startSocialLogin(const std::string& thirdPartyId, const std::string& accessToken,
                                 const std::string& platform) {
    eng::log("ZorvaComm::login");
    authState = AUTH_LOGGING_IN;
    notifyZorvaCommListener(EVENT_LOGIN_STARTED);
    Json::Value body = loginCommand(this);
    body["isJESTLY_APPBUILD"] = false;
    body["platform"] = platform;
    body["thirdPartyId"] = thirdPartyId;
    std::string path;
    if (platform == "facebook" && AndroidNative::isLogin()) {
        path = "/accountFB";
        body["fb_token"] = accessToken;
    } else if (platform == "googlePlus" && AndroidNative::isGoogleLogin()) {
        path = "/accountGoogle";
        body["gplus_token"] = accessToken;
    }
    std::string tag;
    if (AndroidNative::isLogin()) tag = "FBLogin";
    if (AndroidNative::isGoogleLogin()) tag = "GooglePlusLogin";
    resendAccessToken = accessToken;
    sendLogin(path, tag, body);
    UserEncryptionUtil::setStringForKey(store(), "login_thirdPartyId", thirdPartyId, storageKey());
    UserEncryptionUtil::setStringForKey(store(), "login_platform", platform, storageKey());
    store()->flush();
}

void ZorvaComm::startEmailLogin(const std::string& email, const std::string& password, const std::string& userName,
                                int autoSignup) {
    authState = AUTH_LOGGING_IN;
    notifyZorvaCommListener(EVENT_LOGIN_STARTED);
    Json::Value body = loginCommand(this);
    body["auto_signup"] = autoSignup;
    body["email"] = email;
    body["isJESTLY_APPBUILD"] = false;
    body["password"] = password;
    body["user_name"] = userName;
    resendPassword = password;
    sendLogin("/accountEmail", "jestlylogin", body);
    UserEncryptionUtil::setStringForKey(store(), "jestlylogin_email", email, storageKey());
    UserEncryptionUtil::setStringForKey(store(), "jestlylogin_user_name", userName, storageKey());
    UserEncryptionUtil::setIntegerForKey(store(), "jestlylogin_auto_signup", autoSignup, storageKey());
    store()->flush();
}

void ZorvaComm::startGuestLogin() {
    notifyZorvaCommListener(EVENT_LOGIN_STARTED);
    authState = AUTH_LOGGING_IN;
    Json::Value body = loginCommand(this);
    body["token"] = UserEncryptionUtil::getStringForKey(store(), "token", storageKey());
    sendLogin("/accountGuest", "GuestLogin", body);
}

void ZorvaComm::sendLogin(const std::string& path, const std::string& tag, const Json::Value& body) {
    if (serverBaseUrl.empty() || kServerKey.empty()) {
        loginFailed("no game server is set up");
        return;
    }
    std::string data = "data=" + Cryptor_android::encryptWithKey(body.toStyledString(), kServerKey);
    // The body holds the password or the token in cipher text: only its size is logged.
    eng::log("postData %d bytes", int(data.size()));
    auto* req = new eng::HttpRequest();
    req->setUrl(serverBaseUrl + path);
    req->setRequestType(eng::HttpRequest::Type::POST);
    req->setRequestData(data.data(), data.size());
    req->setTag(tag);
    req->setResponseCallback([this, keep = eng::keepAlive(this)](eng::HttpClient* c, eng::HttpResponse* r) {
        onLoginCompleted(c, r);
    });
    eng::HttpClient::getInstance()->send(req);
    req->release();
}

void ZorvaComm::loginFailed(const std::string& why) {
    eng::log("sign-in failed: %s", why.c_str());
    authState = AUTH_LOGGED_OUT;
    errorMessage = why;
    resendAccessToken.clear();
    resendPassword.clear();
    notifyZorvaCommListener(EVENT_LOGIN_REQUIRED);
}

void ZorvaComm::resendLogin(const std::string& tag) {
    if (tag == "FBLogin" || tag == "GooglePlusLogin") {
        startSocialLogin(UserEncryptionUtil::getStringForKey(store(), "login_thirdPartyId", storageKey()),
                         resendAccessToken, UserEncryptionUtil::getStringForKey(store(), "login_platform", storageKey()));
    } else if (tag == "jestlylogin") {
        startEmailLogin(UserEncryptionUtil::getStringForKey(store(), "jestlylogin_email", storageKey()), resendPassword,
                        UserEncryptionUtil::getStringForKey(store(), "jestlylogin_user_name", storageKey()),
                        UserEncryptionUtil::getIntegerForKey(store(), "jestlylogin_auto_signup", storageKey()));
    } else if (tag == "GuestLogin") {
        startGuestLogin();
    }
}

void ZorvaComm::onLoginCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) {
        authState = AUTH_LOGGED_OUT;
        networkState = NET_FAILED;
        notifyZorvaCommListener(EVENT_RESPONSE_FAILED);
        loginFailed("no answer from the server");
        return;
    }
    logReplyHead(response);
    std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    authState = AUTH_LOGGED_OUT;
    if (!response->isSucceed()) {
        eng::log("response failed");
        networkState = NET_FAILED;
        notifyZorvaCommListener(EVENT_RESPONSE_FAILED);
        ++loginFailures;
        if (!tag.empty() && loginFailures <= GK_SETTING_LOGIN_RESENDS) resendLogin(tag);
        else loginFailed("can't connect to server");
        return;
    }
    networkState = NET_OK;
    Json::Value reply;
    const Json::Value* payload = nullptr;
    bool readable = parseJson(response->getResponseData(), reply) && reply.isObject();
    if (readable && reply.isMember("payload")) {
        payload = &reply["payload"];
        // A payload of the wrong shape is a reply the client cannot use, not a refusal.
        if (!payload->isObject() || (payload->isMember("id") && !(*payload)["id"].isInt()) ||
            (payload->isMember("token") && !(*payload)["token"].isString()))
            readable = false;
    }
    if (!readable || textMember(reply, "status") == "error") {
        notifyZorvaCommListener(EVENT_RESPONSE_FAILED);
        if (!readable) eng::log("fail to parse json");
        loginFailed(readable ? textMember(reply, "message") : "the server's answer could not be read");
        return;
    }
    loginFailures = 0;
    notifyZorvaCommListener(EVENT_RESPONSE_OK);
    isGuestLogin = tag == "GuestLogin";
    std::string token = payload ? textMember(*payload, "token") : "";
    if (token.empty()) {
        // Refused, or a token that cannot sign anything: the stored sign-in stays as it was.
        if (tag == "jestlylogin") {
            isErrorEmail = true;
            errorMessage = textMember(reply, "message");
            eng::log("ZorvaComm Email Log Error message");
        } else if (tag == "GooglePlusLogin") {
            isErrorGoogle = true;
            errorGoogleValue = reply;
            eng::log("ZorvaComm Google Log Error message");
        }
        resendAccessToken.clear();
        resendPassword.clear();
        notifyZorvaCommListener(EVENT_LOGIN_REQUIRED);
        return;
    }
    authState = AUTH_LOGGED_IN;
    UserEncryptionUtil::setBoolForKey(store(), "isGuest", isGuestLogin, storageKey());
    notifyZorvaCommListener(EVENT_LOGIN_TOKEN);
    const Json::Value& userName = (*payload)["userName"];
    if (userName.isString()) {
        std::string name = onlineNameFrom(userName.asString());
        if (!name.empty()) {
            store()->setStringForKey("onlineName", name);
            notifyZorvaCommListener(EVENT_ONLINE_NAME);
        }
    }
    dropQueue();
    int account = (*payload)["id"].isInt() ? (*payload)["id"].asInt() : 0;
    // Another account has not got this record yet, however unchanged it is here.
    if (account != UserEncryptionUtil::getIntegerForKey(store(), "myuuid", storageKey()))
        store()->setStringForKey("SharedObjectMD5", "");
    UserEncryptionUtil::setStringForKey(store(), "token", token, storageKey());
    UserEncryptionUtil::setIntegerForKey(store(), "myuuid", account, storageKey());
    authState = AUTH_LOGGED_IN;
    if (tag == "jestlylogin") {
        returnSccessMsg = token;
        jestlyID = textMember(*payload, "jestlyID");
        isSuccessLogin = true;
        eng::log("got Email login token");
    }
    resendAccessToken.clear();
    resendPassword.clear();
    isConnectLogin = true;
    notifyZorvaCommListener(EVENT_LOGIN_DONE);
    store()->flush();
    const Json::Value& have = (*payload)["haveSharedObject"];
    if (have.isBool() && have.asBool()) notifyZorvaCommListener(EVENT_HAS_SHAREDOBJECT);
}
