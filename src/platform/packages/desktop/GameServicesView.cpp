#include "platform/packages/desktop/GameServicesView.hpp"

#include "platform/packages/GameServicesPackage.hpp"
#include "platform/packages/desktop/GameServicesRecord.hpp"

namespace platform {

namespace {

const std::string LEADERBOARD_PREFIX = "leaderboard:";

GameServicesView::Row makeRow(GameServicesView::Row::Kind kind, std::string title = {}) {
    GameServicesView::Row row;
    row.kind = kind;
    row.title = std::move(title);
    return row;
}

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

double GameServicesView::rowHeight(Row::Kind kind) {
    switch (kind) {
    case Row::Kind::Heading: return 52;
    case Row::Kind::Score:
    case Row::Kind::NoScore: return 44;
    case Row::Kind::Achievement: return 76;
    }
    return 44;
}

std::vector<std::vector<GameServicesView::Row>> GameServicesView::pages(const std::vector<Row>& rows, double height) {
    std::vector<std::vector<Row>> out;
    double used = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        double need = rowHeight(row.kind);
        // A heading goes with the row under it.
        if (row.kind == Row::Kind::Heading && i + 1 < rows.size()) need += rowHeight(rows[i + 1].kind);
        if (out.empty() || (used + need > height && !out.back().empty())) {
            out.emplace_back();
            used = 0;
        }
        out.back().push_back(row);
        used += rowHeight(row.kind);
    }
    if (out.empty()) out.emplace_back();
    return out;
}

struct GameServicesView::Parts {};

GameServicesView::GameServicesView() : parts_(std::make_unique<Parts>()) {}

GameServicesView::~GameServicesView() = default;

std::unique_ptr<GameServicesView> GameServicesView::open(const GameServicesPackage&, const std::string&,
                                                         std::function<void()>) {
    return nullptr;
}

std::size_t GameServicesView::pageCount() const { return 1; }

void GameServicesView::showPage(std::size_t page) {
    page_ = page;
    draw();
}

void GameServicesView::draw() {}

} // namespace platform
