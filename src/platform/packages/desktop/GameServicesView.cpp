/*
 * Turns the scores and achievements kept on this computer into a paged list drawn over the stage.
 * Opening a view takes a snapshot: the package says which entries exist, the record supplies their
 * numbers, and the rows are cut into pages before the object is built. The frame is drawn once,
 * and a page turn then replaces only the rows, the page number and the arrows' dimming. Cutting
 * and drawing have to agree on row heights, so both take them from one function.
 */
#include "platform/packages/desktop/GameServicesView.hpp"

#include "platform/display/Event.hpp"
#include "platform/display/Shape.hpp"
#include "platform/packages/GameServicesPackage.hpp"
#include "platform/packages/desktop/DesktopUi.hpp"
#include "platform/packages/desktop/GameServicesRecord.hpp"
#include "platform/text/TextField.hpp"

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

const std::string LEADERBOARD_PREFIX = "leaderboard:";

GameServicesView::Row makeRow(GameServicesView::Row::Kind kind, std::string title = {}) {
    GameServicesView::Row row;
    row.kind = kind;
    row.title = std::move(title);
    return row;
}

// Adds a single NoScore row when the leaderboard has none, so a heading put before this call
// always has a row under it. Ranks come from the position in the list, which the record keeps best
// first, so two equal scores get different ranks.
void addScores(std::vector<GameServicesView::Row>& rows, const std::string& id) {
    using Row = GameServicesView::Row;
    const auto scores = GameServicesRecord::scores(id);
    if (scores.empty()) rows.push_back(makeRow(Row::Kind::NoScore));
    std::int32_t rank = 0;
    for (const auto& s : scores) {
        Row row = makeRow(Row::Kind::Score);
        row.rank = ++rank;
        row.score = s.score;
        row.time = s.time;
        rows.push_back(row);
    }
}

} // namespace

// An id after the prefix is not checked against the package, and its rows get no heading, since
// open() puts the leaderboard's name in the title. A view name that matches neither form lists the
// package's leaderboards, each under its heading.
std::vector<GameServicesView::Row> GameServicesView::rows(const GameServicesPackage& package, const std::string& view) {
    std::vector<Row> out;
    if (view == "achievements") {
        for (const auto& item : package.achievements()) {
            const auto a = GameServicesRecord::achievement(item.id);
            Row row = makeRow(Row::Kind::Achievement, item.title);
            row.steps = a.steps;
            row.unlocked = a.unlocked;
            row.time = a.time;
            out.push_back(row);
        }
    } else if (view.rfind(LEADERBOARD_PREFIX, 0) == 0) {
        addScores(out, view.substr(LEADERBOARD_PREFIX.size()));
    } else {
        for (const auto& item : package.leaderboards()) {
            out.push_back(makeRow(Row::Kind::Heading, item.title));
            addScores(out, item.id);
        }
    }
    return out;
}

// pages() adds these heights up and drawPage() steps down by them. drawRow() places its texts at
// fixed offsets inside them: an achievement's second line starts at 42 of its 76.
double GameServicesView::rowHeight(Row::Kind kind) {
    switch (kind) {
    case Row::Kind::Heading: return 52;
    case Row::Kind::Score:
    case Row::Kind::NoScore: return 44;
    case Row::Kind::Achievement: return 76;
    }
    return 44;
}

// Fills the pages greedily, in order. With a height of 200, a heading and two scores use 52 + 44 +
// 44 = 140. A second heading then needs 52 + 44 = 96 with its first row, and 236 is over 200, so
// it opens a new page although its own 52 would still fit.
std::vector<std::vector<GameServicesView::Row>> GameServicesView::pages(const std::vector<Row>& rows, double height) {
    std::vector<std::vector<Row>> out;
    double used = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        double need = rowHeight(row.kind);
        // A heading goes with the row under it.
        if (row.kind == Row::Kind::Heading && i + 1 < rows.size()) need += rowHeight(rows[i + 1].kind);
        // Testing for an empty page lets a row taller than the height stand there anyway, instead
        // of leaving an empty page before it.
        if (out.empty() || (used + need > height && !out.back().empty())) {
            out.emplace_back();
            used = 0;
        }
        out.back().push_back(row);
        used += rowHeight(row.kind);
    }
    // No rows still give one empty page, so page 0 exists and drawPage() can index it.
    if (out.empty()) out.emplace_back();
    return out;
}

