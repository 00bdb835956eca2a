/*
 * Carries requests from the game's thread to one worker thread and brings the replies back. send()
 * queues a request and starts the worker if none runs; the worker performs one transfer at a time
 * through libcurl and stores the response; dispatch() later logs failures and runs the callbacks
 * on its caller's thread. The mutex guards both queues, the in-flight count, the settings and the
 * stop flag, and is not held during a transfer or a callback. A request's reference passes from
 * the queue to its response, whose release ends it.
 */
#include "engine/http_client.h"
#include "engine/log.h"
// Called through pointers only: the type-checking macros would name the functions directly.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <atomic>
#include <dlfcn.h>
#include <memory>

namespace eng {

namespace {
std::unique_ptr<HttpClient> instance;
// Read by the progress callback in the middle of a transfer without the mutex, hence atomic.
std::atomic<bool> aborting{false};

// libcurl calls this once per received chunk and fails the transfer if the returned count differs
// from what it passed in.
size_t collect(char* p, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(p, size * n);
    return size * n;
}

// Lets a shutdown end a transfer at once instead of waiting out its time-out.
int progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return aborting ? 1 : 0; }

// A server whose certificate or name does not check out is told apart from one that is
// not there: the first is a wrong or hostile host, the second an outage.
HttpResponse::Failure failureOf(CURLcode rc, long code) {
    switch (rc) {
    // A completed transfer can still be a failure: a 404, and also a 204, gives Status.
    case CURLE_OK: return code == 200 ? HttpResponse::Failure::None : HttpResponse::Failure::Status;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return HttpResponse::Failure::Certificate;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return HttpResponse::Failure::NoConnection;
    case CURLE_OPERATION_TIMEDOUT: return HttpResponse::Failure::TimedOut;
    default: return HttpResponse::Failure::Other;
    }
}

// Status is left unlogged because the exchange itself worked; the callback can read the code.
void logFailure(const HttpResponse* res) {
    const HttpRequest* req = res->getHttpRequest();
    const char* url = req ? req->getUrl().c_str() : "";
    const char* why = res->getErrorBuffer().c_str();
    switch (res->getFailure()) {
    case HttpResponse::Failure::None:
    case HttpResponse::Failure::Status: break;
    case HttpResponse::Failure::Certificate: log("HttpClient: %s: the server's certificate was refused: %s", url, why); break;
    case HttpResponse::Failure::NoConnection: log("HttpClient: %s: no connection: %s", url, why); break;
    case HttpResponse::Failure::TimedOut: log("HttpClient: %s: timed out: %s", url, why); break;
    case HttpResponse::Failure::Other: log("HttpClient: %s: failed: %s", url, why); break;
    }
}

// libcurl is opened with the first request rather than linked: a game that stays offline
// never maps it, nor the TLS, name-service and Kerberos libraries it pulls in.
struct Curl {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};
Curl curl;
bool curlLoaded = false;

// F is deduced from the member passed in, so the looked-up address takes that function's own type.
// False means the library lacks the name.
template <class F> bool bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

// Opened and set up once, kept for the process's life: a TLS library is not safely unloaded.
bool loadCurl() {
    // Outlives any one client, so a client made after destroyInstance() reuses the first result,
    // and a failed load is not tried again.
    static bool tried = false;
    if (tried) return curlLoaded;
    tried = true;
    // RTLD_NOW makes unresolved symbols fail here, where it can be logged, instead of at a later
    // call; RTLD_LOCAL keeps the library's names from serving later loads.
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        log("HttpClient: cannot open libcurl: %s", dlerror());
        return false;
    }
    curlLoaded = bind(lib, "curl_global_init", curl.global_init) &&
                 bind(lib, "curl_easy_init", curl.easy_init) && bind(lib, "curl_easy_setopt", curl.easy_setopt) &&
                 bind(lib, "curl_easy_perform", curl.easy_perform) &&
                 bind(lib, "curl_easy_getinfo", curl.easy_getinfo) &&
                 bind(lib, "curl_easy_cleanup", curl.easy_cleanup) &&
                 bind(lib, "curl_easy_strerror", curl.easy_strerror) &&
                 bind(lib, "curl_slist_append", curl.slist_append) &&
                 bind(lib, "curl_slist_free_all", curl.slist_free_all);
    if (!curlLoaded) log("HttpClient: libcurl lacks a function it needs");
    else curl.global_init(CURL_GLOBAL_DEFAULT);
    return curlLoaded;
}
} // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) instance.reset(new HttpClient());
    return instance.get();
}

void HttpClient::destroyInstance() {
    if (!instance) return;
    instance.reset();
}

