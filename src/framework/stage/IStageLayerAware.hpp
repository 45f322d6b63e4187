#pragma once
#include "platform/display/DisplayContainer.hpp"

#include <memory>

// What the stage writes into an element it adds to a layer.
class IStageLayerAware {
public:
    virtual ~IStageLayerAware() = default;
    virtual void setStageLayer(const std::shared_ptr<platform::DisplayContainer>& layer) = 0;
};
