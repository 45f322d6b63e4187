#include "framework/states/ZOLK_AbstractState.hpp"

#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

#include <algorithm>

void ZOLK_AbstractState::runConstruction() {
    if (auto loop = _params ? _params->gameLoop() : nullptr)
        _gameLoop = loop;
    else
        ZOLK_Console::log("ZOLK_AbstractState::Constructor", "gameloop parameter is null",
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
    // Nothing to wait for: no event would ever end the wait.
    if (_waiting && ids.empty()) {
        endWait();
        loadResourcesComplete();
        return;
    }
    // An id the registry does not know never reports either: it fails the wait at once.
    for (int id : ids) {
        if (!_waiting || loader->getStatusById(id) != -1) continue;
        failWait(id);
        return;
    }
}

void ZOLK_AbstractState::failWait(int id) {
    endWait();
    ZOLK_Console::log("ZOLK_AbstractState::loadResources", "Item ID " + std::to_string(id) + " could not be loaded",
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    loadResourcesFailed(id);
}

void ZOLK_AbstractState::updateProgress() {
    if (_state != ZOLK_StateTypes::LOADING || !_progress || !_showProgress) return;
    _progress->percent(unsigned(ZOLK_Loader::getInstance()->getPercentByVector(_resourceIds)));
}

void ZOLK_AbstractState::onItemComplete(const ZOLK_ItemCompleteEvent& event) {
    if (!_waiting) return;
    bool waited = std::find(_resourceIds.begin(), _resourceIds.end(), event.id()) != _resourceIds.end();
    if (waited && event.status() == ZOLK_ItemStatusTypes::ERROR) {
        // A failed item never completes: end the wait rather than leave the window up for ever.
        failWait(event.id());
        return;
    }
    if (ZOLK_Loader::getInstance()->checkCompleteStateByVector(_resourceIds)) {
        endWait();
        loadResourcesComplete();
    }
}

void ZOLK_AbstractState::loadResourcesFailed(int) {}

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
