#pragma once
#include <optional>
#include <string_view>

// The ids of the ad networks, and the texts by which the ad-network list names them. NOTHING marks
// an empty slot of a rotation: no network is ever registered under it.
struct ZOLK_AdNetworkTypes {
    static constexpr int AD_MOB = 0;
    static constexpr int REV_MOB = 1;
    static constexpr int AD_COLONY = 2;
    static constexpr int IAD = 3;
    static constexpr int VELNORA = 4;
    static constexpr int HEYZAP = 5;
    static constexpr int CHARTBOOST = 6;
    static constexpr int QUILLFEN = 7;
    static constexpr int AD_BUDDIZ = 8;
    static constexpr int VRQ = 9;
    static constexpr int VUNGLE = 10;
    static constexpr int OGURY = 11;
    static constexpr int APP_NEXT = 12;
    static constexpr int APP_LOVIN = 13;
    static constexpr int UNIVERSAL = 14;
    static constexpr int AERSERV = 15;
    static constexpr int MOBILCORE = 16;
    static constexpr int SUPERSONIC = 17;
    static constexpr int NOTHING = 999;

    // The network a list text names, compared exactly (case included); none for any other text.
    // REV_MOB has no list text.
    static std::optional<int> fromListId(std::string_view text) {
        struct Entry {
            std::string_view text;
            int id;
        };
        static constexpr Entry table[] = {
            {"adMob", AD_MOB},         {"adColony", AD_COLONY},     {"iAd", IAD},
            {"velnora", VELNORA},      {"heyzap", HEYZAP},          {"chartboost", CHARTBOOST},
            {"quillfen", QUILLFEN},    {"adBuddiz", AD_BUDDIZ},     {"vrq", VRQ},
            {"vungle", VUNGLE},        {"ogury", OGURY},            {"appNext", APP_NEXT},
            {"appLovin", APP_LOVIN},   {"universal", UNIVERSAL},    {"aerServ", AERSERV},
            {"mobilCore", MOBILCORE},  {"supersonic", SUPERSONIC},  {"nothing", NOTHING},
        };
        for (const auto& e : table)
            if (e.text == text) return e.id;
        return std::nullopt;
    }
};
