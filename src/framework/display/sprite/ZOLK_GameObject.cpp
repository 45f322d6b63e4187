/*
 * Implements the positions, collider source, debug outline and components of a game object. Each
 * update runs the components and then, if debugging is on, measures the collider source again and
 * redraws the outline. The outline sits on the stage's SYSTEM layer instead of under this object.
 * After destroy, the outline and the collider source are gone, and the methods that use them check
 * for that.
 */
#include "framework/display/sprite/ZOLK_GameObject.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"

#include <algorithm>

ZOLK_GameObject::ZOLK_GameObject(const ZOLK_CreateKey& key) : ZOLK_TwoPhase(key), debugShape_(std::make_shared<platform::Sprite>()) {
    // Passes the object by reference because self() cannot work yet: no shared pointer owns the
    // object during its constructor.
    colliderRect_ = sourceRect(*this);
}

ZOLK_GameObject::~ZOLK_GameObject() = default;

std::shared_ptr<ZOLK_GameObject> ZOLK_GameObject::self() {
    // Locking the weak pointer gives null when no shared pointer owns the object, where
    // shared_from_this would throw.
    return std::static_pointer_cast<ZOLK_GameObject>(weak_from_this().lock());
}

platform::Point ZOLK_GameObject::getGlobalPosition() const {
    auto p = parent();
    if (!p) return {x(), y()};
    // x and y are in the parent's space, so the parent does the conversion; setGlobalPosition goes
    // the other way through the same parent.
    return p->localToGlobal({x(), y()});
}

void ZOLK_GameObject::setGlobalPosition(platform::Point stagePoint) {
    auto p = parent();
    platform::Point local = p ? p->globalToLocal(stagePoint) : stagePoint;
    setPosition(local.x, local.y);
}

platform::Point ZOLK_GameObject::worldPosition() const {
    // With no layer set, or one that has expired, this is null and the sum runs to the top of the
    // tree.
    auto layer = stageLayer();
    return positionRelativeTo(layer.get(), "ZOLK_GameObject::worldPosition");
}

platform::Point ZOLK_GameObject::getPositionRelativeTo(const platform::DisplayObject* ancestor) const {
    return positionRelativeTo(ancestor, "ZOLK_GameObject::getPositionRelativeTo");
}

