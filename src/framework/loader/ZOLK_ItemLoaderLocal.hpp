#pragma once
#include "framework/loader/ZOLK_ItemLoader.hpp"

// A local item: the platform reads its path (a file of this machine, or an http or https address)
// straight into the decoder, as an image only, with no descrambling. Any failure, of the read or of
// the decoding, is tried again with the same decoder, MAX_TRIES in all. A second load while it still
// holds its decoder loads the path again into that decoder.
class ZOLK_ItemLoaderLocal : public ZOLK_ItemLoader {
public:
    using ZOLK_ItemLoader::ZOLK_ItemLoader;

    void load(Report report) override;

protected:
    void onPathRead() override;
    void onPathError() override;

private:
    void attendDecoder();
    void stopAttending();
};
