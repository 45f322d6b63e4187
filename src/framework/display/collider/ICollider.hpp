/*
 * Declares the three callbacks through which a game object learns that another one enters, stays
 * in or leaves its trigger.
 */
#pragma once
#include <memory>

class ZOLK_GameObject;

// Collision callbacks of a game object.
class ICollider {
public:
    virtual ~ICollider() = default;
    virtual void onTriggerEnter(const std::shared_ptr<ZOLK_GameObject>& other) = 0;
    virtual void onTriggerStay(const std::shared_ptr<ZOLK_GameObject>& other) = 0;
    virtual void onTriggerExit(const std::shared_ptr<ZOLK_GameObject>& other) = 0;
};
