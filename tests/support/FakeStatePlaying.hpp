#pragma once
#include "game/gamePlay/mode/IStatePlaying.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace game;

namespace testsupport {

// A host for a play mode: counts the reports and can look at the world at the moment of each.
class FakeStatePlaying : public IStatePlaying {
public:
    void gameOver() override { report("gameOver"); }
    void finishLevel() override { report("finishLevel"); }
    void gotoMenu() override { report("gotoMenu"); }

    int count(const std::string& what) const {
        int n = 0;
        for (auto& r : reports)
            if (r == what) ++n;
        return n;
    }

    std::vector<std::string> reports;
    std::function<void(const std::string&)> onReport;

private:
    void report(const std::string& what) {
        reports.push_back(what);
        if (onReport) onReport(what);
    }
};

} // namespace testsupport
