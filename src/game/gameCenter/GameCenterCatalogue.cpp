/*
 * Turns the keys of GameCenterID into readable titles and hands them, paired with their service
 * ids, to the game-services package. The titles are computed from the spelling of the keys alone:
 * prefix, kind, mode word, family and tier are cut out of the text in that order. The mode words
 * themselves come from the leaderboard keys, so a new mode is recognised once its leaderboard key
 * is listed.
 */
#include "game/gameCenter/GameCenterCatalogue.hpp"

#include "game/gameCenter/GameCenterID.hpp"
#include "platform/packages/GameServicesPackage.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace game {

namespace {

const std::string PREFIX = "tessarix.";
const std::string LEADERBOARD = "leaderboard";
const std::string ACHIEVEMENT = "achievement";

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// "ActionPlus" -> {"Action", "Plus"}; digits stay with the word before them.
std::vector<std::string> camelWords(const std::string& text) {
    std::vector<std::string> words;
    for (char c : text) {
        // The empty test gives text that starts in lowercase its first word; without it, back()
        // would be called on an empty vector.
        if (std::isupper(static_cast<unsigned char>(c)) || words.empty()) words.emplace_back();
        words.back() += c;
    }
    return words;
}

// Lowering applies to every letter, so {"Pass", "Levels"} becomes "pass levels".
std::string joined(const std::vector<std::string>& words, bool lower) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        for (char c : w) out += lower ? char(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return out;
}

// The mode words of the keys ("Classic", "ActionPlus", ...): what follows "leaderboard" in the
// leaderboard keys, longest first so that "ActionPlus" is found before "Action".
std::vector<std::string> modeWords() {
    std::vector<std::string> words;
    // Cuts by length without checking the text, so each leaderboard key must start with
    // "tessarix.leaderboard".
    for (const auto& key : GameCenterID::LEADERBOARD) words.push_back(key.substr(PREFIX.size() + LEADERBOARD.size()));
    std::stable_sort(words.begin(), words.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    return words;
}

} // namespace

// For "tessarix.achievementCompleteLineUp_2" the rest is "CompleteLineUp_2", the tier "2", the
// mode "Line Up" and the family "Complete", which gives "Line Up: complete, tier 2".
std::string GameCenterCatalogue::titleOf(const std::string& key) {
    std::string name = startsWith(key, PREFIX) ? key.substr(PREFIX.size()) : key;
    if (name.empty()) return key;
    const bool board = startsWith(name, LEADERBOARD), achievement = startsWith(name, ACHIEVEMENT);
    std::string rest = board ? name.substr(LEADERBOARD.size()) : achievement ? name.substr(ACHIEVEMENT.size()) : name;
    std::string tier;
    if (auto underscore = rest.rfind('_'); underscore != std::string::npos) {
        tier = rest.substr(underscore + 1);
        rest.erase(underscore);
    }
    std::string mode, family = rest;
    for (const auto& word : modeWords()) {
        const auto at = rest.find(word);
        if (at == std::string::npos) continue;
        // A mode word ends at a word boundary: "Action" is not the mode in "ActionPlus".
        const std::size_t end = at + word.size();
        // Accepts a match only at the end of the text or before an uppercase letter. The 'P' in
        // "ActionPlus" passes this test after "Action", so it is the longest-first order that
        // tells these two modes apart.
        if (end < rest.size() && !std::isupper(static_cast<unsigned char>(rest[end]))) continue;
        mode = joined(camelWords(word), false);
        // Joins what stands on both sides of the mode, since it comes last in "CompletePuzzle" but
        // first in "PuzzlePassLevels".
        family = rest.substr(0, at) + rest.substr(end);
        break;
    }
    std::string title;
    if (board && !mode.empty() && family.empty()) {
        title = mode + " best score";
    } else if (!mode.empty() && !family.empty()) {
        title = mode + ": " + joined(camelWords(family), true);
    } else {
        // A bare "tessarix.leaderboard" leaves no rest, so the name itself is used and becomes
        // "Leaderboard".
        title = joined(camelWords(rest.empty() ? name : rest), false);
        if (!title.empty()) title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
    }
    if (!tier.empty()) title += ", tier " + tier;
    return title;
}

void GameCenterCatalogue::describe(const std::function<std::string(const std::string&)>& serviceId) {
    std::vector<platform::GameServicesPackage::Item> boards, achievements;
    for (const auto& key : GameCenterID::ALL_KEYS) {
        std::string id = serviceId(key);
        if (id.empty()) continue;
        // Whatever is not a leaderboard key counts as an achievement.
        auto& list = startsWith(key, PREFIX + LEADERBOARD) ? boards : achievements;
        list.push_back({std::move(id), titleOf(key)});
    }
    platform::GameServicesPackage::instance().describe(std::move(boards), std::move(achievements));
}

} // namespace game
