// The game-server client: a process-wide singleton with one listener.
#pragma once
#include <json/value.h>
#include <memory>
#include <string>

enum AUTH_STATE { AUTH_LOGGED_IN = 0, AUTH_LOGGED_OUT = 1, AUTH_LOGGING_IN = 2 };

enum EVENT_TYPE {
    EVENT_NONE = 0,
    EVENT_SHAREDOBJECT_SAVED = 6,
    EVENT_SHAREDOBJECT_LOADED = 7,
    EVENT_RESPONSE_OK = 8,
    EVENT_LOGIN_STARTED = 11,
    EVENT_LOGIN_TOKEN = 12,
    EVENT_LOGIN_REQUIRED = 13,
    EVENT_LOGIN_DONE = 14,
    EVENT_SEND_TIMEOUT = 17,
};

class ZorvaCommListener {
public:
    virtual ~ZorvaCommListener() = default;
    virtual void notify(int /*event*/) {}
};

class ZorvaComm {
public:
    static void initialize();
    static ZorvaComm* getInstance();
    static void destroy();

    void setListener(ZorvaCommListener* l) { listener_ = l; }
    ZorvaCommListener* getListener() const { return listener_; }

    void resetState();
    void forceRetry();
    void removeSaveCommands();
    void login(const std::string& thirdPartyId, const std::string& accessToken, const std::string& platform);
    // Marks the client signed in with a stored user id (start-up with a stored token).
    void setSignedIn(const std::string& userId) { userId_ = userId; signedIn_ = true; }
    bool isSignedIn() const { return signedIn_; }
    const std::string& getUserId() const { return userId_; }
    bool isSigningIn() const { return signingIn_; }
    int getAuthState() const { return signingIn_ ? AUTH_LOGGING_IN : signedIn_ ? AUTH_LOGGED_IN : AUTH_LOGGED_OUT; }
    void setAuthState(int state) {
        signedIn_ = state == AUTH_LOGGED_IN;
        signingIn_ = state == AUTH_LOGGING_IN;
    }
    // The event the listeners are being told of; EVENT_NONE between notifications.
    int getEventType() const { return eventType_; }
    void setEventType(int event) { eventType_ = event; }
    void saveSharedObject(const Json::Value& record);

    bool getIsErrorGoogle() const { return isErrorGoogle_; }
    void setIsErrorGoogle(bool v) { isErrorGoogle_ = v; }
    const Json::Value* getErrorGoogleValue() const { return errorGoogleValue_.get(); }
    void setErrorGoogleValue(const Json::Value* v) { errorGoogleValue_.reset(v ? new Json::Value(*v) : nullptr); }
    bool getIsConnectLogin() const { return isConnectLogin_; }
    void setIsConnectLogin(bool v) { isConnectLogin_ = v; }

    bool isReady() const { return ready_; }
    double lastSendTime() const { return lastSendTime_; }

private:
    ZorvaCommListener* listener_ = nullptr;
    bool ready_ = true;
    double lastSendTime_ = 0;
    bool signedIn_ = false, signingIn_ = false;
    int eventType_ = EVENT_NONE;
    std::string userId_;
    bool isErrorGoogle_ = false, isConnectLogin_ = false;
    std::unique_ptr<Json::Value> errorGoogleValue_;
};