HttpClient::HttpClient() {}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> l(mu_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
        aborting = true;
    }
    cv_.notify_all();
    // Must come before the releases: an abandoned transfer still puts its response in done_, and
    // only after the join does nobody else use the queues.
    if (worker_.joinable()) worker_.join();
    // Cleared for a later client, whose transfers would otherwise be stopped at their first
    // progress call.
    aborting = false;
    for (HttpRequest* r : queue_) r->release();
    for (HttpResponse* r : done_) r->release();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // The TLS library and the worker start with the first request: a game that never
    // goes online never pays for them.
    if (!worker_.joinable()) {
        // Has to finish before the thread starts, since the worker reads the function table and
        // curlLoaded without a lock.
        loadCurl();
        worker_ = std::thread([this] { work(); });
    }
    // Taken before the request is queued, because the worker may pick it up at once and its
    // response relies on this reference.
    request->retain();
    {
        std::lock_guard<std::mutex> l(mu_);
        queue_.push_back(request);
        ++inFlight_;
    }
    cv_.notify_one();
}

void HttpClient::work() {
    for (;;) {
        HttpRequest* req;
        {
            std::unique_lock<std::mutex> l(mu_);
            cv_.wait(l, [this] { return stop_ || !queue_.empty(); });
            // Stopping wins over waiting requests; those left in the queue are released by the
            // destructor.
            if (stop_) return;
            req = queue_.front();
            queue_.pop_front();
        }
        // The response holds the queue's reference to the request from here on.
        HttpResponse* res = new HttpResponse(req, HttpResponse::Adopt{});
        // Runs unlocked, so send() and dispatch() do not wait for the network.
        perform(req, res);
        std::lock_guard<std::mutex> l(mu_);
        done_.push_back(res);
    }
}

void HttpClient::perform(HttpRequest* req, HttpResponse* res) {
    int connectTimeout, readTimeout;
    std::string caFile;
    {
        // Copied under the lock because the setters may run on another thread meanwhile; a change
        // applies from the next transfer on.
        std::lock_guard<std::mutex> l(mu_);
        connectTimeout = connectTimeout_;
        readTimeout = readTimeout_;
        caFile = caFile_;
    }
    // The failure kind keeps its initial value, Other, so the request still comes back to its
    // callback as a failed one.
    if (!curlLoaded) {
        res->error_ = "no HTTP library";
        return;
    }
    CURL* c = curl.easy_init();
    if (!c) { res->error_ = "curl_easy_init failed"; return; }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : req->getHeaders()) headers = curl.slist_append(headers, h.c_str());
    curl.easy_setopt(c, CURLOPT_URL, req->getUrl().c_str());
    curl.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which is not sound in a program with several
    // threads.
    curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The option call is variadic and reads a long, so an int must be widened here.
    curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(connectTimeout));
    curl.easy_setopt(c, CURLOPT_TIMEOUT, long(readTimeout));
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to name the host being contacted; VERIFYPEER alone checks only
    // the chain.
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl.easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    curl.easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl.easy_setopt(c, CURLOPT_WRITEDATA, &res->data_);
    // libcurl skips the progress callback unless this is 0, and shutdown would then have to wait
    // for the transfer to end.
    curl.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    if (headers) curl.easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (req->getRequestType() == HttpRequest::Type::POST) {
        curl.easy_setopt(c, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. libcurl does not copy the body, so the
        // request must stay unchanged until the transfer returns.
        curl.easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(req->getRequestData().size()));
        curl.easy_setopt(c, CURLOPT_POSTFIELDS, req->getRequestData().data());
    }
    CURLcode rc = curl.easy_perform(c);
    // Stays 0 when no reply arrived. Redirects are not followed, so a 301 arrives here as such and
    // counts as Status.
    curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &res->code_);
    res->succeed_ = rc == CURLE_OK && res->code_ == 200;
    res->failure_ = failureOf(rc, res->code_);
    // libcurl may leave the buffer empty; the general text for the code then stands in.
    if (rc != CURLE_OK) res->error_ = errbuf[0] ? errbuf : curl.easy_strerror(rc);
    curl.slist_free_all(headers);
    curl.easy_cleanup(c);
}

void HttpClient::dispatchResponses() {
    // Does not go through getInstance(), so a frame in a game that sent nothing creates no client.
    if (instance) instance->dispatch();
}

void HttpClient::dispatch() {
    std::deque<HttpResponse*> ready;
    {
        std::lock_guard<std::mutex> l(mu_);
        // Taking the whole batch at once lets callbacks run without the mutex, so they can call
        // send(), which locks it. Replies finishing meanwhile wait for the next call.
        ready.swap(done_);
    }
    for (HttpResponse* res : ready) {
        {
            std::lock_guard<std::mutex> l(mu_);
            // Lowered before the callback: with two requests pending, the first callback reads a
            // pendingCount() of 1.
            --inFlight_;
        }
        logFailure(res);
        HttpRequest* req = res->getHttpRequest();
        if (req && req->getCallback()) req->getCallback()(this, res);
        // Drops the response and, with it, its hold on the request; a callback that needs either
        // for longer must retain it.
        res->release();
    }
}

} // namespace eng
