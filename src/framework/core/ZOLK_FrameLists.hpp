#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/IPause.hpp"

#include <memory>
#include <vector>

// The frame loop's class-level lists, one set for the process: the per-frame list, the always-run
// list (updated even while the loop is paused) and the pause list (paused and resumed with the loop).
// They live apart from ZOLK_AbstractGameLoop so that what joins the loop from inside the framework
// (sprites, the pointer input, the loader's window, the progress bars, the ad networks) needs only
// these lists, not the loop and the screens it drives. ZOLK_AbstractGameLoop's subscribe operations
// are these, under the same names; the log entries name the loop's operations.
//
// A null element or one already on a list is refused with a log entry; unsubscribing one that is
// not on the list is a quiet false.
class ZOLK_FrameLists {
public:
    using Elements = std::vector<std::shared_ptr<ICommonBehaviour>>;
    using Pausables = std::vector<std::shared_ptr<IPause>>;

    ZOLK_FrameLists() = delete;

    static bool suscribeElement(const std::shared_ptr<ICommonBehaviour>& element);
    static bool unsuscribeElement(const std::shared_ptr<ICommonBehaviour>& element);
    static bool suscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element);
    static bool unsuscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element);
    static bool suscribeClipToPause(const std::shared_ptr<IPause>& element);
    static bool unsuscribeClipToPause(const std::shared_ptr<IPause>& element);

    // The live lists, for the loop's passes (which walk copies of them).
    static const Elements& perFrame();
    static const Elements& fixedUpdate();
    static const Pausables& pause();
    // Empties the per-frame and always-run lists; the pause list stays.
    static void clearUpdates();
};