namespace {

namespace look = desktop::look;

// The panel's frame, in design pixels: the list stands between the heading and the buttons.
constexpr double PANEL_PAD = 32;
constexpr double LIST_TOP = 150;
constexpr double FOOTER = 128;   // the buttons, from the panel's bottom edge up
constexpr double PAGE_LINE = 42; // the page number over them, when there are pages
constexpr double LEFT = look::MARGIN + PANEL_PAD;
constexpr double RIGHT = look::DESIGN_WIDTH - look::MARGIN - PANEL_PAD;

// The y where the list must end. The page number takes 42 more from it, so a paged view has less
// room and has to be cut for that.
double listBottom(double designHeight, bool paged) {
    return designHeight - look::MARGIN - FOOTER - (paged ? PAGE_LINE : 0);
}

// The day of a time, on this computer's calendar.
std::string dayOf(std::int64_t seconds) {
    if (seconds <= 0) return {};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    char buf[16];
    // A date with a four-digit year takes 10 characters and the terminator. strftime returns 0
    // when the result does not fit, and the buffer's content is then undefined, so it is not used.
    return std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm) ? std::string(buf) : std::string();
}

// A line of text at (x, y), shrunk to `width` when it is wider.
TextFieldPtr line(const std::string& content, double size, std::uint32_t colour, double x, double y, double width) {
    auto field = desktop::text(content, size, colour);
    if (field->width() > width && field->width() > 0) field->setScale(width / field->width());
    field->setPosition(x, y);
    return field;
}

// The same, its right edge at `right`.
TextFieldPtr lineTo(const std::string& content, double size, std::uint32_t colour, double right, double y) {
    // The text has to exist before it can be placed, since its measured width gives the left edge.
    // Unlike in line(), nothing is shrunk here.
    auto field = desktop::text(content, size, colour);
    field->setPosition(right - field->width(), y);
    return field;
}

// The achievement's badge, `d` across, centred on (cx, cy): a tick on green once unlocked, a lock
// on the panel's edge colour before.
ShapePtr badge(bool unlocked, double cx, double cy, double d) {
    auto shape = std::make_shared<Shape>();
    auto& g = shape->graphics();
    g.beginFill(unlocked ? look::GOOD : look::PANEL_EDGE);
    g.drawCircle(cx, cy, d / 2);
    g.endFill();
    const double u = d / 48;
    if (unlocked) {
        g.lineStyle(5 * u, look::TEXT);
        g.moveTo(cx - 11 * u, cy + 1 * u);
        g.lineTo(cx - 3 * u, cy + 9 * u);
        g.lineTo(cx + 12 * u, cy - 8 * u);
    } else {
        g.lineStyle(4 * u, look::TEXT_SECONDARY);
        g.moveTo(cx - 6 * u, cy - 2 * u);
        g.lineTo(cx - 6 * u, cy - 7 * u);
        // The curve's control points lie at -15, but its top reaches only -7 / 4 - 15 * 3 / 4 =
        // -13. The body below ends at -3 + 16 = 13, so the lock stands centred on the circle.
        g.cubicCurveTo(cx - 6 * u, cy - 15 * u, cx + 6 * u, cy - 15 * u, cx + 6 * u, cy - 7 * u);
        g.lineTo(cx + 6 * u, cy - 2 * u);
        g.lineStyle();
        g.beginFill(look::TEXT_SECONDARY);
        g.drawRoundRect(cx - 10 * u, cy - 3 * u, 20 * u, 16 * u, 6 * u);
        g.endFill();
    }
    return shape;
}

// An arrow button's chevron, pointing left or right, centred on (0, 0).
ShapePtr chevron(bool right) {
    auto shape = std::make_shared<Shape>();
    auto& g = shape->graphics();
    const double dx = right ? 7 : -7;
    g.lineStyle(5, look::TEXT);
    g.moveTo(-dx, -13);
    g.lineTo(dx, 0);
    g.lineTo(-dx, 13);
    shape->setMouseEnabled(false);
    return shape;
}

// How far an achievement is, as a bar `w` wide from (x, y).
ShapePtr progressBar(std::int32_t steps, double x, double y, double w) {
    constexpr double H = 12;
    auto shape = std::make_shared<Shape>();
    auto& g = shape->graphics();
    g.beginFill(look::PANEL_EDGE);
    g.drawRoundRect(x, y, w, H, H);
    g.endFill();
    // w is a double, so the division keeps fractions: 40 steps of 100 on a width of 280 fill 112.
    // One step would fill 2.8, less than the bar's height, so the width drawn is at least 12 to
    // keep the rounded ends whole.
    const double filled = w * std::clamp(steps, 0, GameServicesRecord::TOTAL_STEPS) / GameServicesRecord::TOTAL_STEPS;
    if (filled > 0) {
        g.beginFill(look::GOLD);
        g.drawRoundRect(x, y, std::max(filled, H), H, H);
        g.endFill();
    }
    return shape;
}

