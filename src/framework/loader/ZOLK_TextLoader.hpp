#pragma once
#include "framework/loader/ZOLK_ItemLoader.hpp"

// A text item: fetches its path as text (size-capped by the platform). It keeps its fetcher after a
// load, since the fetcher holds the text, and fetches again with it when loaded again.
class ZOLK_TextLoader : public ZOLK_ItemLoader {
public:
    using ZOLK_ItemLoader::ZOLK_ItemLoader;

    void load(Report report) override;
    // The fetched text; "" while there is none.
    std::string getText() const;
    // The text, whatever the name.
    Asset getAsset(const std::string& name) override;
    // A text item keeps what it loaded.
    void deleteContent() override {}

protected:
    void onLoadComplete() override;
};
