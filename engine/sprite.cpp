/*
 * Creates sprites and bitmap-font labels and gives each a content size without decoding pictures
 * or glyphs here. A sprite takes its size from the texture cache, and a label computes its own by
 * breaking the text into lines of fixed cells. Each setter that affects a label's layout runs
 * measure again, so lines and size stay in step.
 */
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include <algorithm>

namespace eng {

Sprite* Sprite::create(const std::string& file) {
    Size sz;
    if (!TextureCache::getInstance()->lookup(file, sz)) return nullptr;
    auto* s = new Sprite();
    s->texture_ = file;
    s->setContentSize(sz);
    // Hands the creator's only reference to the pool, so the caller must retain the sprite to keep
    // it past the next drain.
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
    // On failure the previous texture and size stay as they were.
    if (!TextureCache::getInstance()->lookup(file, sz)) return false;
    texture_ = file;
    setContentSize(sz);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Size sz;
    // Written files are looked up first and win over the ordinary lookup of the same name.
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

// Zero or a negative width turns wrapping off.
void LabelBMFont::setWidth(float width) { width_ = width > 0 ? width : 0; measure(); }

namespace {
// Without glyph tables a label is measured as fixed-width cells of 16 x 32.
const float kCellW = 16.0f, kCellH = 32.0f;

// One line broken at its blanks so that no piece runs past `cells` characters; a word
// longer than that keeps a line to itself.
void wrapLine(const std::string& line, size_t cells, std::vector<std::string>& out) {
    if (cells == 0 || line.size() <= cells) return out.push_back(line);
    std::string cur;
    bool lineStart = true, broken = false; // blanks where a line was broken are dropped
    size_t start = 0;
    // Using <= lets a trailing blank yield one last empty word, so the blank is kept.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(start, end - start);
        start = end + 1;
        // The extra 1 is the joining blank. With 6 cells, "aa bbb cc" fills the first line with
        // "aa bbb" and moves "cc" to the next.
        if (!lineStart && cur.size() + 1 + word.size() > cells) {
            while (cur.size() > 1 && cur.back() == ' ') cur.pop_back();
            out.push_back(cur);
            cur.clear();
            lineStart = broken = true;
        }
        if (lineStart) {
            // Drops extra blanks after a break, while blanks that open the original line are kept.
            if (word.empty() && broken) continue;
            cur = word;
            lineStart = false;
        } else {
            cur += " " + word;
        }
    }
    out.push_back(cur);
}
} // namespace

void LabelBMFont::measure() {
    lines_.clear();
    // At least one cell, because 0 means no wrapping to wrapLine. A width of 100 gives 6 cells.
    size_t cells = width_ > 0 ? std::max<size_t>(1, size_t(width_ / kCellW)) : 0;
    size_t start = 0;
    for (;;) {
        size_t end = text_.find('\n', start);
        wrapLine(text_.substr(start, end == std::string::npos ? std::string::npos : end - start), cells, lines_);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    size_t longest = 0;
    for (const std::string& l : lines_) longest = std::max(longest, l.size());
    // A set width is used as it is, even if a long word overruns it. Otherwise "AB\nCDE" measures
    // 48 x 64, and empty text still counts as one line, 0 x 32.
    float w = width_ > 0 ? width_ : float(longest) * kCellW;
    setContentSize(Size(w, float(lines_.size()) * kCellH));
}

} // namespace eng
