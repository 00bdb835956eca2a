// One HTTP client for the program: requests run on a worker thread over libcurl; each
// reply is handed back on the game's thread, inside a display frame, to its callback.
#pragma once
#include "engine/ref.h"
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    void setUrl(const std::string& u) { url_ = u; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type t) { type_ = t; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, size_t len) { data_.assign(data, len); }
    const std::string& getRequestData() const { return data_; }
    void setTag(const std::string& t) { tag_ = t; }
    const std::string& getTag() const { return tag_; }
    void setHeaders(const std::vector<std::string>& h) { headers_ = h; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setResponseCallback(Callback cb) { callback_ = std::move(cb); }
    const Callback& getCallback() const { return callback_; }

private:
    std::string url_, data_, tag_;
    Type type_ = Type::GET;
    std::vector<std::string> headers_;
    Callback callback_;
};

class HttpResponse : public Ref {
public:
    // Why a transfer did not bring a usable reply; Status is a completed one other than 200.
    enum class Failure { None, Status, NoConnection, Certificate, TimedOut, Other };

    explicit HttpResponse(HttpRequest* req) : request_(req) { if (req) req->retain(); }
    // A finished exchange made by hand, for tests and fuzzing; the caller releases it.
    static HttpResponse* replay(HttpRequest* req, bool succeed, long code, const std::string& data) {
        auto* r = new HttpResponse(req);
        r->succeed_ = succeed;
        r->failure_ = succeed ? Failure::None : code ? Failure::Status : Failure::NoConnection;
        r->code_ = code;
        r->data_ = data;
        return r;
    }
    ~HttpResponse() override { if (request_) request_->release(); }
    HttpRequest* getHttpRequest() const { return request_; }
    // Only a completed transfer with status 200 counts as success.
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return code_; }
    const std::string& getResponseData() const { return data_; }
    const std::string& getErrorBuffer() const { return error_; }
    Failure getFailure() const { return failure_; }

private:
    friend class HttpClient;
    struct Adopt {};
    // Takes over a reference the caller already holds: the worker thread never touches a
    // request's count, which the game's thread changes at the same time.
    HttpResponse(HttpRequest* req, Adopt) : request_(req) {}
    HttpRequest* request_;
    bool succeed_ = false;
    Failure failure_ = Failure::Other;
    long code_ = 0;
    std::string data_, error_;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (an exchange in flight is abandoned) and drops undelivered replies.
    static void destroyInstance();

    void setTimeoutForConnect(int seconds) { std::lock_guard<std::mutex> l(mu_); connectTimeout_ = seconds; }
    void setTimeoutForRead(int seconds) { std::lock_guard<std::mutex> l(mu_); readTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    int getTimeoutForRead() const { return readTimeout_; }
    // The certificate authorities trusted; empty means the system's. Peers are always verified.
    void setCAFile(const std::string& path) { std::lock_guard<std::mutex> l(mu_); caFile_ = path; }
    std::string getCAFile() const { std::lock_guard<std::mutex> l(mu_); return caFile_; }

    // Keeps its own reference to the request until the reply is delivered.
    void send(HttpRequest* request);
    // Delivers finished replies to their callbacks; the director calls it once a frame.
    static void dispatchResponses();
    // Requests sent and not yet delivered.
    int pendingCount() const { std::lock_guard<std::mutex> l(mu_); return inFlight_; }

    ~HttpClient();

private:
    HttpClient();
    void work();
    void perform(HttpRequest* req, HttpResponse* res);
    void dispatch();

    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<HttpRequest*> queue_;
    std::deque<HttpResponse*> done_;
    int inFlight_ = 0;
    int connectTimeout_ = 30, readTimeout_ = 60;
    std::string caFile_;
    bool stop_ = false;
    std::thread worker_;
};

} // namespace eng
