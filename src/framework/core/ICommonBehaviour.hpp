#pragma once

// Everything the frame loop drives. `update` must stay harmless after `destroy`: a per-frame pass
// walks a snapshot and may still reach an element destroyed earlier in the same pass.
class ICommonBehaviour {
public:
    virtual ~ICommonBehaviour() = default;
    virtual void destroy() = 0;
    virtual void update() = 0;
};
