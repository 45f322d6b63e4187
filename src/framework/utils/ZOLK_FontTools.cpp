/*
 * Writes text into text fields, sets their font and turns a field into a picture inside a clip.
 * setTextInTextField first looks in a shared slot for an installed override, and
 * renderTextFieldInClip sets its text through that method, so an override shapes the snapshot as
 * well. The plain setter goes past the slot.
 */
#include "framework/utils/ZOLK_FontTools.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/utils/ZOLK_DisplayObjectTools.hpp"
#include "platform/text/FontRegistry.hpp"

namespace {
struct Override {
    ZOLK_FontTools::SetTextOverride setText;
};
ZOLK_FontTools::SetTextOverride& overrideSlot() { return ZOLK_Singleton::registry<Override>().setText; }

} // namespace

void ZOLK_FontTools::setTextInTextField(const platform::TextFieldPtr& field, const std::string& text) {
    // The function is copied out of the slot, so an override may replace or remove itself while it
    // runs. It is called before the null check below and must cope with a null field.
    if (auto fn = overrideSlot()) {
        fn(field, text);
        return;
    }
    if (!field) {
        ZOLK_LogSink::log("ZOLK_FontTools::setTextIntextField", "TextField is null", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    field->setHtmlText(text);
}

void ZOLK_FontTools::callbackSetTextInTextField(SetTextOverride override) { overrideSlot() = std::move(override); }

void ZOLK_FontTools::setTextInTextFieldPlain(const platform::TextFieldPtr& field, const std::string& text) {
    if (!field) {
        ZOLK_LogSink::log("ZOLK_FontTools::setTextIntextField", "TextField is null", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    field->setText(text);
}

void ZOLK_FontTools::formatTextField(const platform::TextFieldPtr& field) {
    if (!field) {
        ZOLK_LogSink::log("ZOLK_FontTools::formatTextField", "TextField is null", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    // Both formats are read from the field and only their font is changed, so their other
    // attributes are written back as read.
    platform::TextFormat format = field->getTextFormat();
    format.font = EMBEDDED_FONT;
    platform::TextFormat defaults = field->defaultTextFormat();
    defaults.font = EMBEDDED_FONT;
    field->setDefaultTextFormat(defaults);
    field->setTextFormat(format);
}

bool ZOLK_FontTools::existFont(const std::string& fontName) {
    return platform::FontRegistry::getInstance().hasFont(fontName);
}

platform::ClipPtr ZOLK_FontTools::renderTextFieldInClip(const platform::TextFieldPtr& field, const std::string& text,
                                                        platform::ClipPtr target,
                                                        std::optional<std::vector<platform::GlowFilter>> filters,
                                                        int offsetX, int offsetY) {
    if (!field) {
        ZOLK_LogSink::log("ZOLK_FontTools::setTextIntextField", "TextField is null", ZOLK_ConsoleMessageTypes::ERROR);
        return nullptr;
    }
    // Without a value the field keeps its present filters for the snapshot; an empty list removes
    // them first.
    if (filters) field->setFilters(*filters);
    setTextInTextField(field, text);
    if (!target) target = std::make_shared<platform::Clip>();
    // This moves a target that was passed in too, along with whatever it already holds. A field at
    // x 30 with offsetX 5 puts the clip at 35.
    target->setPosition(field->x() + offsetX, field->y() + offsetY);
    // The text must be set by now, because the bitmap takes the field's size. A field without area
    // adds no bitmap, yet it is still hidden and the target still returned.
    if (auto bitmap = ZOLK_DisplayObjectTools::getBitmapFromDisplayObject(field)) target->addChild(bitmap);
    field->setFilters({});
    field->setVisible(false);
    return target;
}
