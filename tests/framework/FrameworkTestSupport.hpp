/*
 * Test doubles that record what the framework does to them: a loop, states, an application main
 * clip and a console shell. The loop, the states and the main clip write to one shared trace, so a
 * test can check the order of events across objects, while the shell keeps its own counters. The
 * trace and the two hook maps are statics that outlive a test, so they have to be cleared between
 * tests, or entries and hooks carry over into the next one.
 */
#pragma once
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/app/ZOLK_AbstractMain.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/system/debug/console/IConsoleShell.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fwtest {

// One trace per test process: what ran, in order.
inline std::vector<std::string>& trace() {
    // The function is inline, so all translation units share this one vector.
    static std::vector<std::string> t;
    return t;
}

// A loop whose first request and own update can be chosen, with its frame step in reach.
class TestLoop : public ZOLK_AbstractGameLoop {
public:
    explicit TestLoop(const ZOLK_CreateKey& key, ZOLK_StateClass first = {})
        : ZOLK_AbstractGameLoop(key), first_(std::move(first)) {}
    using ZOLK_AbstractGameLoop::stepFrame;
    void update() override { trace().push_back("loop.update"); }

protected:
    void create() override {
        // With the default, empty class no state is requested, and the test calls changeState
        // itself.
        if (first_) changeState(first_);
    }

private:
    ZOLK_StateClass first_;
};

// A state that records its life; what its create and destroy do can be set per class name.
class RecState : public ZOLK_AbstractState {
public:
    RecState(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params, std::string name)
        : ZOLK_AbstractState(key, std::move(params)), name_(std::move(name)) {
        trace().push_back("ctor:" + name_);
    }
    // Hooks are looked up by class name when the state is created, so a test must set one before
    // that point.
    static std::map<std::string, std::function<void(RecState&)>>& onCreate() {
        static std::map<std::string, std::function<void(RecState&)>> m;
        return m;
    }
    static std::map<std::string, std::function<void(RecState&)>>& onDestroy() {
        static std::map<std::string, std::function<void(RecState&)>> m;
        return m;
    }
    std::shared_ptr<ZOLK_AbstractGameLoop> loop() const { return _gameLoop.lock(); }
    void update() override { trace().push_back("update:" + name_); }
    void updateProgress() override { trace().push_back("progress:" + name_); }
    void destroy() override {
        trace().push_back("destroy:" + name_);
        // Looking up a name without a hook inserts an empty function, which tests false and is
        // skipped. The hook runs before the base class teardown.
        if (auto& f = onDestroy()[name_]) f(*this);
        ZOLK_AbstractState::destroy();
    }

protected:
    void create() override {
        trace().push_back("create:" + name_);
        if (auto& f = onCreate()[name_]) f(*this);
    }

private:
    std::string name_;
};

// The class name doubles as trace name and hook key: FWTEST_STATE(Menu) gives entries such as
// "create:Menu" and reads onCreate()["Menu"]. The use supplies the closing semicolon.
#define FWTEST_STATE(Cls)                                                                  \
    class Cls : public fwtest::RecState {                                                  \
    public:                                                                                \
        Cls(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> p) : RecState(key, std::move(p), #Cls) {} \
        static ZOLK_StateClass cls() { return ZOLK_StateClass::of<Cls>(#Cls); }            \
    }

// An application main clip, as a game derives it; its remaining construction work is recorded.
class TestMain : public ZOLK_AbstractMain {
public:
    using ZOLK_AbstractMain::ZOLK_AbstractMain;
    const std::shared_ptr<ZOLK_AbstractGameLoop>& loop() const { return _gameLoop; }

protected:
    void finishConstruction() override {
        // The base runs first, so "main.finish" follows whatever it traces.
        ZOLK_AbstractMain::finishConstruction();
        trace().push_back("main.finish");
    }
};

// A shell that records what the console asks of it.
class FakeShell : public IConsoleShell {
public:
    int shows = 0, hides = 0, msgUpdates = 0, typeUpdates = 0, ticks = 0, destroys = 0;
    std::function<void()> onShow;
    // Empty until setGameloopControl hands them over; calling one before that throws
    // std::bad_function_call.
    std::function<void()> play, pause, step;
    void show() override {
        ++shows;
        if (onShow) onShow();
    }
    void hide() override { ++hides; }
    void updateMsg() override { ++msgUpdates; }
    void updateTypes() override { ++typeUpdates; }
    void update() override { ++ticks; }
    void addWatch(const std::shared_ptr<IWatchable>&, const std::string&, const std::vector<std::string>&) override {}
    void removeWatch(const std::shared_ptr<IWatchable>&) override {}
    void setGameloopControl(std::function<void()> pl, std::function<void()> pa, std::function<void()> st) override {
        play = std::move(pl);
        pause = std::move(pa);
        step = std::move(st);
    }
    void destroy() override { ++destroys; }
};

} // namespace fwtest
