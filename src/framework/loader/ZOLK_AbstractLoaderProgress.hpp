#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/IWindow.hpp"
#include "framework/core/ZOLK_Create.hpp"

#include <memory>

// Contract and base of the windows that show how far a state's preload has come. The base does
// nothing; a window shows `percent` (0 to 100) in its own way. Two-phase (ZOLK_Create): the
// construction step runs the most-derived `create`, then `finishConstruction` of each class, base
// first, so whatever `create` needs must be in place in the constructor.
class ZOLK_AbstractLoaderProgress : public IWindow, public ICommonBehaviour, public ZOLK_TwoPhase,
                                    public std::enable_shared_from_this<ZOLK_AbstractLoaderProgress> {
public:
    explicit ZOLK_AbstractLoaderProgress(const ZOLK_CreateKey& key) : ZOLK_TwoPhase(key) {}

    void show() override {}
    void hide() override {}
    void destroy() override {}
    void update() override {}

    unsigned percent() const { return percent_; }
    void percent(unsigned value) { percent_ = value; }

protected:
    virtual void create() {}

private:
    void runConstruction() final {
        create();
        finishConstruction();
    }

    unsigned percent_ = 0;
};

using ZOLK_AbstractLoaderProgressPtr = std::shared_ptr<ZOLK_AbstractLoaderProgress>;
