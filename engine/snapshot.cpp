/*
 * Paints a scene tree into an RGB buffer in software and saves it as a PNG, or lists the boxes of
 * its sprites and labels. Both entry points start from the root's ancestor transform and use
 * walkDrawn, which composes each node's world transform and hands node and transform to a visitor.
 * The picture visitor picks a drawing routine by node type, and these routines put boxes and
 * FreeType text on the Canvas. Drawing order decides what covers what, since each pixel is blended
 * over what is already there.
 */
#include "engine/snapshot.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <vector>

namespace eng {

namespace {

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    // The defaults form the identity, so an untouched Affine leaves points where they are.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(float x, float y) const { return Vec2(a * x + c * y + tx, b * x + d * y + ty); }
    // Applying the result equals applying local first and this second, which is why parents call
    // then on the child's transform and not the reverse.
    Affine then(const Affine& local) const { // this * local
        Affine r;
        r.a = a * local.a + c * local.b;
        r.b = b * local.a + d * local.b;
        r.c = a * local.c + c * local.d;
        r.d = b * local.c + d * local.d;
        r.tx = a * local.tx + c * local.ty + tx;
        r.ty = b * local.tx + d * local.ty + ty;
        return r;
    }
    // Length of a unit x step after the transform. It is never negative, so a mirrored node
    // reports the same scale as an unmirrored one.
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
};

// Position, then rotation (degrees, clockwise), then scale, about the anchor.
Affine localTransform(const Node* n) {
    const Size& s = n->getContentSize();
    float ax = n->getAnchorPoint().x * s.width, ay = n->getAnchorPoint().y * s.height;
    // With y upward a positive mathematical angle turns counterclockwise, so the sign is flipped
    // to make positive degrees clockwise.
    float rad = -n->getRotation() * 3.14159265f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * n->getScaleX();
    m.b = sn * n->getScaleX();
    m.c = -sn * n->getScaleY();
    m.d = cs * n->getScaleY();
    // Shifts the box so that the anchor lands on the position. For a 100 x 50 node with anchor
    // (0.5, 0.5), scale 2 and position (200, 100), tx is 200 - 100 = 100 and ty is 100 - 50 = 50,
    // so the box spans 100..300 by 50..150.
    m.tx = n->getPositionX() - (m.a * ax + m.c * ay);
    m.ty = n->getPositionY() - (m.b * ax + m.d * ay);
    return m;
}

// Holds three bytes per pixel with the top row first, as PNG wants it, while callers use y upward.
// It also owns the FreeType library and face, which are opened on the first need for text.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 3, 0) {
        for (size_t i = 0; i < px_.size(); i += 3) { px_[i] = 32; px_[i + 1] = 32; px_[i + 2] = 40; }
    }
    ~Canvas() {
        // The face goes first, because closing the library also destroys the faces opened from it.
        if (face_) FT_Done_Face(face_);
        if (ft_) FT_Done_FreeType(ft_);
    }

    // x, y in engine pixels (y upward).
    void blend(int x, int y, Color3B c, float alpha) {
        // Clipping to the picture happens here for every pixel, so text may run past the edges
        // without checks of its own.
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
        if (alpha > 1) alpha = 1;
        // Turns the upward y into a row from the top: in a picture 100 high, y = 0 is row 99.
        uint8_t* p = &px_[(size_t(h_ - 1 - y) * size_t(w_) + size_t(x)) * 3];
        p[0] = uint8_t(float(p[0]) + (float(c.r) - float(p[0])) * alpha);
        p[1] = uint8_t(float(p[1]) + (float(c.g) - float(p[1])) * alpha);
        p[2] = uint8_t(float(p[2]) + (float(c.b) - float(p[2])) * alpha);
    }

    // The node's box (0..w, 0..h) through m, filled, with a darker edge when outlined.
    void fillBox(const Affine& m, const Size& s, Color3B c, float alpha, bool outline) {
        if (s.width <= 0 || s.height <= 0 || alpha <= 0) return;
        int x0, y0, x1, y1;
        bounds(m, s, x0, y0, x1, y1);
        float det = m.a * m.d - m.b * m.c;
        // A zero scale flattens the box to a line or point, and the inverse below would divide by
        // zero.
        if (det == 0) return;
        Color3B edge(uint8_t(c.r / 2), uint8_t(c.g / 2), uint8_t(c.b / 2));
        // One picture pixel measured in node units, which keeps the outline about a pixel wide at
        // any scale: at scale 2 it is 0.5. The small floor avoids dividing by zero.
        float edgeU = 1.0f / std::max(m.scaleX(), 1e-6f), edgeV = 1.0f / std::max(m.scaleY(), 1e-6f);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Samples the pixel's centre and maps it back through the inverse transform, so a
                // rotated box is filled without gaps.
                float px = float(x) + 0.5f - m.tx, py = float(y) + 0.5f - m.ty;
                float u = (m.d * px - m.c * py) / det, v = (-m.b * px + m.a * py) / det;
                // The far edges are excluded, so two boxes that touch do not both paint the pixels
                // along their border.
                if (u < 0 || v < 0 || u >= s.width || v >= s.height) continue;
                bool onEdge = outline && (u < edgeU || v < edgeV || u >= s.width - edgeU || v >= s.height - edgeV);
                // The edge is at least 0.8 opaque, so a faint sprite still shows its outline.
                blend(x, y, onEdge ? edge : c, onEdge ? std::max(alpha, 0.8f) : alpha);
            }
        }
    }

    // Axis-aligned box around the four transformed corners, clamped to the picture. A box wholly
    // outside comes out with its first bound above its last, so loops over it do nothing.
    void bounds(const Affine& m, const Size& s, int& x0, int& y0, int& x1, int& y1) const {
        Vec2 p[4] = {m.apply(0, 0), m.apply(s.width, 0), m.apply(0, s.height), m.apply(s.width, s.height)};
        float lx = p[0].x, hx = p[0].x, ly = p[0].y, hy = p[0].y;
        for (const Vec2& q : p) {
            lx = std::min(lx, q.x); hx = std::max(hx, q.x);
            ly = std::min(ly, q.y); hy = std::max(hy, q.y);
        }
        x0 = std::max(0, int(std::floor(lx))); x1 = std::min(w_ - 1, int(std::ceil(hx)));
        y0 = std::max(0, int(std::floor(ly))); y1 = std::min(h_ - 1, int(std::ceil(hy)));
    }

    bool fontReady() {
        // The outcome of the first attempt is kept, so a missing font is logged once and not for
        // every label.
        if (fontTried_) return face_ != nullptr;
        fontTried_ = true;
        if (FT_Init_FreeType(&ft_) != 0) { ft_ = nullptr; return false; }
        if (FT_New_Face(ft_, kFontPath, 0, &face_) != 0) {
            face_ = nullptr;
            log("snapshot: no font at %s, texts left out", kFontPath);
            return false;
        }
        return true;
    }

    int textWidth(const std::string& line, int pixels) {
        if (!fontReady() || pixels < 1) return 0;
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels));
        int w = 0;
        // FreeType gives advances in 1/64 pixel, so the shift by 6 yields whole pixels: 640
        // becomes 10. The text method steps by the same rounding, which keeps alignment consistent
        // with what is drawn.
        for (unsigned char ch : line)
            if (FT_Load_Char(face_, ch, FT_LOAD_DEFAULT) == 0) w += int(face_->glyph->advance.x >> 6);
        return w;
    }

    // One line with its top-left corner at (x, top) in engine pixels, clipped to the
    // horizontal band [clipL, clipR].
    void text(const std::string& line, int x, int top, int pixels, Color3B c, float alpha, int clipL, int clipR) {
        if (!fontReady() || pixels < 3) return;
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels));
        // With y upward the baseline lies below the top by the font's ascender.
        int baseline = top - int(face_->size->metrics.ascender >> 6);
        for (unsigned char ch : line) {
            if (FT_Load_Char(face_, ch, FT_LOAD_RENDER) != 0) continue;
            FT_GlyphSlot g = face_->glyph;
            const FT_Bitmap& bm = g->bitmap;
            for (unsigned r = 0; r < bm.rows; ++r) {
                for (unsigned col = 0; col < bm.width; ++col) {
                    int gx = x + g->bitmap_left + int(col);
                    if (gx < clipL || gx > clipR) continue;
                    // bitmap_top is the height of the glyph's first row above the baseline, and
                    // later rows go down from there.
                    int gy = baseline + g->bitmap_top - int(r);
                    // The glyph bitmap holds coverage from 0 to 255, which thins the alpha at
                    // smooth edges.
                    blend(gx, gy, c, alpha * float(bm.buffer[r * unsigned(bm.pitch) + col]) / 255.0f);
                }
            }
            x += int(g->advance.x >> 6);
        }
    }

    bool save(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        // libpng reports a later error by jumping back to this setjmp, so the branch serves both
        // failed setup and failed writing.
        if (!png || !info || setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, info ? &info : nullptr);
            std::fclose(f);
            return false;
        }
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w_), png_uint_32(h_), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h_; ++y) png_write_row(png, const_cast<png_bytep>(&px_[size_t(y) * size_t(w_) * 3]));
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        // Buffered data may reach the disk only on closing, so a failure here counts as a failed
        // save.
        return std::fclose(f) == 0;
    }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
    FT_Library ft_ = nullptr;
    FT_Face face_ = nullptr;
    bool fontTried_ = false;
};

