#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace eng {

Sprite* Sprite::create(const std::string& file) {
    Size sz;
    if (!TextureCache::getInstance()->lookup(file, sz)) return nullptr;
    auto* s = new Sprite();
    s->texture_ = file;
    s->setContentSize(sz);
    s->autorelease();
    return s;
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

bool Sprite::setTexture(const std::string& file) {
    Size sz;
    if (!TextureCache::getInstance()->lookup(file, sz)) return false;
    texture_ = file;
    setContentSize(sz);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Size sz;
    if (TextureCache::getInstance()->lookupWritten(file, sz)) {
        texture_ = file;
        setContentSize(sz);
        return true;
    }
    return setTexture(file);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    if (!TextureCache::getInstance()->fileExists(fntFile)) return nullptr;
    auto* l = new LabelBMFont();
    l->font_ = fntFile;
    l->text_ = text;
    l->measure();
    l->autorelease();
    return l;
}

void LabelBMFont::setString(const std::string& s) { text_ = s; measure(); }

// Without glyph tables a label is measured as fixed-width cells of 16 x 32.
void LabelBMFont::measure() {
    size_t longest = 0, cur = 0, lines = 1;
    for (char c : text_) {
        if (c == '\n') { ++lines; cur = 0; continue; }
        if (++cur > longest) longest = cur;
    }
    setContentSize(Size(float(longest) * 16.0f, float(lines) * 32.0f));
}

} // namespace eng
