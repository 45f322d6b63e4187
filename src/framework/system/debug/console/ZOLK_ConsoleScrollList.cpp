/*
 * Keeps a window of items on screen: an index picks the first item, and the slot clips show the
 * ones that follow. Input from the thumb or the step buttons arrives in onButton, which changes
 * the index and calls the owner's function. The owner is expected to answer by calling showFrom,
 * where the index is clamped and the slots are filled. Until then the index may lie outside the
 * range, so the thumb arithmetic has to cope with such values. The panel and the three buttons may
 * each be absent.
 */
#include "framework/system/debug/console/ZOLK_ConsoleScrollList.hpp"

#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"

#include <algorithm>
#include <cmath>

ZOLK_ConsoleScrollList::ZOLK_ConsoleScrollList(platform::DisplayContainerPtr panel, Layout layout)
    : panel_(std::move(panel)), layout_(std::move(layout)) {}

void ZOLK_ConsoleScrollList::build(Count count, ShowFrom showFrom) {
    count_ = std::move(count);
    showFrom_ = std::move(showFrom);
    if (!panel_) return;
    // The buttons can outlive the list, so the callback checks the liveness token before it
    // touches `this`.
    auto callback = [this, alive = alive_.weak()](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
        if (!alive.expired()) onButton(type, button);
    };
    auto clipNamed = [&](const std::string& name) {
        return std::dynamic_pointer_cast<platform::Clip>(panel_->getChildByName(name));
    };
    // The track has no width: the thumb's x stays, its y runs along the track.
    if (auto clip = clipNamed(layout_.thumb))
        thumb_ = ZOLK_Create<ZOLK_GenericDragButton>(
            ZOLK_ConsoleGenericConstants::MIDDLE_ID, clip,
            platform::Rect{layout_.trackX, layout_.trackTop, 0, layout_.trackLength}, callback);
    if (auto clip = clipNamed(layout_.stepDown))
        down_ = ZOLK_Create<ZOLK_GenericButton>(ZOLK_ConsoleGenericConstants::DOWN_ID, clip, callback);
    if (auto clip = clipNamed(layout_.stepUp))
        up_ = ZOLK_Create<ZOLK_GenericButton>(ZOLK_ConsoleGenericConstants::UP_ID, clip, callback);
}

void ZOLK_ConsoleScrollList::destroy() {
    // The cast gives the three pointers one common type, which the braced list needs. Dropping the
    // pointers afterwards makes a second destroy do nothing.
    for (auto* button : {static_cast<ZOLK_GenericButton*>(thumb_.get()), down_.get(), up_.get()})
        if (button) button->destroy();
    thumb_.reset();
    down_.reset();
    up_.reset();
}

int ZOLK_ConsoleScrollList::clampIndex(int index, int items, int slots) {
    if (index < 0) index = 0;
    // With 25 items and 10 slots the last start is 15, so an index of 20 becomes 15 and the final
    // page stays full.
    return items > slots ? std::min(index, items - slots) : 0;
}

double ZOLK_ConsoleScrollList::thumbY(int index, int items, int slots, double top, double length) {
    const int range = items - slots;
    // When everything fits there is no range to divide by, and the thumb rests at the top.
    if (range <= 0) return top;
    if (index >= range) return top + length;
    // With 25 items, 10 slots, a top of 20 and a length of 150, index 3 stands at 20 + 3 / 15 *
    // 150 = 50. The clamp holds a negative index at the top.
    return std::clamp(top + double(index) / range * length, top, top + length);
}

int ZOLK_ConsoleScrollList::indexAtThumb(double y, int items, int slots, double top, double length) {
    if (length <= 0) return 0;
    // The inverse of thumbY: for the same list a thumb at 50 gives 15 * 30 / 150 + 0.5 = 3.5,
    // floored to 3. The result is negative when there are fewer items than slots, which clampIndex
    // later turns into 0.
    return int(std::floor(double(items - slots) * (y - top) / length + 0.5));
}

void ZOLK_ConsoleScrollList::showFrom(int items, const std::function<void(const platform::ClipPtr&, int)>& fill) {
    index_ = clampIndex(index_, items, layout_.slots);
    // Slots past the last item are not visited by the loop below, so they must be hidden first or
    // they would keep showing old rows.
    hideSlots();
    for (int i = 0; i < layout_.slots && index_ + i < items; ++i) {
        auto clip = slot(i);
        if (!clip) continue;
        clip->setVisible(true);
        fill(clip, index_ + i);
    }
}

void ZOLK_ConsoleScrollList::placeThumb(int items) {
    if (thumb_ && thumb_->source())
        thumb_->source()->setY(thumbY(index_, items, layout_.slots, layout_.trackTop, layout_.trackLength));
}

platform::ClipPtr ZOLK_ConsoleScrollList::slot(int position) const {
    if (!panel_ || position < 0 || position >= layout_.slots) return nullptr;
    return std::dynamic_pointer_cast<platform::Clip>(
        panel_->getChildByName(layout_.slotPrefix + std::to_string(position)));
}

void ZOLK_ConsoleScrollList::hideSlots() {
    for (int i = 0; i < layout_.slots; ++i)
        if (auto clip = slot(i)) clip->setVisible(false);
}

void ZOLK_ConsoleScrollList::onButton(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (!button || !count_ || !showFrom_) return;
    const int items = count_();
    if (button->id() == ZOLK_ConsoleGenericConstants::MIDDLE_ID) {
        // A press alone changes nothing; only the moves of a drag scroll.
        if (type != ZOLK_GenericDragButton::MOUSE_DRAG || !button->source()) return;
        index_ = indexAtThumb(button->source()->y(), items, layout_.slots, layout_.trackTop, layout_.trackLength);
        // The owner's show runs as the callback; the thumb stays where the pointer put it.
        auto show = showFrom_;
        show();
        return;
    }
    if (type != platform::EventType::MOUSE_DOWN) return;
    // A step can leave the index at -1 or one past the last start. thumbY tolerates both, and
    // showFrom brings the index back into range.
    index_ += button->id() == ZOLK_ConsoleGenericConstants::DOWN_ID ? 1 : -1;
    placeThumb(items);
    // Calling a copy keeps the function alive even if the callback replaces or clears the stored
    // one.
    auto show = showFrom_;
    show();
}
