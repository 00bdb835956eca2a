/*
 * Turns reply text into JSON without letting a parse error escape, reads text members with an
 * empty string as fallback, and logs the head of a reply.
 */
#include "online/server_reply.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include <json/reader.h>
#include <memory>

bool parseJson(const std::string& text, Json::Value& out) {
    if (text.empty()) return false;
    Json::CharReaderBuilder b;
    // Nesting deeper than 64 levels makes the parser throw, which the catch below turns into
    // false.
    b["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    // Parsed into a local first, since a failed parse may leave its target partly filled.
    Json::Value v;
    std::string errs;
    try {
        if (!r->parse(text.data(), text.data() + text.size(), &v, &errs)) return false;
    } catch (const std::exception&) {
        return false;
    }
    out = std::move(v);
    return true;
}

std::string textMember(const Json::Value& v, const char* name) {
    if (!v.isObject()) return "";
    const Json::Value& m = v[name];
    return m.isString() ? m.asString() : "";
}

void logReplyHead(const eng::HttpResponse* response) {
    const eng::HttpRequest* req = response->getHttpRequest();
    if (req && !req->getTag().empty()) eng::log("%s completed", req->getTag().c_str());
    if (req)
        for (const std::string& h : req->getHeaders()) eng::log("Header: %s", h.c_str());
    eng::log("response code: %d", int(response->getResponseCode()));
}