void drawSprite(Canvas& cv, const Sprite* s, const Affine& m) {
    const Size& size = s->getContentSize();
    float alpha = float(s->getOpacity()) / 255.0f;
    cv.fillBox(m, size, snapshotColorOf(s->getTextureName()), alpha, true);
    if (alpha <= 0) return;
    int x0, y0, x1, y1;
    cv.bounds(m, size, x0, y0, x1, y1);
    // The name shrinks to fit low boxes: 10 pixels high gives size 8, while 7 gives 5 and the name
    // is left out.
    int pixels = std::min(14, (y1 - y0) - 2);
    if (pixels >= 6) cv.text(s->getTextureName(), x0 + 2, y1 - 1, pixels, Color3B(0, 0, 0), alpha, x0, x1);
}

const int kMinTextPixels = 12;

void drawLabel(Canvas& cv, const LabelBMFont* l, const Affine& m) {
    const Size& size = l->getContentSize();
    const std::vector<std::string>& lines = l->getLines();
    if (lines.empty()) return;
    // The box height is shared evenly by the lines, which matches how the label measures itself.
    float lineH = size.height / float(lines.size());
    float alpha = float(l->getOpacity()) / 255.0f;
    // Small print stays readable: a picture is for reading what the screen says.
    int pixels = std::max(kMinTextPixels, int(lineH * m.scaleY() * 0.8f));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line in its band of the label's box, placed across it as the label aligns.
        float topV = size.height - lineH * float(i);
        // Top of this line's band in label units: two lines in a height of 64 start at 64 and 32.
        Vec2 left = m.apply(0, topV), right = m.apply(size.width, topV);
        // A mirrored or half-turned label has its ends reversed; text is still drawn left to
        // right.
        if (right.x < left.x) std::swap(left, right);
        int width = cv.textWidth(lines[i], pixels);
        int x = int(left.x);
        if (l->getAlignment() == TextHAlignment::Center) x = int((left.x + right.x) / 2) - width / 2;
        else if (l->getAlignment() == TextHAlignment::Right) x = int(right.x) - width;
        int top = int(left.y) - int(lineH * m.scaleY() * 0.1f);
        // A black copy one pixel right and down acts as a shadow and must come before the coloured
        // text. The huge right bound means no clipping to the label's box.
        cv.text(lines[i], x + 1, top - 1, pixels, Color3B(0, 0, 0), alpha, 0, 1 << 30);
        cv.text(lines[i], x, top, pixels, l->getColor(), alpha, 0, 1 << 30);
    }
}

