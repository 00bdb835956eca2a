// The game-server client: a process-wide singleton with one listener.
#pragma once
#include <json/value.h>
#include <memory>
#include <string>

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
    std::string userId_;
    bool isErrorGoogle_ = false, isConnectLogin_ = false;
    std::unique_ptr<Json::Value> errorGoogleValue_;
};
