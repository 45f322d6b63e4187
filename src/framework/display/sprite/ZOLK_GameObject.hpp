#pragma once
#include "platform/display/DisplayContainer.hpp"

#include <memory>

// Base of anything that lives on the stage. So far it only remembers the stage layer it was last
// added to.
class ZOLK_GameObject : public platform::DisplayContainer {
public:
    // Null until the stage adds the object to a layer. Held weakly: the layer owns the object.
    std::shared_ptr<platform::DisplayContainer> stageLayer() const { return stageLayer_.lock(); }
    void stageLayer(const std::shared_ptr<platform::DisplayContainer>& layer) { stageLayer_ = layer; }

private:
    std::weak_ptr<platform::DisplayContainer> stageLayer_;
};
