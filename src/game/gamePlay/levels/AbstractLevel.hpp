#pragma once
#include "game/gamePlay/levels/DataLevel.hpp"

#include <memory>

namespace game {

// The level manager of one mode: how many levels the mode has and the record of a level, built afresh
// by a fixed rule on every call. Managers hold no state. This base has no levels and no records.
class AbstractLevel {
public:
    virtual ~AbstractLevel() = default;

    virtual int getCantLevels() { return 0; }
    // `level` is 0-based. A new record each call, owned by the caller.
    virtual std::shared_ptr<DataLevel> getDataLevel(int level) {
        (void)level;
        return nullptr;
    }

protected:
    // Every board is 17 columns wide (15 playable) and sits at its standard column; a mode sets the rest.
    static constexpr int MAXX = 17;
    struct Board {
        int velx, vely, cantFill, cantTempAddRow, maxy, offsetYMatrix, limitYInit, limitYFin;
    };
    static std::shared_ptr<DataLevel> newDataLevel(int level, const Board& board) {
        auto data = std::make_shared<DataLevel>();
        data->level = level;
        data->velx = board.velx;
        data->vely = board.vely;
        data->cantFill = board.cantFill;
        data->cantTempAddRow = board.cantTempAddRow;
        data->maxx = MAXX;
        data->maxy = board.maxy;
        data->offsetYMatrix = board.offsetYMatrix;
        data->limitYInit = board.limitYInit;
        data->limitYFin = board.limitYFin;
        return data;
    }
};

using AbstractLevelPtr = std::shared_ptr<AbstractLevel>;

} // namespace game