// One row drawn into `list` with its top at y.
void drawRow(DisplayContainer& list, const GameServicesView::Row& row, double y, bool shaded) {
    using Kind = GameServicesView::Row::Kind;
    const double h = GameServicesView::rowHeight(row.kind);
    if (shaded) {
        auto tile = std::make_shared<Shape>();
        tile->graphics().beginFill(look::TEXT, 0.05);
        tile->graphics().drawRoundRect(LEFT - 8, y + 2, RIGHT - LEFT + 16, h - 4, 12);
        tile->graphics().endFill();
        list.addChild(tile);
    }
    switch (row.kind) {
    case Kind::Heading:
        list.addChild(line(row.title, look::BODY_SIZE, look::GOLD, LEFT, y + 14, RIGHT - LEFT));
        break;
    case Kind::NoScore:
        list.addChild(line("No score yet", look::SMALL_SIZE, look::TEXT_SECONDARY, LEFT + 16, y + 10, RIGHT - LEFT));
        break;
    case Kind::Score:
        list.addChild(lineTo(std::to_string(row.rank) + ".", look::SMALL_SIZE, look::TEXT_SECONDARY, LEFT + 48, y + 11));
        list.addChild(line(std::to_string(row.score), look::BODY_SIZE - 2, look::TEXT, LEFT + 64, y + 8, 260));
        list.addChild(lineTo(dayOf(row.time), look::SMALL_SIZE, look::TEXT_SECONDARY, RIGHT - 8, y + 11));
        break;
    case Kind::Achievement: {
        const double textLeft = LEFT + 68;
        list.addChild(badge(row.unlocked, LEFT + 26, y + h / 2, 48));
        list.addChild(line(row.title, look::BODY_SIZE - 4, row.unlocked ? look::TEXT : look::TEXT_SECONDARY, textLeft,
                           y + 10, RIGHT - textLeft));
        // Being unlocked outranks the steps, so an achievement unlocked directly, with few steps,
        // shows its day and no bar.
        if (row.unlocked) {
            const std::string day = dayOf(row.time);
            list.addChild(line(day.empty() ? "Unlocked" : "Unlocked " + day, look::SMALL_SIZE, look::GOOD, textLeft,
                               y + 42, RIGHT - textLeft));
        } else if (row.steps > 0) {
            // The steps can be shown as a percentage because TOTAL_STEPS is 100. The bar is 280
            // wide, so the number at 296 follows after a gap of 16.
            list.addChild(progressBar(row.steps, textLeft, y + 49, 280));
            list.addChild(line(std::to_string(row.steps) + "%", look::SMALL_SIZE, look::TEXT_SECONDARY, textLeft + 296,
                               y + 42, RIGHT - textLeft - 296));
        } else {
            list.addChild(line("Locked", look::SMALL_SIZE, look::TEXT_DISABLED, textLeft, y + 42, RIGHT - textLeft));
        }
        break;
    }
    }
}

} // namespace

std::unique_ptr<GameServicesView> GameServicesView::open(const GameServicesPackage& package, const std::string& view,
                                                         std::function<void()> close) {
    auto overlay = desktop::Overlay::open("gameServices");
    if (!overlay) return nullptr;
    std::string title, subtitle;
    const auto all = rows(package, view);
    if (view == "achievements") {
        const auto unlocked = std::count_if(all.begin(), all.end(), [](const Row& r) { return r.unlocked; });
        title = "Achievements";
        subtitle = std::to_string(unlocked) + " of " + std::to_string(all.size()) + " unlocked";
    } else {
        title = "Leaderboards";
        const std::string id = view.rfind(LEADERBOARD_PREFIX, 0) == 0 ? view.substr(LEADERBOARD_PREFIX.size()) : "";
        for (const auto& item : package.leaderboards())
            if (!id.empty() && item.id == id) title = item.title;
        subtitle = "Best scores on this computer";
    }
    // The pages as they fit without page numbers, else with them.
    const double height = overlay->designHeight();
    auto cut = pages(all, listBottom(height, false) - LIST_TOP);
    // Less height never gives fewer pages, so the view is still paged after this second cut and
    // the room kept for the page number is used.
    if (cut.size() > 1) cut = pages(all, listBottom(height, true) - LIST_TOP);
    return std::unique_ptr<GameServicesView>(
        new GameServicesView(std::move(overlay), std::move(title), std::move(subtitle), std::move(cut), std::move(close)));
}

GameServicesView::GameServicesView(std::shared_ptr<desktop::Overlay> overlay, std::string title, std::string subtitle,
                                   std::vector<std::vector<Row>> pages, std::function<void()> close)
    : overlay_(std::move(overlay)), title_(std::move(title)), subtitle_(std::move(subtitle)), pages_(std::move(pages)),
      close_(std::move(close)) {
    // The frame comes first, as drawPage() needs list_ and, with several pages, both arrow
    // buttons.
    drawFrame();
    drawPage();
}

GameServicesView::~GameServicesView() { takeDown(); }

