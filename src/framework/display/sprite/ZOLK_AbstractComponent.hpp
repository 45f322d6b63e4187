#pragma once
#include "framework/core/ICommonBehaviour.hpp"

#include <cstdint>
#include <memory>

class ZOLK_GameObject;

// Behaviour attached to a game object; the owner hands out its id and activates it.
class ZOLK_AbstractComponent : public ICommonBehaviour {
public:
    explicit ZOLK_AbstractComponent(std::int32_t type);

    std::int32_t id() const { return id_; }
    bool active() const { return active_; }
    void activate() { active_ = true; }
    void deactivate() { active_ = false; }
    void destroy() override {}
    void update() override {}
    std::int32_t type() const { return type_; }

    // A null owner is refused and the old one kept.
    void setGameObject(const std::shared_ptr<ZOLK_GameObject>& owner);
    std::shared_ptr<ZOLK_GameObject> gameObject() const { return gameObject_.lock(); }

    virtual void initAnimation() {}
    virtual void endAnimation() {}

protected:
    virtual bool isAttachable() const { return true; }

    // Weak: the owner holds its components, not the other way round.
    std::weak_ptr<ZOLK_GameObject> gameObject_;

private:
    friend class ZOLK_GameObject;
    void setId(std::int32_t id) { id_ = id; }

    std::int32_t type_;
    bool active_ = false;
    std::int32_t id_ = 0;
};

using ZOLK_AbstractComponentPtr = std::shared_ptr<ZOLK_AbstractComponent>;
