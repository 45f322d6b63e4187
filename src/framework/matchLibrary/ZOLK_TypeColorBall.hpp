#pragma once
#include "framework/matchLibrary/ZOLK_AbstractTypeBall.hpp"

#include <memory>
#include <string>
#include <vector>

// A colour among `colours`, drawn uniformly; the colour index is also the index of its animation
// name. Built with ZOLK_Create: the new type ends with a random colour, its animation playing.
class ZOLK_TypeColorBall : public ZOLK_AbstractTypeBall {
public:
    ZOLK_TypeColorBall(const ZOLK_CreateKey& key, ZOLK_Ball* ball, std::vector<std::string> animation, bool loop,
                       int colours);

    // Read directly by the board's searches and the play modes.
    int _color = 0;

    int cantColors() const { return _cantColors; }
    void changeColor();
    // A colour outside 0 .. colours - 1 is refused with a log; the colour stays.
    void setColor(int colour);
    std::shared_ptr<ZOLK_AbstractTypeBall> duplicate(ZOLK_Ball* ball) override;
    void refreshAnimation() override;
    ZOLK_TypeColorBall* asColorType() override { return this; }

protected:
    void finishConstruction() override;

    int _cantColors;
};

using ZOLK_TypeColorBallPtr = std::shared_ptr<ZOLK_TypeColorBall>;
