/*
 * Keeps each container's ordered child list in step with the children's weak links to their
 * parent, and tells objects when they enter or leave a stage. Additions go through attach(),
 * single removals through removeChild() and whole-list switches through setChildrenList().
 * Added-to-stage events go out after the list and the parent link are both set, so listeners find
 * the object in its new place. Containers must be held by a shared_ptr before they take children,
 * because the parent link is made from shared_from_this().
 */
#include "platform/display/DisplayContainer.hpp"

#include "platform/display/Stage.hpp"

#include <algorithm>

namespace platform {

void broadcastStageEvent(const DisplayObjectPtr& root, const char* type) {
    Event e(type);
    root->dispatchEvent(e);
    if (auto c = root->asContainer()) {
        // Copied because listeners may add or remove children; one removed midway still gets the
        // event.
        auto snapshot = c->children();
        for (auto& child : snapshot) broadcastStageEvent(child, type);
    }
}

void DisplayContainer::attach(const DisplayObjectPtr& child, int index) {
    if (!child || child.get() == this) return;
    // Refuses to put a container inside its own descendant: the parent links would form a ring,
    // and walks up to the stage would not end.
    if (auto cc = child->asContainer(); cc && cc->contains(this)) return;
    // Read before the links change, since the stage is found by walking up the parents.
    Stage* before = child->stage();
    if (auto old = child->parent()) {
        auto& list = old->children_;
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
        // A move within the same container is not a removal, so a timeline keeps its placement of
        // the child.
        if (old.get() != this) old->childRemovedByCode(child.get());
    }
    // Moving between parents on the same stage sends neither event.
    if (before && before != stage()) broadcastStageEvent(child, EventType::REMOVED_FROM_STAGE);
    // Clamped after the child has left its old place: moving the first of three children to index
    // 3 leaves two, so it goes in at 2.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = std::static_pointer_cast<DisplayContainer>(shared_from_this());
    changed();
    Stage* after = stage();
    if (after && after != before) broadcastStageEvent(child, EventType::ADDED_TO_STAGE);
}

DisplayObjectPtr DisplayContainer::addChild(const DisplayObjectPtr& child) {
    int n = numChildren();
    if (child && child->parent().get() == this) --n; // moves to the top
    attach(child, n);
    return child;
}

DisplayObjectPtr DisplayContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    attach(child, index);
    return child;
}

DisplayObjectPtr DisplayContainer::removeChild(const DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Holds the child through the erase and the events, as the list may have had the last
    // reference.
    DisplayObjectPtr kept = *it;
    bool onStage = stage() != nullptr;
    children_.erase(it);
    kept->parent_.reset();
    childRemovedByCode(kept.get());
    changed();
    if (onStage) broadcastStageEvent(kept, EventType::REMOVED_FROM_STAGE);
    return kept;
}

DisplayObjectPtr DisplayContainer::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr DisplayContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

// Loops until the list is empty rather than over a copy, so children added by a listener on the
// way are removed too.
void DisplayContainer::removeChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

DisplayObjectPtr DisplayContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

int DisplayContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void DisplayContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int cur = getChildIndex(child.get());
    if (cur < 0) return;
    // The child is still counted here, so the highest index is one less than the count, which is
    // the end once it has been erased.
    index = std::clamp(index, 0, numChildren() - 1);
    children_.erase(children_.begin() + cur);
    children_.insert(children_.begin() + index, child);
    changed();
}

void DisplayContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
    std::swap(children_[a], children_[b]);
    changed();
}

void DisplayContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    // An object that is not a child gives -1, which swapChildrenAt() refuses.
    swapChildrenAt(getChildIndex(a.get()), getChildIndex(b.get()));
}

DisplayObjectPtr DisplayContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

DisplayObjectPtr DisplayContainer::findByName(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name() == name) return c;
        // A child's whole subtree is searched before its next sibling, so a match deep inside the
        // first child wins over the second child itself.
        if (auto cc = c->asContainer())
            if (auto found = cc->findByName(name)) return found;
    }
    return nullptr;
}

bool DisplayContainer::contains(const DisplayObject* obj) const {
    // Walks up from the object, so the cost follows its depth and not the size of this container.
    for (const DisplayObject* node = obj; node; ) {
        if (node == this) return true;
        auto p = node->parent();
        node = p.get();
    }
    return false;
}

Rect DisplayContainer::localBounds(bool withStrokes) const {
    Rect r = contentBounds(withStrokes);
    // Each child's box is mapped by the child's own matrix into this container's space before it
    // is joined.
    for (auto& c : children_) r = r.united(c->matrix().applyToRect(c->localBounds(withStrokes)));
    return r;
}

void DisplayContainer::setChildrenList(std::vector<DisplayObjectPtr> list) {
    Stage* st = stage();
    // Only the differences are handled: a child in both lists keeps its parent link and gets no
    // stage event, even if its position changes.
    std::vector<DisplayObjectPtr> gone, arrived;
    for (auto& c : children_)
        if (std::find(list.begin(), list.end(), c) == list.end()) gone.push_back(c);
    for (auto& c : list)
        if (std::find(children_.begin(), children_.end(), c) == children_.end()) arrived.push_back(c);
    for (auto& c : gone) c->parent_.reset();
    auto self = std::static_pointer_cast<DisplayContainer>(shared_from_this());
    for (auto& c : arrived) {
        // Going through removeChild() lets the other parent send its own stage event and, if it is
        // a timeline, mark its placement detached.
        if (auto old = c->parent(); old && old.get() != this) old->removeChild(c.get());
        c->parent_ = self;
    }
    // The new list is in place before events go out, because listeners may look at the tree or
    // change it.
    children_ = std::move(list);
    changed();
    if (st) {
        for (auto& c : gone) broadcastStageEvent(c, EventType::REMOVED_FROM_STAGE);
        for (auto& c : arrived) broadcastStageEvent(c, EventType::ADDED_TO_STAGE);
    }
}

} // namespace platform
