/*
 * Fetches a text and answers for it straight from the fetcher, with no copy of its own, so getText
 * follows whatever the fetcher holds, during a repeated load as well.
 */
#include "framework/loader/ZOLK_TextLoader.hpp"

#include "framework/loader/ZOLK_ItemStatusTypes.hpp"

void ZOLK_TextLoader::load(Report report) {
    report_ = std::move(report);
    if (refusePath("ZOLK_TextLoader::load", "The path " + logPath() + " is invalid.")) return;
    if (!fetcher_) fetcher_ = std::make_shared<platform::UrlFetch>();
    startFetch(platform::UrlFetch::Format::Text);
}

void ZOLK_TextLoader::onLoadComplete() {
    stopAttendingFetcher();
    finish(ZOLK_ItemStatusTypes::COMPLETE);
}

std::string ZOLK_TextLoader::getText() const { return fetcher_ ? fetcher_->data() : std::string(); }

ZOLK_ItemLoader::Asset ZOLK_TextLoader::getAsset(const std::string&) { return getText(); }
