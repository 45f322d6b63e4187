#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericDragButton.hpp"
#include "platform/display/Clip.hpp"
#include "platform/system/Liveness.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The scrolling list the console's panels share: a column of slot clips in a panel, an index (the
// first item shown), a thumb dragged along a vertical track and two step buttons. The owner knows
// the items; the list asks it how many there are and tells it to show from an index.
class ZOLK_ConsoleScrollList {
public:
    struct Layout {
        std::string slotPrefix; // slots are prefix + 0, prefix + 1, ...
        int slots;
        std::string thumb, stepDown, stepUp;
        double trackX, trackTop, trackLength;
    };
    using Count = std::function<int()>;
    // The owner's show from index() (through showFrom).
    using ShowFrom = std::function<void()>;

    ZOLK_ConsoleScrollList(platform::DisplayContainerPtr panel, Layout layout);
    ZOLK_ConsoleScrollList(const ZOLK_ConsoleScrollList&) = delete;
    ZOLK_ConsoleScrollList& operator=(const ZOLK_ConsoleScrollList&) = delete;

    // Builds the thumb and the step buttons (each only where its clip exists). The list holds the
    // owner's functions weakly through `alive`, so a dropped owner leaves inert buttons.
    void build(Count count, ShowFrom showFrom);
    void destroy();

    // The index raised to 0 and lowered to at most items - slots (0 when everything fits).
    static int clampIndex(int index, int items, int slots);
    // Where the thumb stands for an index.
    static double thumbY(int index, int items, int slots, double top, double length);
    // The index a thumb at `y` stands for (before clamping); halves round up.
    static int indexAtThumb(double y, int items, int slots, double top, double length);

    int index() const { return index_; }
    void index(int value) { index_ = value; }
    // Shows from the index: clamps it to the items, hides every slot, then makes the slots of the
    // items from the index on visible, one `fill` (slot clip, item position) each; a missing slot
    // clip is skipped.
    void showFrom(int items, const std::function<void(const platform::ClipPtr&, int)>& fill);
    void placeThumb(int items);
    // The slot clip, or null where the panel has none.
    platform::ClipPtr slot(int position) const;
    void hideSlots();

private:
    void onButton(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);

    platform::DisplayContainerPtr panel_;
    Layout layout_;
    int index_ = 0;
    Count count_;
    ShowFrom showFrom_;
    std::shared_ptr<ZOLK_GenericDragButton> thumb_;
    std::shared_ptr<ZOLK_GenericButton> down_, up_;
    platform::Liveness alive_;
};
