// A scriptable stand-in for the ad and offerwall kit: connect succeeds or fails,
// placements are ready or not, content shows and closes, currency is earned and spent.
#pragma once
#include "sdk/jni/jni.h"
#include <string>
#include <vector>

namespace adkit {

class ConnectListener {
public:
    virtual ~ConnectListener() = default;
    virtual void onConnectSuccess() {}
    virtual void onConnectFailure() {}
};

class Kit {
public:
    static Kit* getInstance();
    void setJavaVM(JavaVM* vm) { vm_ = vm; record("setJavaVM"); }
    // Answers through the listener inside the next service() call.
    void connect(const std::string& sdkKey, ConnectListener* l);
    void startSession() { sessionOn_ = true; record("startSession"); }
    void endSession() { sessionOn_ = false; record("endSession"); }
    bool isSessionOn() const { return sessionOn_; }
    bool isConnected() const { return connected_; }

    // Test controls.
    void setConnectSucceeds(bool ok) { connectSucceeds_ = ok; }
    void service();

    const std::vector<std::string>& calls() const { return calls_; }
    size_t count(const std::string& verb) const;
    void reset();

private:
    void record(const std::string& v) { calls_.push_back(v); }
    JavaVM* vm_ = nullptr;
    bool sessionOn_ = false, connected_ = false, connectSucceeds_ = true;
    ConnectListener* pendingConnect_ = nullptr;
    std::vector<std::string> calls_;
};

} // namespace adkit
