#pragma once
#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayContainer.hpp"
#include "platform/text/TextField.hpp"

#include <memory>
#include <string>

namespace game {

// How the game puts free text on screen. A text clip is an art symbol holding one text field named
// "tfText"; its font, colour and alignment are the art's, the code sets only the text (HTML, "<br>" for
// a line break) and the size. Sizes and positions are integers: callers cut computed values toward zero.
// Built-in texts only: whatever a player typed must be escaped before it comes here.
class Utils {
public:
    static inline const std::string TF_TEXT = "tfText";

    // A live text: puts the clip on top of the container at (x, y), sets the text at that size and
    // centres it vertically on the clip's origin. Gives the field, to change later with
    // setTextInTextField (which keeps the size; the text is not centred again). A missing clip,
    // container or "tfText" is logged and gives null, and nothing is added.
    static platform::TextFieldPtr addTextField(const platform::DisplayContainerPtr& clip,
                                               const platform::DisplayContainerPtr& container, const std::string& html,
                                               int size, int x, int y);
    // A caption that never changes: sets the text at that size (without centring), bakes the clip into a
    // bitmap with a 3-pixel margin and puts it on top of the container with the clip's origin on (x, y).
    // The clip itself is added nowhere. A missing clip, container or "tfText" is logged and gives null.
    static platform::BitmapPtr addBitmapTextToContainer(const platform::DisplayContainerPtr& clip,
                                                                      const platform::DisplayContainerPtr& container,
                                                                      const std::string& html, int size, int x, int y);
    // New text in the look the field's present text has (font, size, colour, alignment).
    static void setTextInTextField(const platform::TextFieldPtr& field, const std::string& html);
    // Gives the whole text the field's default format again.
    static void formatTextField(const platform::TextFieldPtr& field);

private:
    static platform::TextFieldPtr textOf(const platform::DisplayContainerPtr& clip,
                                         const platform::DisplayContainerPtr& container, const char* origin);
    static void setSizedText(platform::TextField& field, const std::string& html, int size);
};

} // namespace game
