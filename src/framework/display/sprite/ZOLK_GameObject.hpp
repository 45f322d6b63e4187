#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/collider/ICollider.hpp"
#include "framework/display/sprite/ZOLK_AbstractComponent.hpp"
#include "framework/stage/IStageLayerAware.hpp"
#include "platform/display/DisplayContainer.hpp"
#include "platform/display/Shape.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A display container that takes part in the frame loop: components, a tag, a collider and the
// stage layer it was last added to. Two-phase (see ZOLK_Create.hpp): built with
// ZOLK_Create<ZOLK_GameObject>(). The construction step runs the framework bases' own part
// (`constructBase`: the sprites' bitmap and frame loop, the animation's `create`), then
// `finishConstruction`, where a game class does the construction work that needs the whole object.
class ZOLK_GameObject : public platform::DisplayContainer,
                        public ICommonBehaviour,
                        public ICollider,
                        public IStageLayerAware,
                        public ZOLK_TwoPhase {
public:
    explicit ZOLK_GameObject(const ZOLK_CreateKey& key);
    ~ZOLK_GameObject() override;

    platform::Point getGlobalPosition() const;
    // Without a parent the point is taken as it is, the mirror of getGlobalPosition.
    void setGlobalPosition(platform::Point stagePoint);
    platform::Point worldPosition() const;
    // Sum of the positions up to (not including) the ancestor. When the ancestor is not above this
    // object that is logged, and the sum up to the top of the tree stands in.
    platform::Point getPositionRelativeTo(const platform::DisplayObject* ancestor) const;

    const std::optional<std::string>& tag() const { return tag_; }
    void setTag(std::optional<std::string> tag) { tag_ = std::move(tag); }

    // Null means this object itself (also after destroy: then there is no source at all).
    std::shared_ptr<platform::DisplayContainer> colliderSource();
    void setColliderSource(const std::shared_ptr<platform::DisplayContainer>& source);
    const platform::Rect& colliderRect() const { return colliderRect_; }
    bool colliderActive() const { return colliderActive_; }
    void setColliderActive(bool v) { colliderActive_ = v; }
    bool debugCollider() const { return debugCollider_; }
    void setDebugCollider(bool v);

    std::shared_ptr<platform::DisplayContainer> stageLayer() const { return stageLayer_.lock(); }
    void setStageLayer(const std::shared_ptr<platform::DisplayContainer>& layer) override { stageLayer_ = layer; }

    void update() override;
    void destroy() override;

    void onTriggerEnter(const std::shared_ptr<ZOLK_GameObject>&) override {}
    void onTriggerStay(const std::shared_ptr<ZOLK_GameObject>&) override {}
    void onTriggerExit(const std::shared_ptr<ZOLK_GameObject>&) override {}

    std::int32_t addComponent(const std::shared_ptr<ZOLK_AbstractComponent>& component);
    void activateComponentById(std::int32_t id);
    void deactivateComponentById(std::int32_t id);
    void activateComponentByType(std::int32_t type);
    void deactivateComponentByType(std::int32_t type);
    void removeComponentById(std::int32_t id);
    void removeComponentByType(std::int32_t type);
    std::shared_ptr<ZOLK_AbstractComponent> getComponentById(std::int32_t id) const;
    std::vector<std::shared_ptr<ZOLK_AbstractComponent>> getComponentByType(std::int32_t type) const;

    // The debug outline's drawing surface (null after destroy).
    const std::shared_ptr<platform::Sprite>& debugShape() const { return debugShape_; }

protected:
    // The framework bases' part of the construction step, before any `finishConstruction`; an
    // override calls its base's first.
    virtual void constructBase() {}

    std::vector<std::shared_ptr<ZOLK_AbstractComponent>> _components;

private:
    platform::Point positionRelativeTo(const platform::DisplayObject* ancestor, const char* origin) const;
    void runConstruction() final {
        constructBase();
        finishConstruction();
    }
    std::shared_ptr<ZOLK_GameObject> self();
    platform::Rect sourceRect(const platform::DisplayContainer& source) const;

    std::int32_t componentCounter_ = 0;
    std::optional<std::string> tag_;
    // Null while the source is this object, which must not own itself.
    std::shared_ptr<platform::DisplayContainer> colliderSource_;
    bool colliderForgotten_ = false;
    platform::Rect colliderRect_;
    bool colliderActive_ = true;
    bool debugCollider_ = false;
    std::shared_ptr<platform::Sprite> debugShape_;
    std::weak_ptr<platform::DisplayContainer> stageLayer_;
};

using ZOLK_GameObjectPtr = std::shared_ptr<ZOLK_GameObject>;