// overlay_ is kept after closing, so overlay() can still be called, and a second call, such as the
// destructor's, reaches Overlay::close() again.
void GameServicesView::takeDown() {
    if (overlay_) overlay_->close();
}

void GameServicesView::drawFrame() {
    auto& content = overlay_->content();
    const double height = overlay_->designHeight();
    const double width = look::DESIGN_WIDTH - 2 * look::MARGIN;
    auto panel = desktop::panel(width, height - 2 * look::MARGIN);
    panel->setPosition(look::MARGIN, look::MARGIN);
    content.addChild(panel);
    auto heading = desktop::title(title_, RIGHT - LEFT);
    heading->setPosition(LEFT, look::MARGIN + 28);
    content.addChild(heading);
    auto sub = desktop::text(subtitle_, look::SMALL_SIZE, look::TEXT_SECONDARY, RIGHT - LEFT);
    sub->setPosition(LEFT, look::MARGIN + 78);
    content.addChild(sub);
    content.addChild(desktop::rule(LEFT, LIST_TOP - 14, RIGHT - LEFT));

    list_ = std::make_shared<Sprite>();
    content.addChild(list_);

    const double buttonsY = height - look::MARGIN - FOOTER / 2;
    // The callbacks made here capture this, while the overlay is shared and may outlive the view,
    // so none of them may run once the view is destroyed. An empty close_ is skipped, as calling
    // it would throw.
    auto closeButton = desktop::Button::pill("Close", 240, look::BUTTON_HEIGHT, [this] {
        if (close_) close_();
    });
    closeButton->setName(CLOSE);
    closeButton->setPosition(look::DESIGN_WIDTH / 2, buttonsY);
    content.addChild(closeButton);
    overlay_->setKeyButtons({closeButton});

    if (pages_.size() > 1) {
        auto previous = desktop::Button::pill("", 96, look::BUTTON_HEIGHT, [this] {
            // page_ is unsigned: 0 - 1 would wrap to a huge number, which showPage() would clamp
            // to the last page. Going forward needs no such check, since a page past the end is
            // clamped to the current one and ignored.
            if (page_ > 0) showPage(page_ - 1);
        });
        previous->addChild(chevron(false));
        previous->setName(PREVIOUS);
        previous->setPosition(LEFT + 48, buttonsY);
        auto next = desktop::Button::pill("", 96, look::BUTTON_HEIGHT, [this] { showPage(page_ + 1); });
        next->addChild(chevron(true));
        next->setName(NEXT);
        next->setPosition(RIGHT - 48, buttonsY);
        content.addChild(previous);
        content.addChild(next);
        previous_ = previous;
        next_ = next;
        overlay_->setKeyListener([this](int keyCode) {
            const bool back = keyCode == Keyboard::LEFT || keyCode == Keyboard::PAGE_UP;
            if (back && page_ > 0) showPage(page_ - 1);
            if (keyCode == Keyboard::RIGHT || keyCode == Keyboard::PAGE_DOWN) showPage(page_ + 1);
        });
    }
}

void GameServicesView::showPage(std::size_t page) {
    if (pages_.empty()) return;
    page = std::min(page, pages_.size() - 1);
    if (page == page_) return;
    page_ = page;
    drawPage();
}

void GameServicesView::drawPage() {
    list_->removeChildren();
    if (pages_.empty()) return;
    double y = LIST_TOP;
    int stripe = 0; // every other row is shaded, counted afresh under each heading
    for (const auto& row : pages_[page_]) {
        const bool heading = row.kind == Row::Kind::Heading;
        if (heading) stripe = 0;
        // A heading is not shaded and does not advance the count, because && stops before
        // stripe++. The rows under it go shaded, plain, shaded.
        drawRow(*list_, row, y, !heading && stripe++ % 2 == 0);
        y += rowHeight(row.kind);
    }
    // With one page drawFrame() makes no arrows, so previous_ and next_ are null and must not be
    // reached.
    if (pages_.size() < 2) return;
    // Each turn makes a new text, so the old one has to go first or both would be drawn over each
    // other. On the first drawing there is none yet.
    if (pageText_) overlay_->content().removeChild(pageText_);
    pageText_ = desktop::text("Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages_.size()),
                              look::SMALL_SIZE, look::TEXT_SECONDARY, RIGHT - LEFT);
    pageText_->setPosition(LEFT, listBottom(overlay_->designHeight(), true) + 8);
    overlay_->content().addChild(pageText_);
    // Dimming changes only the look: the buttons still react, and at either end their handlers
    // leave the page as it is.
    previous_->setAlpha(page_ > 0 ? 1.0 : 0.4);
    next_->setAlpha(page_ + 1 < pages_.size() ? 1.0 : 0.4);
}

} // namespace platform
