// The node tree: parent and children, local z with ties kept in insertion order.
#pragma once
#include "engine/ref.h"
#include "engine/types.h"
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Declares the tree that everything on screen hangs from: a node combines a parent link, a child
// list, a transform, looks and a running flag, and the layer types build on it. Derived types hook
// in through virtuals such as init, onEnter, onExit and update. The transform setters only write
// fields; world positions come from walking the ancestors when asked. Update and timer callbacks
// go through the scheduler, which holds plain node pointers. New objects start with one reference,
// inherited from Ref.
class Touch;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Tree.
    void addChild(Node* child, int z = 0, int tag = -1);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeAllChildren();
    void reorderChild(Node* child, int z);
    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    // Children sorted by z, ties in insertion order.
    const std::vector<Node*>& getChildren() const;
    // Counts without needing the order, so unlike getChildren it has no reason to touch the sort.
    size_t getChildrenCount() const { return children_.size(); }

    // Transform and looks.
    void setPosition(float x, float y) { x_ = x; y_ = y; }
    void setPosition(const Vec2& p) { x_ = p.x; y_ = p.y; }
    Vec2 getPosition() const { return Vec2(x_, y_); }
    float getPositionX() const { return x_; }
    float getPositionY() const { return y_; }
    void setPositionX(float x) { x_ = x; }
    void setPositionY(float y) { y_ = y; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Reports the x scale alone: after setScaleX(2) and setScaleY(3) it returns 2. Use the
    // per-axis getters when the two may differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float deg) { rotation_ = deg; }
    float getRotation() const { return rotation_; }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) { size_ = s; }
    const Size& getContentSize() const { return size_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    int getZOrder() const { return z_; }
    void setZOrder(int z);
    unsigned orderOfArrival() const { return arrival_; }

    // Box in the parent's space: anchor, position, scale (no rotation).
    Rect boundingBox() const;
    // Point from this node's space to the world (root) space and back; honours scale,
    // position and anchor of every ancestor (rotation is ignored for hit tests).
    Vec2 convertToWorldSpace(const Vec2& p) const;
    Vec2 convertToNodeSpace(const Vec2& p) const;
    // True when this node and every ancestor are visible.
    bool isShown() const;

    // Running.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // Scheduling.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Does nothing by default. The scheduler passes in the frame's seconds once the node is
    // registered and not paused.
    virtual void update(float) {}
    void schedule(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat = kRepeatForever, float delay = 0);
    void unschedule(const std::string& key);
    // One below the largest 32-bit unsigned value. The scheduler tests repeat for equality with it
    // and then skips the run count, so the exact value matters.
    static constexpr unsigned kRepeatForever = 0xfffffffe;

    // For dumps and snapshots.
    virtual const char* typeName() const { return "Node"; }
    virtual std::string describe() const { return ""; }

private:
    void sortChildren() const;
    Node* parent_ = nullptr;
    // Plain pointers, so the vector itself neither retains nor releases a child. It is mutable,
    // like dirty_, so that the const sortChildren can reorder it.
    mutable std::vector<Node*> children_;
    mutable bool dirty_ = false;
    float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    // A fraction of the content size, not pixels: with a 100 x 50 node, (0.5, 0.5) is the point
    // (50, 25).
    Vec2 anchor_{0, 0};
    Size size_;
    bool visible_ = true;
    // The node's own value, 0 for clear to 255 for opaque. The snapshot divides it by 255 and does
    // not multiply in the parents' values.
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    int z_ = 0;
    unsigned arrival_ = 0;
    bool running_ = false;
};

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

// A layer can receive touches once it is touch-enabled and running.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void onEnter() override;
    void onExit() override;
    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    // A cancelled touch is treated as an ended one unless a subclass overrides this, so a layer
    // that handles just touchesEnded still gets to finish its gesture.
    virtual void touchesCancelled(const std::vector<Touch*>& t) { touchesEnded(t); }
    const char* typeName() const override { return "Layer"; }

private:
    void updateRegistration();
    bool touchEnabled_ = false;
    bool registered_ = false;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& c);
    static LayerColor* create(const Color4B& c, float w, float h);
    virtual bool initWithColor(const Color4B& c);
    virtual bool initWithColor(const Color4B& c, float w, float h);
    const char* typeName() const override { return "LayerColor"; }
};

} // namespace eng
