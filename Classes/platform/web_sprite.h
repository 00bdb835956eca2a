// A sprite whose picture comes from a web address: downloaded once into the writable
// folder under a name of the caller's, then read from that file.
#pragma once
#include "engine/sprite.h"
#include <string>

namespace eng { class HttpClient; class HttpResponse; }

class WebSprite : public eng::Sprite {
public:
    static WebSprite* create(const std::string& file);
    // False when the name is not a plain file name, or the stored file is no picture.
    bool initWithUrl(const std::string& url, std::string name);
    void initPicture();
    // Fits the picture inside the box, keeping its proportions; a box with a zero side changes nothing.
    void setImageSize(const eng::Size& size);
    void onLoaded2(eng::HttpClient* sender, eng::HttpResponse* response);
    const std::string& getPicId() const { return picId; }
    const eng::Size& getImageSize() const { return imageSize; }

private:
    WebSprite() = default;
    std::string picId;
    eng::Size imageSize;
};

// Nothing calls it.
std::string downloadImage(int);
