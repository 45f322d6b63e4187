/*
 * Copies display objects, draws them into bitmaps, and controls the clips and frame scripts of a
 * display tree. Stopping and playing share one recursive walk and differ only in the function they
 * pass to it. The bitmap helpers build on each other: one makes the pixel data and the other wraps
 * it for display. Failed copies and snapshots are logged and yield null.
 */
#include "framework/utils/ZOLK_DisplayObjectTools.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "platform/display/Shape.hpp"
#include "platform/text/TextField.hpp"

#include <typeinfo>

namespace {

// Recursion ends at a null node or one that is no container. The starting node itself is never
// passed to fn, even when it is a clip; only what lies below it is.
void eachChildClip(const platform::DisplayObjectPtr& node, const std::function<void(platform::Clip&)>& fn) {
    auto container = node ? node->asContainer() : nullptr;
    if (!container) return;
    const auto children = container->children();
    for (const auto& child : children) {
        eachChildClip(child, fn);
        // Runs after the recursion, so the clips inside a child are handled before the child
        // itself.
        if (auto clip = std::dynamic_pointer_cast<platform::Clip>(child)) fn(*clip);
    }
}
} // namespace

platform::DisplayObjectPtr ZOLK_DisplayObjectTools::duplicateDisplayObject(const platform::DisplayObjectPtr& object) {
    if (!object) {
        ZOLK_LogSink::log("ZOLK_DisplayObjectTools::duplicateDisplayObject", "The object is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    // Most derived kinds first.
    platform::DisplayObjectPtr copy;
    // dynamic_pointer_cast also accepts derived objects, so a kind tested after its base would be
    // copied as that base. A subclass of Clip therefore comes out as a plain Clip. The container
    // test compares the exact type instead, so an unlisted subclass of DisplayContainer gets no
    // copy rather than a plain container.
    if (std::dynamic_pointer_cast<platform::Clip>(object)) copy = std::make_shared<platform::Clip>();
    else if (std::dynamic_pointer_cast<platform::Sprite>(object)) copy = std::make_shared<platform::Sprite>();
    else if (std::dynamic_pointer_cast<platform::Shape>(object)) copy = std::make_shared<platform::Shape>();
    else if (std::dynamic_pointer_cast<platform::TextField>(object)) copy = std::make_shared<platform::TextField>();
    else if (std::dynamic_pointer_cast<platform::Bitmap>(object)) copy = std::make_shared<platform::Bitmap>();
    else if (const auto& ref = *object; typeid(ref) == typeid(platform::DisplayContainer)) copy = std::make_shared<platform::DisplayContainer>();
    if (!copy) {
        ZOLK_LogSink::log("ZOLK_DisplayObjectTools::duplicateDisplayObject", "The object's class can't be built",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    copy->setMatrix(object->matrix());
    copy->setFilters(object->filters());
    return copy;
}

void ZOLK_DisplayObjectTools::stopAllChildClips(const platform::DisplayObjectPtr& container) {
    eachChildClip(container, [](platform::Clip& clip) { clip.stop(); });
}

void ZOLK_DisplayObjectTools::playAllChildClips(const platform::DisplayObjectPtr& container) {
    eachChildClip(container, [](platform::Clip& clip) { clip.play(); });
}

platform::BitmapDataPtr ZOLK_DisplayObjectTools::getBitmapDataFromDisplayObject(const platform::DisplayObjectPtr& object) {
    // A null object counts as size 0 and so shares the refusal below. The cast drops fractions
    // before the test: 10.7 becomes 10, but 0.9 becomes 0 and is refused.
    const int w = object ? int(object->width()) : 0;
    const int h = object ? int(object->height()) : 0;
    if (w <= 0 || h <= 0) {
        ZOLK_LogSink::log("ZOLK_DisplayObjectTools::getBitmapDataFromDisplayObject", "The object has no area",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    auto data = platform::BitmapData::create(w, h, true, 0);
    data->draw(*object);
    return data;
}

std::shared_ptr<platform::Bitmap> ZOLK_DisplayObjectTools::getBitmapFromDisplayObject(const platform::DisplayObjectPtr& object) {
    auto data = getBitmapDataFromDisplayObject(object);
    // The null case has already been logged by the call above.
    return data ? std::make_shared<platform::Bitmap>(data) : nullptr;
}

int ZOLK_DisplayObjectTools::getFrameNumberFromLabel(const platform::ClipPtr& clip, const std::string& label) {
    // A null clip gives the same 0 as an unknown label.
    return clip ? clip->frameOfLabel(label) : 0;
}

void ZOLK_DisplayObjectTools::injectFrame(const platform::ClipPtr& clip, int frameIndex, std::function<void()> function) {
    if (!clip || !function) return;
    // Frame scripts are numbered from 1, so index 0 goes to frame 1. The function is moved into
    // the closure, which then owns it.
    clip->addFrameScript(frameIndex + 1, [function = std::move(function)](platform::Clip&) { function(); });
}
