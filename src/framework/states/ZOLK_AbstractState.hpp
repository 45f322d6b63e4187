#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/states/ZOLK_AbstractStateParameters.hpp"
#include "framework/states/ZOLK_StateTypes.hpp"

#include <memory>
#include <vector>

class ZOLK_AbstractGameLoop;
class ZOLK_AbstractLoaderProgress;
class ZOLK_ItemCompleteEvent;

// Base of every screen state. Two-phase (ZOLK_Create; the loop does it from a ZOLK_StateClass): the
// constructor keeps the parameters, the construction step takes the loop from them, runs `create`
// and then `finishConstruction` of each class, base first.
//
// A state may wait for loader items (`loadResources`), optionally behind a progress window that
// follows the loader's percentage every frame. The wait ends when every item is complete: the
// window is destroyed, the state is READY again and `loadResourcesComplete` runs. An item that
// fails never completes, so the wait goes on (LOADING, its window up) until the item is loaded
// again and completes; the loader logs the failure. A state destroyed mid-wait destroys its window.
class ZOLK_AbstractState : public ICommonBehaviour, public ZOLK_TwoPhase,
                           public std::enable_shared_from_this<ZOLK_AbstractState> {
public:
    ZOLK_AbstractState(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_TwoPhase(key), _params(std::move(params)) {}
    ~ZOLK_AbstractState() override;

    // Called by the loop right after `update` in every frame; serves a resource wait, and does
    // nothing while none runs.
    virtual void updateProgress();
    void update() override {}
    // The base part ends a running resource wait and removes its window; derived states call it
    // from their own destroy.
    void destroy() override;
    int state() const { return _state; }

    // Waits for the loader items `ids` and asks the loader to load them. With showProgress, the
    // given window (or a new default one) is shown and follows the loader's percentage.
    void loadResources(const std::vector<int>& ids, bool showProgress,
                       std::shared_ptr<ZOLK_AbstractLoaderProgress> progress = nullptr);

protected:
    // Builds the screen.
    virtual void create() {}
    // Once, when every waited item is complete.
    virtual void loadResourcesComplete() {}

    int _state = ZOLK_StateTypes::READY;
    std::shared_ptr<ZOLK_AbstractStateParameters> _params;
    // Weak: the loop owns its current state.
    std::weak_ptr<ZOLK_AbstractGameLoop> _gameLoop;

private:
    void runConstruction() final;
    void onItemComplete(const ZOLK_ItemCompleteEvent& event);
    // Stops listening, destroys the window and turns READY.
    void endWait();
    void stopListening();

    std::vector<int> _resourceIds;
    std::shared_ptr<ZOLK_AbstractLoaderProgress> _progress;
    bool _showProgress = false;
    bool _waiting = false;
    // On the loader's listener list, keyed by this object's address.
    bool _listening = false;
};

using ZOLK_AbstractStatePtr = std::shared_ptr<ZOLK_AbstractState>;
