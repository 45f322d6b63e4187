#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameServicesPackage;

// The leaderboard and achievement views of the desktop game services: a screen over the stage in the
// game's style, with what this computer keeps (GameServicesRecord) for what the package offers.
//
// "leaderboards": every leaderboard with its best scores; "leaderboard:<id>": that one; "achievements":
// every achievement, locked or unlocked, with its progress. The list is cut into pages that fit the
// stage; the arrows turn them. Close (also Enter or Escape) hands over to `close`, which takes the
// view down.
class GameServicesView {
public:
    struct Row {
        enum class Kind { Heading, Score, NoScore, Achievement };
        Kind kind = Kind::Heading;
        std::string title;  // a heading's leaderboard, an achievement's name
        std::int32_t rank = 0, score = 0;
        std::int32_t steps = 0;
        bool unlocked = false;
        std::int64_t time = 0; // of the score, or of the unlock
    };

    // The view's rows as the package's description and the record give them now.
    static std::vector<Row> rows(const GameServicesPackage& package, const std::string& view);
    // Rows into pages of at most `height` design pixels each (at least one row a page); a heading
    // never ends a page.
    static std::vector<std::vector<Row>> pages(const std::vector<Row>& rows, double height);
    // In design pixels (the game's art is drawn 640 wide).
    static double rowHeight(Row::Kind kind);

    static std::unique_ptr<GameServicesView> open(const GameServicesPackage& package, const std::string& view,
                                                  std::function<void()> close);
    ~GameServicesView();
    GameServicesView(const GameServicesView&) = delete;
    GameServicesView& operator=(const GameServicesView&) = delete;

    std::size_t pageCount() const;
    std::size_t page() const { return page_; }
    // Turns to the page (clamped to those there are) and draws it.
    void showPage(std::size_t page);

private:
    struct Parts;
    GameServicesView();
    void draw();

    std::unique_ptr<Parts> parts_;
    std::size_t page_ = 0;
};

} // namespace platform
