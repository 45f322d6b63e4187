#pragma once
#include "platform/display/DisplayObject.hpp"

#include <functional>

namespace platform {

class DisplayContainer : public DisplayObject {
public:
    bool isInteractive() const override { return true; }
    DisplayContainer* asContainer() override { return this; }
    const DisplayContainer* asContainer() const override { return this; }

    // Adding a child that already has a parent moves it here, on top (or at `index`).
    DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    // Removing something that is not a direct child does nothing and answers null.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(int a, int b);
    // The first direct child with that name.
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // Depth first, this object first; the first object below (or equal to) this one with that name.
    DisplayObjectPtr findByName(const std::string& name) const;
    // Whether `obj` is this container or lies anywhere below it.
    bool contains(const DisplayObject* obj) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect localBounds(bool withStrokes) const override;

protected:
    // Hook for subclasses that keep their own bookkeeping of children (timelines).
    virtual void childRemovedByCode(const DisplayObject*) {}
    // Replaces the whole child list (timelines switching frames); stage events follow.
    void setChildrenList(std::vector<DisplayObjectPtr> list);

private:
    void attach(const DisplayObjectPtr& child, int index);
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using DisplayContainerPtr = std::shared_ptr<DisplayContainer>;

// Sends addedToStage or removedFromStage to an object and everything below it.
void broadcastStageEvent(const DisplayObjectPtr& root, const char* type);

} // namespace platform
