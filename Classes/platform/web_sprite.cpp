#include "platform/web_sprite.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scheduler.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include <cstdio>

std::string downloadImage(int) { return ""; }

WebSprite* WebSprite::create(const std::string& file) {
    auto* s = new WebSprite();
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

// Only a plain file name stays inside the writable folder.
static bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           eng::FileUtils::isSafeName(name);
}

bool WebSprite::initWithUrl(const std::string& url, std::string name) {
    eng::log("Pic ID : %s", name.c_str());
    if (!plainName(name)) {
        eng::log("WebSprite: %s is not a plain file name, nothing fetched", name.c_str());
        return false;
    }
    picId = name;
    std::string path = eng::FileUtils::getInstance()->getWritablePath() + name;
    if (eng::FileUtils::getInstance()->isFileExist(path)) {
        eng::log("try to init %s", path.c_str());
        return initWithFile(path);
    }
    eng::log("load picture -- :%s", url.c_str());
    auto* req = new eng::HttpRequest();
    req->setUrl(url);
    req->setRequestType(eng::HttpRequest::Type::GET);
    req->setTag(picId);
    // The sprite lives at least until its picture arrives or the download fails.
    req->setResponseCallback([this, keep = eng::keepAlive(this)](eng::HttpClient* c, eng::HttpResponse* r) {
        onLoaded2(c, r);
    });
    eng::HttpClient::getInstance()->send(req);
    req->release();
    imageSize = eng::Size(0, 0);
    return true;
}

void WebSprite::onLoaded2(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response || response->getResponseCode() != 200) return;
    const std::string& body = response->getResponseData();
    if (body.empty() || !response->getHttpRequest()) return;
    const std::string& tag = response->getHttpRequest()->getTag();
    if (!plainName(tag)) return;
    std::string path = eng::FileUtils::getInstance()->getWritablePath() + tag;
    eng::log("path: %s", path.c_str());
    FILE* f = std::fopen(path.c_str(), "wb+");
    if (!f) return;
    bool written = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    written = std::fclose(f) == 0 && written;
    if (!written) {
        // A half-written picture would be taken for the real one next time.
        std::remove(path.c_str());
        return;
    }
    // Runs whether or not the sprite is in a running scene yet.
    retain();
    eng::Director::getInstance()->getScheduler()->schedule(
        "WebSprite::initPicture", this, [this](float) {
            initPicture();
            release();
        },
        0.3f, 0, 0.3f, false);
}

void WebSprite::initPicture() {
    initWithFile(eng::FileUtils::getInstance()->getWritablePath() + picId);
    setImageSize(eng::Size(imageSize));
}

void WebSprite::setImageSize(const eng::Size& size) {
    if (size.height == 0 || size.width == 0) return;
    imageSize = size;
    float scale = 1;
    const eng::Size& c = getContentSize();
    if (c.width > 0 && c.height > 0) scale = size.width / c.width > size.height / c.height ? size.height / c.height : size.width / c.width;
    setScale(scale);
}
