/*
 * Takes text entry from a touch to the delegate through one shared pointer to the open box. A
 * touch must begin and end on a box to open it; the host's text then goes to whichever box is
 * open, is cut to its length limit, and is reported. A box that leaves the scene or is destroyed
 * clears the pointer if it was the open one, so the pointer never outlives it.
 */
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/touch.h"
#include <algorithm>

namespace eng {

namespace {
EditBox* open = nullptr;
} // namespace

std::string firstCharacters(const std::string& s, int n) {
    if (n <= 0) return s;
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < n) {
        unsigned char c = (unsigned char)s[i];
        // The lead byte gives the character's length: in "aéb" with n = 2, 'a' takes one byte and
        // é two, so i stops at 3. A stray continuation byte counts as one character.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A character cut short by the end of the string must not carry i past it.
        i = std::min(s.size(), i + len);
        ++count;
    }
    return s.substr(0, i);
}

EditBox* EditBox::create(const Size& size, const std::string& background) {
    Size picture;
    if (!TextureCache::getInstance()->lookup(background, picture)) {
        log("EditBox: missing picture %s", background.c_str());
        return nullptr;
    }
    EditBox* b = new EditBox();
    b->background_ = background;
    b->setContentSize(size);
    // The stretched background is the box's first child, under everything else.
    if (Sprite* bg = Sprite::create(background)) {
        bg->setAnchorPoint(Vec2(0, 0));
        // A box 200 wide over a picture 100 wide gets scale 2; a picture of zero width is left
        // unscaled rather than divided by.
        if (picture.width > 0) bg->setScaleX(size.width / picture.width);
        if (picture.height > 0) bg->setScaleY(size.height / picture.height);
        b->addChild(bg, -1);
    }
    b->setTouchEnabled(true);
    b->autorelease();
    return b;
}

EditBox::~EditBox() {
    if (open == this) open = nullptr;
}

void EditBox::setText(const std::string& t) { text_ = firstCharacters(t, maxLength_); }

// One star per character, found by skipping UTF-8 continuation bytes: the three bytes of "aé" show
// as two stars.
std::string EditBox::shownText() const {
    if (inputFlag_ != InputFlag::Password) return text_;
    std::string dots;
    for (size_t i = 0; i < text_.size(); ++i)
        if (((unsigned char)text_[i] & 0xC0) != 0x80) dots += '*';
    return dots;
}

bool EditBox::contains(const Touch* t) const {
    Vec2 p = convertToNodeSpace(t->getLocation());
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void EditBox::touchesBegan(const std::vector<Touch*>& touches) {
    if (!enabled_ || !isShown()) return;
    for (const Touch* t : touches)
        if (contains(t)) pressed_.push_back(t->getID());
}

void EditBox::touchesEnded(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches) {
        auto it = std::find(pressed_.begin(), pressed_.end(), t->getID());
        // A touch that began outside the box is not in the list, so sliding onto the box does not
        // open it.
        if (it == pressed_.end()) continue;
        pressed_.erase(it);
        if (enabled_ && isShown() && contains(t)) openKeyboard();
    }
}

void EditBox::touchesCancelled(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches) pressed_.erase(std::remove(pressed_.begin(), pressed_.end(), t->getID()), pressed_.end());
}

void EditBox::openKeyboard() {
    // Another tap on the open box must not report a second begin.
    if (open == this) return;
    open = this;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::onExit() {
    if (open == this) open = nullptr;
    // A finger still down when the box leaves must not open it after it comes back.
    pressed_.clear();
    Layer::onExit();
}

EditBox* EditBox::focused() { return open; }

bool EditBox::typeIntoFocused(const std::string& text) {
    EditBox* b = open;
    if (!b) return false;
    // The delegate may remove the box from its parent; this reference keeps it alive through the
    // later calls.
    b->retain();
    b->setText(text);
    // The delegate may rewrite the text; each later step reads what the box holds then.
    if (b->delegate_) b->delegate_->editBoxTextChanged(b, b->text_);
    open = nullptr;
    if (b->delegate_) b->delegate_->editBoxEditingDidEnd(b);
    if (b->delegate_) b->delegate_->editBoxReturn(b);
    b->release();
    return true;
}

} // namespace eng