// Adds up plain offsets, ignoring any scale or rotation on the way. For an object at (5,5) in a
// container at (10,20) in a layer at (100,0), the result relative to the layer is (15,25). With a
// null ancestor and that layer as the top, it is (115,25), as the top's own position is counted
// too.
platform::Point ZOLK_GameObject::positionRelativeTo(const platform::DisplayObject* ancestor, const char* origin) const {
    platform::Point sum{x(), y()};
    std::shared_ptr<platform::DisplayContainer> p = parent();
    while (p && p.get() != ancestor) {
        sum.x += p->x();
        sum.y += p->y();
        auto next = p->parent();
        // Stops with p still on the top container, so the test below can compare it with the
        // ancestor.
        if (!next) break;
        p = next;
    }
    // Climbing past the top: a null ancestor is the top itself, anything else was not found.
    bool reached = ancestor == nullptr ? true : (p && p.get() == ancestor);
    // Not found: logged, and the sum up to the top stands in.
    if (!reached)
        ZOLK_LogSink::log(origin, "The display object passed is not an ancestor of this game object",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return sum;
}

platform::Rect ZOLK_GameObject::sourceRect(const platform::DisplayContainer& source) const {
    auto& s = const_cast<platform::DisplayContainer&>(source);
    platform::DisplayObject* top = s.root();
    // A source that is its own root passes null instead of itself.
    return source.getRect(top == &source ? nullptr : top);
}

std::shared_ptr<platform::DisplayContainer> ZOLK_GameObject::colliderSource() {
    if (colliderForgotten_) return nullptr;
    if (colliderSource_) return colliderSource_;
    return self();
}

void ZOLK_GameObject::setColliderSource(const std::shared_ptr<platform::DisplayContainer>& source) {
    colliderForgotten_ = false;
    // Storing a shared pointer to this object in itself would keep it alive for good, so null
    // stands for it. The rect below is a snapshot taken now; update measures afresh for the
    // outline but does not refresh it.
    colliderSource_ = (source.get() == this) ? nullptr : source;
    colliderRect_ = sourceRect(colliderSource_ ? *colliderSource_ : *this);
}

void ZOLK_GameObject::setDebugCollider(bool v) {
    debugCollider_ = v;
    if (!debugShape_) return; // released by destroy
    if (v)
        ZOLK_Stage::getInstance()->addElement(debugShape_, ZOLK_StageLayerTypes::SYSTEM);
    else
        ZOLK_Stage::getInstance()->removeElement(debugShape_, ZOLK_StageLayerTypes::SYSTEM);
}

void ZOLK_GameObject::update() {
    // Iterates over a copy, so components may be added or removed during an update. One added
    // waits for the next tick, and one removed before its turn is still updated in this pass.
    auto components = _components;
    for (auto& c : components) c->update();
    if (!debugCollider_ || !debugShape_ || colliderForgotten_) return;
    platform::Rect r = sourceRect(colliderSource_ ? *colliderSource_ : *this);
    auto& g = debugShape_->graphics();
    // Without the clear, each tick's rectangle would pile up on the earlier ones.
    g.clear();
    g.beginFill(0x00FF00, 0.4);
    g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
}

void ZOLK_GameObject::destroy() {
    // The list is emptied before any component is destroyed, so a component that calls back to
    // remove itself finds nothing and the loop is undisturbed.
    auto components = std::move(_components);
    _components.clear();
    for (auto& c : components) c->destroy();
    if (colliderSource_ && colliderSource_->parent().get() == this) removeChild(colliderSource_);
    colliderSource_.reset();
    // Stops colliderSource from falling back to this object now that the source pointer is null.
    colliderForgotten_ = true;
    if (debugShape_) {
        // Only a shown outline is taken off, so that destroy stays quiet before the stage exists.
        if (debugShape_->parent()) ZOLK_Stage::getInstance()->removeElement(debugShape_, ZOLK_StageLayerTypes::SYSTEM);
        debugShape_->graphics().clear();
        debugShape_.reset();
    }
}

std::int32_t ZOLK_GameObject::addComponent(const std::shared_ptr<ZOLK_AbstractComponent>& component) {
    if (!component) return -1;
    // Ids count up and are not reused after a removal. The component has its id and is in the list
    // before it is given its owner and activated, so it can already be found by id from those
    // calls.
    std::int32_t id = componentCounter_++;
    component->setId(id);
    _components.push_back(component);
    component->setGameObject(self());
    component->activate();
    return id;
}

void ZOLK_GameObject::activateComponentById(std::int32_t id) {
    if (auto c = getComponentById(id)) c->activate();
}

void ZOLK_GameObject::deactivateComponentById(std::int32_t id) {
    if (auto c = getComponentById(id)) c->deactivate();
}

void ZOLK_GameObject::activateComponentByType(std::int32_t type) {
    for (auto& c : _components)
        if (c->type() == type) c->activate();
}

void ZOLK_GameObject::deactivateComponentByType(std::int32_t type) {
    for (auto& c : _components)
        if (c->type() == type) c->deactivate();
}

void ZOLK_GameObject::removeComponentById(std::int32_t id) {
    auto it = std::find_if(_components.begin(), _components.end(), [&](auto& c) { return c->id() == id; });
    if (it == _components.end()) return;
    // This copy keeps the component alive after the erase, until its destroy has returned.
    auto c = *it;
    _components.erase(it);
    c->destroy();
}

void ZOLK_GameObject::removeComponentByType(std::int32_t type) {
    // Walks backwards and checks the index again, because deactivate or destroy may shrink the
    // list. If handling index 2 of three leaves one component, index 1 is skipped and index 0 is
    // still examined.
    for (std::size_t i = _components.size(); i-- > 0;) {
        if (i >= _components.size() || _components[i]->type() != type) continue;
        auto c = _components[i];
        c->deactivate();
        c->destroy();
        // Searched for again, as the component may have moved or already removed itself.
        auto it = std::find(_components.begin(), _components.end(), c);
        if (it != _components.end()) _components.erase(it);
    }
}

std::shared_ptr<ZOLK_AbstractComponent> ZOLK_GameObject::getComponentById(std::int32_t id) const {
    for (auto& c : _components)
        if (c->id() == id) return c;
    return nullptr;
}

std::vector<std::shared_ptr<ZOLK_AbstractComponent>> ZOLK_GameObject::getComponentByType(std::int32_t type) const {
    std::vector<std::shared_ptr<ZOLK_AbstractComponent>> out;
    for (auto& c : _components)
        if (c->type() == type) out.push_back(c);
    return out;
}
