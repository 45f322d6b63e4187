#pragma once
// Levels of the play modes played in tests: the game's start-up as far as play needs it (the screen,
// the art, the animation library, the level managers, a frame loop and the stage's input), a mode
// built as its host builds it, boards painted cell by cell, and real taps on cells through the
// headless driver on the virtual clock.
#include "art/symbols/Symbols.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/matchLibrary/BoardTestSupport.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "game/GameTestSupport.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/levels/LevelAction.hpp"
#include "game/gamePlay/levels/LevelActionPlus.hpp"
#include "game/gamePlay/levels/LevelArcade.hpp"
#include "game/gamePlay/levels/LevelChaos.hpp"
#include "game/gamePlay/levels/LevelClassic.hpp"
#include "game/gamePlay/levels/LevelLineUp.hpp"
#include "game/gamePlay/levels/LevelPuzzle.hpp"
#include "game/gamePlay/levels/LevelQuest.hpp"
#include "game/gamePlay/mode/CellPoint.hpp"
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"
#include "game/lang/TextTable.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/system/Random.hpp"
#include "support/FakeStatePlaying.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace playtest {

// The play mode that a playing screen put on one of the stage's layers, or none.
inline AbstractGamePlayModePtr modeOnStage() {
    for (auto& layer : ZOLK_Stage::getInstance()->stage()->children())
        if (auto* box = layer->asContainer())
            for (auto& element : box->children())
                if (auto m = std::dynamic_pointer_cast<AbstractGamePlayMode>(element)) return m;
    return nullptr;
}

using SR = ScreenReferences;

// A mode's real level manager with the numbers of its levels changed by the test.
class TweakedLevels : public AbstractLevel {
public:
    TweakedLevels(AbstractLevelPtr real, std::function<void(DataLevel&)> tweak)
        : real_(std::move(real)), tweak_(std::move(tweak)) {}
    int getCantLevels() override { return real_->getCantLevels(); }
    std::shared_ptr<DataLevel> getDataLevel(int level) override {
        auto data = real_->getDataLevel(level);
        if (data && tweak_) tweak_(*data);
        return data;
    }

private:
    AbstractLevelPtr real_;
    std::function<void(DataLevel&)> tweak_;
};

// The animations the init state files at start-up, from the game's own art.
inline void fileAnimations() {
    auto assets = GetAssets::getInstance();
    auto lib = ZOLK_AnimationLibrary::getInstance();
    for (const auto& colour : TypeAnimations::ColorsAnimations)
        lib->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, assets->getBrickGeneral(colour), colour);
    lib->addAnimationToKey(TypeAnimations::PACKAGE_INTERFACE, assets->getAssetStar(), TypeAnimations::MAGIC_HAND);
    auto explosion = assets->getAssetExplosion();
    if (auto inner = explosion->getChildByName("mcContainerExplosion")) inner->setScale(SR::PLYING_WIDTH_SLOT / 40.0);
    lib->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, explosion, TypeAnimations::EXPLOSION);
}

inline void setManager(int modeId, AbstractLevelPtr manager) {
    auto levels = GetLevelsData::getInstance();
    switch (modeId) {
    case TypeGameModes::CLASSIC: levels->classicLevel(std::move(manager)); break;
    case TypeGameModes::PUZZLE: levels->puzzleLevel(std::move(manager)); break;
    case TypeGameModes::ACTION: levels->actionLevel(std::move(manager)); break;
    case TypeGameModes::ACTION_PLUS: levels->actionPlusLevel(std::move(manager)); break;
    case TypeGameModes::QUEST: levels->questLevel(std::move(manager)); break;
    case TypeGameModes::CHAOS: levels->chaosLevel(std::move(manager)); break;
    case TypeGameModes::LINE_UP: levels->lineUpLevel(std::move(manager)); break;
    case TypeGameModes::ARCADE: levels->arcadeLevel(std::move(manager)); break;
    default: break;
    }
}

// Replaces every cube on a mode's board: the last line is the bottom playable row, each line starts
// at column 1; "BRYGPW" are colours 0 to 5, anything else leaves the cell empty.
inline void paintBoard(AbstractGamePlayMode& mode, const std::vector<std::string>& rows) {
    auto cubes = mode.ballsInMatrix();
    for (auto& cube : cubes) mode.removeBallFromMatrix(cube);
    const int bottom = mode.maxy() - 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = bottom - int(rows.size() - 1 - i);
        for (std::size_t c = 0; c < rows[i].size(); ++c) {
            auto colour = boardtest::kLetters.find(rows[i][c]);
            if (colour == std::string::npos) continue;
            if (auto cube = mode.createNewBall(row, int(c) + 1)) cube->setColor(int(colour));
        }
    }
}

