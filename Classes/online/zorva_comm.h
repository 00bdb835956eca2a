// The game-server client: one object for the process. It queues server commands, sends the
// queue as one batch every 15 s and on demand, matches the reply to the commands by id, signs
// the player in, and tells its listeners of every outcome by an event number.
#pragma once
#include "engine/node.h"
#include <json/value.h>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace eng { class HttpClient; class HttpResponse; }

enum EVENT_TYPE {
    EVENT_NONE = 0,
    EVENT_SHAREDOBJECT_SAVED = 6,
    EVENT_SHAREDOBJECT_LOADED = 7,
    EVENT_RESPONSE_OK = 8,
    EVENT_RESPONSE_FAILED = 9,
    EVENT_BATCH_SENT = 10,
    EVENT_LOGIN_STARTED = 11,
    EVENT_LOGIN_TOKEN = 12,
    EVENT_LOGIN_REQUIRED = 13,
    EVENT_LOGIN_DONE = 14,
    EVENT_HAS_SHAREDOBJECT = 15,
    EVENT_RESET_RECORD = 16,
    EVENT_SEND_TIMEOUT = 17,
    EVENT_ONLINE_NAME = 18,
};

enum NETWORK_STATE { NET_OK = 0, NET_SENDING = 1, NET_FAILED = 2 };
enum AUTH_STATE { AUTH_LOGGED_IN = 0, AUTH_LOGGED_OUT = 1, AUTH_LOGGING_IN = 2 };

class ZorvaComm;

class ZorvaCommListener {
public:
    virtual ~ZorvaCommListener() = default;
    virtual void notify(ZorvaComm* /*comm*/) {}
};

// Milliseconds of the time of day in 32 bits that wrap; only differences and 0 (unset) are used.
uint32_t currentTimeMillis();
// Tests set the clock; null restores the time of day.
void setMillisClock(uint32_t (*clock)());
bool is_saveCmd(const Json::Value& command);
// The online-name rule: 7-bit only, spaces as '_', at most 12 bytes; "" when nothing is left.
std::string onlineNameFrom(std::string name);

class ZorvaComm : public eng::Node {
public:
    static void initialize();
    static ZorvaComm* getInstance();
    // Drops the instance and its timer (tests and process exit).
    static void destroy();

    std::string genUniqueId();
    void processCommandMessages();
    void onProcessCommandMessagesCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // The deciphered reply's "cmdsRes": each entry that answers a queued command, in order.
    void handleBatchEntries(const Json::Value& reply);
    Json::Value getMessagebyId(const std::string& id) const;
    bool removeMessagebyId(const std::string& id);
    void removeSaveCommands();
    void resetState();
    void forceRetry();
    // Sends at once what is queued and not yet on its way (the app is going to the
    // background, where neither the timer nor replies run).
    void sendQueuedNow();
    bool addZorvaCommListener(ZorvaCommListener* l);
    bool removeZorvaCommListener(ZorvaCommListener* l);
    bool notifyZorvaCommListener(EVENT_TYPE event);
    static void MD5(const void* data, int length, unsigned char* digest);
    void loginWithFB() {}

    // Sign-in.
    void login(const std::string& thirdPartyId, const std::string& accessToken, const std::string& platform);
    void jestlylogin(const std::string& email, const std::string& password, const std::string& userName, int autoSignup);
    void loginGuestAccount();
    void onLoginCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    // Cloud save.
    void saveSharedObject(const Json::Value& record);
    void loadSeverData(const std::string& thirdPartyId, const std::string& platform);
    // confirmed: the entry's status was "success"; only then is the record's digest kept.
    void sharedobject_save_response(const Json::Value& payload, const std::string& id, bool confirmed);
    void sharedobject_load_response(const Json::Value& payload);
    Json::Value doCompare(const Json::Value& serverCopy);
    // The server copy of a load reply's record: the merged fields, each by its type.
    static Json::Value serverCopyOf(const Json::Value& payload);

    // The queue, oldest first; cloud-save commands are added to it.
    std::deque<Json::Value>& getCommandQueue() { return commandQueue; }
    bool isReadyToSend() const { return readyToSend; }
    bool getLastRequestFailed() const { return lastRequestFailed; }
    uint32_t getLastSendTime() const { return lastSendTime; }
    bool getLoadingServerData() const { return loadingServerData; }
    void setLoadingServerData(bool v) { loadingServerData = v; }

