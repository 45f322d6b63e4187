#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayContainer;
class DisplayObject;
class GameServicesPackage;
class TextField;
namespace desktop {
class Overlay;
}

// The leaderboard and achievement views of the desktop game services: a screen over the stage in the
// game's style, with what this computer keeps (GameServicesRecord) of what the package offers.
//
// "leaderboards": every leaderboard with its best scores; "leaderboard:<id>": that one; "achievements":
// every achievement, locked or unlocked, with its progress. The list is cut into pages that fit the
// stage, turned by the arrow buttons (and the Left and Right keys). Close (also Enter or Escape) calls
// `close`, whose owner then closes the view.
class GameServicesView {
public:
    // The names of the buttons, for scripts and tests.
    static inline const std::string CLOSE = "gameServicesClose";
    static inline const std::string PREVIOUS = "gameServicesPrevious";
    static inline const std::string NEXT = "gameServicesNext";

    struct Row {
        enum class Kind { Heading, Score, NoScore, Achievement };
        Kind kind = Kind::Heading;
        std::string title; // a heading's leaderboard, an achievement's name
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
    // In design pixels (the art's 640-wide scale).
    static double rowHeight(Row::Kind kind);

    // Null (logged) when there is no stage to draw on.
    static std::unique_ptr<GameServicesView> open(const GameServicesPackage& package, const std::string& view,
                                                  std::function<void()> close);
    // Takes the view off the stage (at once; the object may go later). A second time does nothing.
    void takeDown();
    ~GameServicesView(); // takes it down
    GameServicesView(const GameServicesView&) = delete;
    GameServicesView& operator=(const GameServicesView&) = delete;

    std::size_t pageCount() const { return pages_.size(); }
    std::size_t page() const { return page_; }
    // Turns to the page (clamped to those there are).
    void showPage(std::size_t page);
    const desktop::Overlay& overlay() const { return *overlay_; }

private:
    GameServicesView(std::shared_ptr<desktop::Overlay> overlay, std::string title, std::string subtitle,
                     std::vector<std::vector<Row>> pages, std::function<void()> close);
    void drawFrame();
    void drawPage();

    std::shared_ptr<desktop::Overlay> overlay_;
    std::string title_, subtitle_;
    std::vector<std::vector<Row>> pages_;
    std::size_t page_ = 0;
    std::function<void()> close_;
    std::shared_ptr<DisplayContainer> list_;
    std::shared_ptr<DisplayObject> previous_, next_;
    std::shared_ptr<TextField> pageText_;
};

} // namespace platform
