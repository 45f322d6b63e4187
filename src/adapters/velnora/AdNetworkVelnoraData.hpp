/*
 * A plain record held by shared pointer, so a picture stored in it by the network is the one the
 * views find. Each property is a pair of overloads under one name: without an argument it reads,
 * with one it writes. Values are stored unchecked, and a null picture makes both views build
 * nothing.
 */
#pragma once
#include "platform/display/DisplayObject.hpp"

#include <cstdint>
#include <string>
#include <utility>

namespace adapters {

// One entry of the in-house ads list: the promoted game, its image and click addresses, the panel's
// colours and the banner's anchors, and the image once it is fetched (kept for every later show).
class AdNetworkVelnoraData {
public:
    // The banner compares anchors with these words exactly, case included.
    static inline const std::string ANCHOR_X_LEFT = "left";
    static inline const std::string ANCHOR_X_CENTER = "center";
    static inline const std::string ANCHOR_X_RIGHT = "right";
    static inline const std::string ANCHOR_Y_TOP = "top";
    static inline const std::string ANCHOR_Y_CENTER = "center";
    static inline const std::string ANCHOR_Y_BOTTOM = "bottom";

    AdNetworkVelnoraData(std::string idGame, std::string urlImage, std::string urlClick)
        : idGame_(std::move(idGame)), urlImage_(std::move(urlImage)), urlClick_(std::move(urlClick)) {}

    // Getters that return a reference point into this entry, so the result lasts no longer than
    // the entry and changes with the next write.
    const std::string& idGame() const { return idGame_; }
    void idGame(std::string v) { idGame_ = std::move(v); }
    const std::string& urlImage() const { return urlImage_; }
    void urlImage(std::string v) { urlImage_ = std::move(v); }
    const std::string& urlClick() const { return urlClick_; }
    void urlClick(std::string v) { urlClick_ = std::move(v); }
    int idUrlLoader() const { return idUrlLoader_; }
    void idUrlLoader(int v) { idUrlLoader_ = v; }
    bool visible() const { return visible_; }
    void visible(bool v) { visible_ = v; }
    const platform::DisplayObjectPtr& displayObject() const { return displayObject_; }
    // Null gives the picture up. A view's destroy() asks here for the picture to take out, so it
    // must not change while a view shows it.
    void displayObject(platform::DisplayObjectPtr v) { displayObject_ = std::move(v); }
    std::uint32_t colorLine() const { return colorLine_; }
    void colorLine(std::uint32_t v) { colorLine_ = v; }
    std::uint32_t colorBg() const { return colorBg_; }
    void colorBg(std::uint32_t v) { colorBg_ = v; }
    const std::string& anchorX() const { return anchorX_; }
    void anchorX(std::string v) { anchorX_ = std::move(v); }
    const std::string& anchorY() const { return anchorY_; }
    void anchorY(std::string v) { anchorY_ = std::move(v); }

private:
    std::string idGame_;
    std::string urlImage_;
    std::string urlClick_;
    int idUrlLoader_ = -1;
    bool visible_ = false;
    platform::DisplayObjectPtr displayObject_;
    // Colours are 0xRRGGBB without alpha; the panel draws both opaque.
    std::uint32_t colorLine_ = 0xFFFFFF;
    std::uint32_t colorBg_ = 0;
    // An entry that sets no anchors gets its banner at the bottom centre.
    std::string anchorX_ = ANCHOR_X_CENTER;
    std::string anchorY_ = ANCHOR_Y_BOTTOM;
};

using AdNetworkVelnoraDataPtr = std::shared_ptr<AdNetworkVelnoraData>;

} // namespace adapters