    virtual NETWORK_STATE getNetworkState() const { return networkState; }
    virtual void setNetworkState(NETWORK_STATE v) { networkState = v; }
    virtual AUTH_STATE getAuthState() const { return authState; }
    virtual void setAuthState(AUTH_STATE v) { authState = v; }
    virtual EVENT_TYPE getEventType() const { return eventType; }
    virtual std::string getEventID() const { return eventID; }
    virtual std::string getErrorMessage() const { return errorMessage; }
    virtual void setErrorMessage(std::string v) { errorMessage = std::move(v); }
    virtual Json::Value getErrorGoogleValue() const { return errorGoogleValue; }
    virtual void setErrorGoogleValue(Json::Value v) { errorGoogleValue = std::move(v); }
    virtual bool getIsErrorEmail() const { return isErrorEmail; }
    virtual void setIsErrorEmail(bool v) { isErrorEmail = v; }
    virtual bool getIsErrorGoogle() const { return isErrorGoogle; }
    virtual void setIsErrorGoogle(bool v) { isErrorGoogle = v; }
    virtual bool getIsConnectLogin() const { return isConnectLogin; }
    virtual void setIsConnectLogin(bool v) { isConnectLogin = v; }
    virtual bool getIsSuccessLogin() const { return isSuccessLogin; }
    virtual void setIsSuccessLogin(bool v) { isSuccessLogin = v; }
    virtual std::string getJestlyID() const { return jestlyID; }
    virtual void setJestlyID(std::string v) { jestlyID = std::move(v); }
    virtual std::string getReturnErrorMsg() const { return returnErrorMsg; }
    virtual void setReturnErrorMsg(std::string v) { returnErrorMsg = std::move(v); }
    virtual std::string getReturnSccessMsg() const { return returnSccessMsg; }
    virtual void setReturnSccessMsg(std::string v) { returnSccessMsg = std::move(v); }
    virtual int getVersion() const { return version; }
    virtual void setVersion(int v) { version = v; }
    virtual std::vector<Json::Value> getFlighters() const { return flighters; }
    virtual void setFlighters(std::vector<Json::Value> v) { flighters = std::move(v); }
    virtual Json::Value getBoughtChar() const { return boughtChar; }
    virtual void setBoughtChar(Json::Value v) { boughtChar = std::move(v); }
    virtual bool getIsGuestLogin() const { return isGuestLogin; }
    virtual void setIsGuestLogin(bool v) { isGuestLogin = v; }

    // The server's scheme, host and port; the build setting unless the host points elsewhere.
    void setServerBaseUrl(const std::string& url) { serverBaseUrl = url; }
    const std::string& getServerBaseUrl() const { return serverBaseUrl; }

    // Sign-ins in a row that failed in transport; resends stop at the bound.
    int getLoginFailures() const { return loginFailures; }

    ~ZorvaComm() override;

private:
    ZorvaComm();
    // Sends a sign-in request; a resend keeps the failure count, a caller's start resets it.
    void sendLogin(const std::string& path, const std::string& tag, const Json::Value& body);
    void resendLogin(const std::string& tag);
    void loginFailed(const std::string& why);
    void startSocialLogin(const std::string& thirdPartyId, const std::string& accessToken, const std::string& platform);
    void startEmailLogin(const std::string& email, const std::string& password, const std::string& userName, int autoSignup);
    void startGuestLogin();
    // Empties the queue; a load waiting in it ends, so uploads are not blocked for good.
    void dropQueue();
    // A queued command that the batch in flight does not carry.
    bool hasUnsentCommands(const std::vector<std::string>& sent) const;
    void loadFailed();

    std::string serverBaseUrl;
    bool loadingServerData = false;
    bool lastRequestFailed = false;
    uint32_t lastSendTime = 0;
    NETWORK_STATE networkState = NET_FAILED;
    AUTH_STATE authState = AUTH_LOGGED_OUT;
    EVENT_TYPE eventType = EVENT_NONE;
    std::string eventID;
    std::string errorMessage;
    Json::Value errorGoogleValue;
    std::deque<Json::Value> commandQueue;
    bool readyToSend = true;
    bool isErrorEmail = false;
    bool isErrorGoogle = false;
    bool isConnectLogin = false;
    bool isSuccessLogin = false;
    std::string jestlyID;
    std::string returnErrorMsg;
    std::string returnSccessMsg;
    int version = 0;
    std::vector<Json::Value> flighters;
    Json::Value boughtChar;
    bool isGuestLogin = false;
    std::vector<ZorvaCommListener*> listeners;

    // Secrets for resends live only here, never in the store.
    std::string resendAccessToken, resendPassword;
    int loginFailures = 0;
    // The queued save and the digest to keep once the server confirms it.
    std::string pendingSaveId, pendingSaveDigest;
    // The ids of the commands in the batch on its way.
    std::vector<std::string> inFlightIds;
};
