// Backdrops, titles, logos, the footer line, the HUD dot and the share banner.
#include "art/symbols/Kit.hpp"
#include "art/symbols/Sections.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Library.hpp"

namespace art::sections {

using platform::Library;

void defineBackdrops() {
    // Placed by their top-left corner.
    Library::define("assetBackgroundMenu", [] { return still(kit::picture("bg_menu")); });
    Library::define("assetBackgroundPlaying", [] { return still(kit::picture("bg_playing")); });
    Library::define("assetPanelPlaying", [] { return still(kit::picture("panel_playing")); });
    Library::define("Asset_BgInstructions", [] { return still(kit::picture("bg_instructions")); });
    Library::define("assetLine", [] { return still(kit::picture("line")); });
    Library::define("assetDot", [] { return still(kit::picture("dot")); });

    // Centred on their origin.
    Library::define("assetTitleTessarix", [] { return still(kit::centred("title")); });
    Library::define("assetTitleTessarixPlaying", [] { return still(kit::centred("title_playing")); });
    Library::define("assetLogoVelnoraMenu", [] { return still(kit::centred("logo_menu")); });
    Library::define("assetLogoVelnora", [] { return still(kit::centred("logo_splash")); });

    // A stored picture rather than a clip: the image attached to a share.
    Library::define("Asset_Banner_Tessarix", [] {
        auto art = kit::picture("banner");
        auto data = platform::BitmapData::create(int(art->artWidth()), int(art->artHeight()), false, 0xFF15173F);
        data->draw(*art, {}, true);
        for (int i = 0; i < 6; ++i)
            data->draw(*cubePicture(i), {1.8, 0, 0, 1.8, 212 + i * 102.0, 290}, true);
        return std::make_shared<platform::Bitmap>(data);
    });
}

} // namespace art::sections
