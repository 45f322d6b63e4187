#include "framework/states/ZOLK_AbstractState.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"
#include "framework/loader/ZOLK_Loader.hpp"

void ZOLK_AbstractState::runConstruction() {
    if (auto loop = _params ? _params->gameLoop() : nullptr)
        _gameLoop = loop;
    else
        ZOLK_LogSink::log("ZOLK_AbstractState::Constructor", "gameloop parameter is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    create();
    finishConstruction();
}

void ZOLK_AbstractState::loadResources(const std::vector<int>& ids, bool showProgress,
                                       std::shared_ptr<ZOLK_AbstractLoaderProgress> progress) {
    // A new wait replaces one still running.
    if (_waiting) endWait();
    _resourceIds = ids;
    _state = ZOLK_StateTypes::LOADING;
    _showProgress = showProgress;
    _waiting = true;
    if (showProgress) {
        _progress = progress ? std::move(progress) : ZOLK_Create<ZOLK_DefaultLoaderProgress>();
        _progress->show();
    }
    std::weak_ptr<ZOLK_AbstractState> weak = weak_from_this();
    auto loader = ZOLK_Loader::getInstance();
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, this, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto self = weak.lock()) self->onItemComplete(e);
    });
    _listening = true;
    loader->loadResources(ids);
    // Nothing to wait for is complete at once; no event would come to say so.
    if (_waiting && ids.empty()) {
        endWait();
        loadResourcesComplete();
    }
}

void ZOLK_AbstractState::updateProgress() {
    if (_state != ZOLK_StateTypes::LOADING || !_progress || !_showProgress) return;
    _progress->percent(unsigned(ZOLK_Loader::getInstance()->getPercentByVector(_resourceIds)));
}

void ZOLK_AbstractState::onItemComplete(const ZOLK_ItemCompleteEvent&) {
    // Whatever item the event names: the wait is over once every waited item is complete.
    if (!_waiting) return;
    if (ZOLK_Loader::getInstance()->checkCompleteStateByVector(_resourceIds)) {
        endWait();
        loadResourcesComplete();
    }
}

void ZOLK_AbstractState::stopListening() {
    if (!_listening) return;
    _listening = false;
    ZOLK_Loader::getInstance()->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, this);
}

ZOLK_AbstractState::~ZOLK_AbstractState() {
    // A state dropped without destroy (the last one of a run) must not leave its address on the
    // loader's list, where a later object at the same address would be taken for it.
    stopListening();
}

void ZOLK_AbstractState::endWait() {
    stopListening();
    _waiting = false;
    _state = ZOLK_StateTypes::READY;
    if (auto progress = std::move(_progress)) progress->destroy();
    _progress.reset();
}

void ZOLK_AbstractState::destroy() {
    // Whether or not a wait runs, nothing of it may outlive the state on the stage or the loop.
    if (_waiting)
        endWait();
    else
        stopListening();
}
