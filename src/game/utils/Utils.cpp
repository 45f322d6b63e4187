/*
 * Puts art text clips on screen as live fields or as baked bitmaps, and keeps their format when
 * the text changes. Both add methods go through textOf for the checks and setSizedText for the
 * text; they part at the end, one adding the clip itself, the other a picture of it. No state is
 * kept between calls.
 */
#include "game/utils/Utils.hpp"

#include "framework/display/sprite/ZOLK_SpriteTools.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

namespace game {

namespace {
void logError(const char* origin, const std::string& message) {
    ZOLK_Console::log(origin, message, ZOLK_ConsoleMessageTypes::ERROR);
}
} // namespace

// The checks run before either caller touches the container, so a failed check leaves it as it
// was. A child with the right name that is not a TextField fails the cast and is logged like a
// missing one.
platform::TextFieldPtr Utils::textOf(const platform::DisplayContainerPtr& clip,
                                     const platform::DisplayContainerPtr& container, const char* origin) {
    if (!clip) {
        logError(origin, "The text clip is null");
        return nullptr;
    }
    if (!container) {
        logError(origin, "The container is null");
        return nullptr;
    }
    auto field = std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName(TF_TEXT));
    if (!field) logError(origin, "The text clip has no text field " + TF_TEXT);
    return field;
}

void Utils::setSizedText(platform::TextField& field, const std::string& html, int size) {
    // The art's format at the new size, over the whole text: formats inside the HTML give way to it.
    platform::TextFormat format = field.defaultTextFormat();
    field.setHtmlText(html);
    format.size = size;
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

platform::TextFieldPtr Utils::addTextField(const platform::DisplayContainerPtr& clip,
                                           const platform::DisplayContainerPtr& container, const std::string& html,
                                           int size, int x, int y) {
    auto field = textOf(clip, container, "Utils::addTextField");
    if (!field) return nullptr;
    container->addChild(clip);
    setSizedText(*field, html, size);
    // Measured only now, with text and size in place: a text 40 high goes to y = -20.
    field->setY(-field->textHeight() / 2);
    clip->setPosition(x, y);
    return field;
}

platform::BitmapPtr Utils::addBitmapTextToContainer(const platform::DisplayContainerPtr& clip,
                                                                  const platform::DisplayContainerPtr& container,
                                                                  const std::string& html, int size, int x, int y) {
    auto field = textOf(clip, container, "Utils::addBitmapTextToContainer");
    if (!field) return nullptr;
    setSizedText(*field, html, size);
    auto frame = ZOLK_SpriteTools::processBitmap(clip, std::nullopt);
    if (!frame) return nullptr;
    auto bitmap = std::make_shared<platform::Bitmap>(frame->bData());
    // point() is where the clip's origin lies inside the baked picture: with x = 100 and point().x
    // = 20 the bitmap starts at 80, and the origin lands on 100.
    bitmap->setPosition(x - frame->point().x, y - frame->point().y);
    container->addChild(bitmap);
    return bitmap;
}

void Utils::setTextInTextField(const platform::TextFieldPtr& field, const std::string& html) {
    if (!field) {
        logError("Utils::setTextInTextField", "TextField is null");
        return;
    }
    // Copied before the text is replaced; it is the look now shown, which may differ from the
    // default format.
    const platform::TextFormat format = field->getTextFormat();
    field->setHtmlText(html);
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
}

void Utils::formatTextField(const platform::TextFieldPtr& field) {
    if (!field) {
        logError("Utils::formatTextField", "TextField is null");
        return;
    }
    field->setTextFormat(field->defaultTextFormat());
}

} // namespace game
