#include "engine/http_client.h"
#include "engine/log.h"
#include <curl/curl.h>
#include <atomic>
#include <memory>

namespace eng {

namespace {
std::unique_ptr<HttpClient> instance;
std::atomic<bool> aborting{false};

size_t collect(char* p, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(p, size * n);
    return size * n;
}

// Lets a shutdown end a transfer at once instead of waiting out its time-out.
int progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return aborting ? 1 : 0; }
} // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) instance.reset(new HttpClient());
    return instance.get();
}

void HttpClient::destroyInstance() {
    if (!instance) return;
    bool started = instance->worker_.joinable();
    instance.reset();
    if (started) curl_global_cleanup();
}

HttpClient::HttpClient() {}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> l(mu_);
        stop_ = true;
        aborting = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
    aborting = false;
    for (HttpRequest* r : queue_) r->release();
    for (HttpResponse* r : done_) r->release();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // The TLS library and the worker start with the first request: a game that never
    // goes online never pays for them.
    if (!worker_.joinable()) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        worker_ = std::thread([this] { work(); });
    }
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
            if (stop_) return;
            req = queue_.front();
            queue_.pop_front();
        }
        // The response holds the worker's reference to the request from here on.
        HttpResponse* res = new HttpResponse(req);
        req->release();
        perform(req, res);
        std::lock_guard<std::mutex> l(mu_);
        done_.push_back(res);
    }
}

void HttpClient::perform(HttpRequest* req, HttpResponse* res) {
    int connectTimeout, readTimeout;
    std::string caFile;
    {
        std::lock_guard<std::mutex> l(mu_);
        connectTimeout = connectTimeout_;
        readTimeout = readTimeout_;
        caFile = caFile_;
    }
    CURL* c = curl_easy_init();
    if (!c) { res->error_ = "curl_easy_init failed"; return; }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : req->getHeaders()) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(c, CURLOPT_URL, req->getUrl().c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(connectTimeout));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(readTimeout));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &res->data_);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (req->getRequestType() == HttpRequest::Type::POST) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(req->getRequestData().size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, req->getRequestData().data());
    }
    CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &res->code_);
    res->succeed_ = rc == CURLE_OK && res->code_ == 200;
    if (rc != CURLE_OK) res->error_ = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    curl_slist_free_all(headers);
    curl_easy_cleanup(c);
}

void HttpClient::dispatchResponses() {
    if (instance) instance->dispatch();
}

void HttpClient::dispatch() {
    std::deque<HttpResponse*> ready;
    {
        std::lock_guard<std::mutex> l(mu_);
        ready.swap(done_);
    }
    for (HttpResponse* res : ready) {
        {
            std::lock_guard<std::mutex> l(mu_);
            --inFlight_;
        }
        HttpRequest* req = res->getHttpRequest();
        if (req && req->getCallback()) req->getCallback()(this, res);
        res->release();
    }
}

} // namespace eng
