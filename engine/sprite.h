// Sprites and bitmap-font labels. A sprite's size comes from its picture;
// creating one from a missing picture answers null, as the device's engine does.
#pragma once
#include "engine/node.h"
#include <string>
#include <vector>

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    static Sprite* create(); // no picture, zero size
    // Replaces the picture; false (and the old one kept) when the new one is missing.
    bool setTexture(const std::string& file);
    // As setTexture, also taking a picture the game wrote into the writable folder.
    bool initWithFile(const std::string& file);
    const std::string& getTextureName() const { return texture_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipY() const { return flipY_; }
    const char* typeName() const override { return "Sprite"; }
    std::string describe() const override { return texture_; }

protected:
    Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

private:
    std::string texture_;
    bool flipX_ = false, flipY_ = false;
};

enum class TextHAlignment { Left, Center, Right };

class LabelBMFont : public Node {
public:
    // Null when the font file is missing.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    void setString(const std::string& s);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return font_; }
    // A width above 0 fixes the label's width and wraps longer lines at their blanks;
    // 0 makes it as wide as its longest line.
    void setWidth(float width);
    float getWidth() const { return width_; }
    // Where each line sits across the label's width.
    void setAlignment(TextHAlignment a) { alignment_ = a; }
    TextHAlignment getAlignment() const { return alignment_; }
    // The lines as shown, after wrapping.
    const std::vector<std::string>& getLines() const { return lines_; }
    const char* typeName() const override { return "LabelBMFont"; }
    std::string describe() const override { return text_; }

protected:
    LabelBMFont() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

private:
    void measure();
    std::string text_, font_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    std::vector<std::string> lines_;
};

} // namespace eng