// A text box shows its text in its font size and colour, left aligned and vertically centred.
void drawEditBox(Canvas& cv, const EditBox* e, const Affine& m) {
    int x0, y0, x1, y1;
    cv.bounds(m, e->getContentSize(), x0, y0, x1, y1);
    int pixels = std::min(int(float(e->getFontSize()) * std::fabs(m.scaleY())), (y1 - y0) - 4);
    if (pixels < 6) return;
    // Passed to text as the line's top, not its baseline: half the type size above the middle. For
    // a box from 10 to 40 and size 20 that is 25 + 10 = 35.
    int baseline = (y0 + y1) / 2 + pixels / 2;
    cv.text(e->shownText(), x0 + 9, baseline - 1, pixels, Color3B(0, 0, 0), 1.0f, x0, x1);
    cv.text(e->shownText(), x0 + 8, baseline, pixels, e->getFontColor(), 1.0f, x0, x1);
}

// Every visible node in the order it is drawn, with its world transform.
// With textsOnTop, a node's labels come after its other children above it: a stand-in
// box drawn later would hide the words that the real, mostly see-through picture shows.
template <class Visit> void walkDrawn(const Node* n, const Affine& parent, Visit& visit, bool textsOnTop = false) {
    // Returning here skips the whole subtree, so children of a hidden node are not drawn either.
    if (!n->isVisible()) return;
    Affine m = parent.then(localTransform(n));
    // Relies on the list being sorted by z: the first loop stops at the first child that is not
    // negative, and i then marks where the rest begin.
    const std::vector<Node*>& kids = n->getChildren();
    size_t i = 0;
    // Children below zero draw under their parent.
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) walkDrawn(kids[i], m, visit, textsOnTop);
    visit(n, m);
    // Without textsOnTop one pass visits the remaining children in z order. With it, pass 0 takes
    // the non-labels and pass 1 the labels; labels below zero have already been drawn under the
    // parent.
    for (int pass = textsOnTop ? 0 : 1; pass < 2; ++pass)
        for (size_t k = i; k < kids.size(); ++k) {
            bool text = dynamic_cast<const LabelBMFont*>(kids[k]) != nullptr;
            if (!textsOnTop || text == (pass == 1)) walkDrawn(kids[k], m, visit, textsOnTop);
        }
}

