/*
 * Opens links through a replaceable opener and posts forms whose results arrive later as events.
 * openPopup builds the full address, checks it and only then hands it to the opener. visitSite
 * keeps each fetch in a shared list until one of its listeners has reported the result and removed
 * it. Both encode their variables with formOf, and both turn standard exceptions into debug
 * output.
 */
#include "framework/utils/ZOLK_WebTools.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "platform/net/UrlFetch.hpp"
#include "platform/system/Links.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace {

struct Opener {
    ZOLK_WebTools::LinkOpener open = [](const std::string& url) { platform::openLink(url); };
};
ZOLK_WebTools::LinkOpener& opener() { return ZOLK_Singleton::registry<Opener>().open; }

std::string lower(std::string s) {
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

void refuse(const std::string& why) { ZOLK_LogSink::trace("ZOLK_WebTools::openPopup: " + why); }

// Pairs follow the map's name order, so b=2 and a=1 give "a=1&b=2". An empty map gives an empty
// text.
std::string formOf(const std::map<std::string, std::string>& vars) {
    std::string form;
    using platform::Links;
    for (const auto& [name, value] : vars) {
        if (!form.empty()) form += '&';
        form += Links::encodeComponent(name);
        form += '=';
        form += Links::encodeComponent(value);
    }
    return form;
}

// Posts in flight, kept until their result.
struct Posts {
    std::vector<std::shared_ptr<platform::UrlFetch>> inFlight;
};
std::vector<std::shared_ptr<platform::UrlFetch>>& posts() { return ZOLK_Singleton::registry<Posts>().inFlight; }

// This may release the last owner of the fetch and destroy it, so the listeners call it last,
// after their final use of the raw pointer.
void forget(const platform::UrlFetch* fetch) {
    std::erase_if(posts(), [fetch](const auto& p) { return p.get() == fetch; });
}

std::string textOf(const platform::ErrorEvent& e) {
    return "[ErrorEvent type=\"" + e.type() + "\" text=\"" + e.text + "\" errorID=" + std::to_string(e.errorID) + "]";
}

void report(const std::string& text) {
    ZOLK_LogSink::log(text, "", ZOLK_ConsoleMessageTypes::LOG);
    ZOLK_LogSink::trace(text);
}

} // namespace

void ZOLK_WebTools::openPopup(const std::optional<std::string>& url, const std::optional<std::string>& requestMethod,
                              const std::optional<std::map<std::string, std::string>>& vars) {
    if (!url) return;
    std::string address = *url;
    // With only one of the two given, the address is opened as it stands and the variables are
    // ignored.
    if (requestMethod && vars) {
        if (lower(*requestMethod) != "get") {
            refuse("a browser window cannot be opened with the method " + *requestMethod);
            return;
        }
        std::string query = formOf(*vars);
        // An address that already has a query is extended: "/a" becomes "/a?k=1", while "/a?x=1"
        // becomes "/a?x=1&k=1". The empty test avoids a dangling "?" or "&".
        if (!query.empty()) address += (address.find('?') == std::string::npos ? "?" : "&") + query;
    }
    if (!platform::Links::isOpenable(address)) {
        refuse("not an http or https address: " + addressForLog(address));
        return;
    }
    try {
        // An empty opener is skipped silently, since calling an empty std::function would throw.
        if (opener()) opener()(address);
    } catch (const std::exception& e) {
        refuse(e.what());
    }
}

void ZOLK_WebTools::setLinkOpener(LinkOpener o) { opener() = std::move(o); }

void ZOLK_WebTools::visitSite(const std::string& url, const std::map<std::string, std::string>& fields) {
    try {
        auto fetch = std::make_shared<platform::UrlFetch>();
        // The listeners hold a plain pointer because a shared one, stored inside the fetch's own
        // listeners, would keep the fetch alive in a cycle. The list owns the fetch meanwhile.
        const platform::UrlFetch* raw = fetch.get();
        fetch->addEventListener(platform::EventType::COMPLETE, [raw](platform::Event&) {
            httpStatusHandler(raw->httpStatus());
            loaderCompleteHandler(raw->data());
            forget(raw);
        });
        fetch->addEventListener(platform::EventType::IO_ERROR, [raw](platform::Event& e) {
            // A status of 0 is not reported, so such a failure gives the error line alone.
            if (raw->httpStatus() != 0) httpStatusHandler(raw->httpStatus());
            ioErrorHandler(static_cast<platform::ErrorEvent&>(e));
            forget(raw);
        });
        fetch->addEventListener(platform::EventType::SECURITY_ERROR, [raw](platform::Event& e) {
            securityErrorHandler(static_cast<platform::ErrorEvent&>(e));
            forget(raw);
        });
        // The fetch joins the list before posting, so a result delivered during post() finds it
        // there and can remove it; added afterwards, it would stay behind.
        posts().push_back(fetch);
        fetch->post(url, formOf(fields));
    } catch (const std::exception& e) {
        ZOLK_LogSink::trace(std::string("ZOLK_WebTools::visitSite: ") + e.what());
    }
}

void ZOLK_WebTools::loaderCompleteHandler(const std::string& answer) { report("**++ responseVars: " + answer); }

void ZOLK_WebTools::httpStatusHandler(int status) {
    report("**++ httpStatusHandler: [HTTPStatusEvent status=" + std::to_string(status) + "]");
}

void ZOLK_WebTools::securityErrorHandler(const platform::ErrorEvent& event) {
    report("**++ securityErrorHandler: " + textOf(event));
}

void ZOLK_WebTools::ioErrorHandler(const platform::ErrorEvent& event) { report("**++ ioErrorHandler: " + textOf(event)); }

std::string ZOLK_WebTools::addressForLog(const std::string& url) {
    // The query and fragment are cut off first, so a "://" inside a query is not taken for the end
    // of the scheme.
    const std::string_view address = std::string_view(url).substr(0, url.find_first_of("?#"));
    const auto scheme = address.find("://");
    if (scheme == std::string_view::npos) return std::string(address);
    std::string out(address.substr(0, scheme));
    out.append(" address");
    // The search starts after the three characters of "://", so the first slash found ends the
    // host part. With "https" the separator is at 5 and the search begins at 8; without a later
    // slash only "https address" remains.
    if (const auto path = address.find('/', scheme + 3); path != std::string_view::npos)
        out.append(" ").append(address.substr(path));
    return out;
}