inline AbstractLevelPtr realManager(int modeId) {
    switch (modeId) {
    case TypeGameModes::CLASSIC: return std::make_shared<LevelClassic>();
    case TypeGameModes::PUZZLE: return std::make_shared<LevelPuzzle>();
    case TypeGameModes::ACTION: return std::make_shared<LevelAction>();
    case TypeGameModes::ACTION_PLUS: return std::make_shared<LevelActionPlus>();
    case TypeGameModes::QUEST: return std::make_shared<LevelQuest>();
    case TypeGameModes::CHAOS: return std::make_shared<LevelChaos>();
    case TypeGameModes::LINE_UP: return std::make_shared<LevelLineUp>();
    case TypeGameModes::ARCADE: return std::make_shared<LevelArcade>();
    default: return nullptr;
    }
}

class PlayTest : public ::testing::Test {
protected:
    explicit PlayTest(int width = 540, int height = 960) : width_(width), height_(height) {}

    void SetUp() override {
        platform::Random::seed(7);
        screen = std::make_unique<gametest::Screen>(width_, height_);
        driver = std::make_unique<platform::HeadlessDriver>(screen->runtime());
        art::registerSymbols();
        TextTable::createLanguajes();
        fileAnimations();
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>();
        ZOLK_InputMouse::getInstance()->init(screen->runtime().stagePtr());
        ZOLK_InputKeyboard::getInstance()->init(screen->runtime().stagePtr());
        for (int id : TypeGameModes::MODES) setManager(id, realManager(id));
        auto run = SettingsGamePlay::getInstance();
        run->magicHands(6);
        run->currentScore(0);
    }

    void TearDown() override {
        stop();
        if (loop) loop->destroy();
    }

    // The host's side of leaving the screen: the board off the stage, then the mode's teardown.
    void stop() {
        if (!mode) return;
        ZOLK_Stage::getInstance()->removeElement(mode, ZOLK_StageLayerTypes::MIDDLE);
        mode->destroy();
        mode.reset();
    }

    // The mode of that id at that level, as the playing screen builds it; the instructions window
    // is left out, so the level runs at once.
    template <class Mode>
    std::shared_ptr<Mode> start(int modeId, int level = 0, std::function<void(DataLevel&)> tweak = {}) {
        if (tweak) setManager(modeId, std::make_shared<TweakedLevels>(realManager(modeId), std::move(tweak)));
        auto run = SettingsGamePlay::getInstance();
        run->currentModeGame(modeId);
        run->currentLevel(level);
        host = std::make_shared<testsupport::FakeStatePlaying>();
        auto made = ZOLK_Create<Mode>(host);
        made->createLevel(level);
        ZOLK_Stage::getInstance()->addElement(made, ZOLK_StageLayerTypes::MIDDLE);
        mode = made;
        return made;
    }

    // Replaces every cube on the board (paintBoard).
    void paint(const std::vector<std::string>& rows) { paintBoard(*mode, rows); }

    // The same, each line standing against the right wall (column 15). Where empty columns close,
    // a run of columns whose right edge is left of column 7 walks right; this one stays put.
    void paintRight(std::vector<std::string> rows) {
        for (auto& row : rows) row.insert(0, std::size_t(std::max(0, 15 - int(row.size()))), '.');
        paint(rows);
    }
    int countColour(int colour) const {
        int n = 0;
        for (auto& cube : mode->ballsInMatrix()) n += cube->getColor() == colour ? 1 : 0;
        return n;
    }

    // The stage point at the centre of a cell of the board.
    platform::Point cellPoint(int row, int column) const { return playtest::cellPoint(*mode, row, column); }
    void tapCell(int row, int column) {
        auto p = cellPoint(row, column);
        driver->tap(p.x, p.y);
    }
    // A row counted from the bottom playable row (0).
    int fromBottom(int k) const { return mode->maxy() - 2 - k; }

    void frame(int n = 1) { driver->step(n); }
    // Frames until the board has settled or the host heard of the end; false when it never did.
    bool settle(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (!host->reports.empty() || !mode->checkIfThereIsAnyBallMoving()) return true;
        }
        return false;
    }
    std::string boardPicture() const { return boardtest::picture(*mode); }
    std::string text(const platform::TextFieldPtr& field) const { return field ? field->text() : "<none>"; }

    std::unique_ptr<gametest::Screen> screen;
    std::unique_ptr<platform::HeadlessDriver> driver;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<testsupport::FakeStatePlaying> host;
    std::shared_ptr<AbstractGamePlayMode> mode;

private:
    int width_, height_;
};

} // namespace playtest