Affine rootBase(const Node* root) {
    // The root's own place counts too: start from its parent's world transform.
    Affine base;
    // Climbs towards the top and puts each ancestor's transform in front of what is gathered so
    // far. The ancestors' visibility is not consulted.
    for (const Node* p = root->getParent(); p; p = p->getParent()) base = localTransform(p).then(base);
    return base;
}

} // namespace

Color3B snapshotColorOf(const std::string& name) {
    // An FNV-1a hash that wraps at 32 bits and gives the same colour for a name in every run.
    // Seven bits of it go to each channel, so values lie between 96 and 223.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) { h ^= ch; h *= 16777619u; }
    // Mid-range channels, so black names stay readable.
    return Color3B(uint8_t(96 + (h & 0x7f)), uint8_t(96 + ((h >> 8) & 0x7f)), uint8_t(96 + ((h >> 16) & 0x7f)));
}

bool writeSnapshot(Node* root, const std::string& pngPath, int width, int height) {
    if (!root || width <= 0 || height <= 0) {
        log("snapshot refused: %s", root ? "empty picture size" : "no scene");
        return false;
    }
    Canvas cv(width, height);
    // Nodes of other types paint nothing themselves, but the walk still goes through their
    // children.
    auto draw = [&cv](const Node* n, const Affine& m) {
        if (auto* s = dynamic_cast<const Sprite*>(n)) drawSprite(cv, s, m);
        else if (auto* l = dynamic_cast<const LabelBMFont*>(n)) drawLabel(cv, l, m);
        else if (auto* e = dynamic_cast<const EditBox*>(n)) drawEditBox(cv, e, m);
        else if (dynamic_cast<const LayerColor*>(n))
            cv.fillBox(m, n->getContentSize(), n->getColor(), float(n->getOpacity()) / 255.0f, false);
    };
    walkDrawn(root, rootBase(root), draw, true);
    if (!cv.save(pngPath)) {
        log("snapshot: cannot write %s", pngPath.c_str());
        return false;
    }
    return true;
}

std::vector<DrawnBox> drawnBoxes(Node* root) {
    std::vector<DrawnBox> out;
    if (!root) return out;
    // Unlike Canvas::bounds this does not clamp, so a box may lie partly or wholly outside the
    // window.
    auto collect = [&out](const Node* n, const Affine& m) {
        bool sprite = dynamic_cast<const Sprite*>(n) != nullptr;
        bool label = !sprite && dynamic_cast<const LabelBMFont*>(n) != nullptr;
        if (!sprite && !label) return;
        const Size& sz = n->getContentSize();
        Vec2 p[4] = {m.apply(0, 0), m.apply(sz.width, 0), m.apply(0, sz.height), m.apply(sz.width, sz.height)};
        DrawnBox b{n, label, p[0].x, p[0].y, p[0].x, p[0].y, float(n->getOpacity()) / 255.0f};
        for (const Vec2& q : p) {
            b.left = std::min(b.left, q.x), b.right = std::max(b.right, q.x);
            b.bottom = std::min(b.bottom, q.y), b.top = std::max(b.top, q.y);
        }
        out.push_back(b);
    };
    // Labels are not lifted here, so the list follows plain z order and can differ from the
    // picture's order.
    walkDrawn(root, rootBase(root), collect);
    return out;
}

} // namespace eng
