#include "framework/utils/ZOLK_WebTools.hpp"

#include "platform/app/Runtime.hpp"
#include "platform/system/DebugOutput.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

ZOLK_WebTools::LinkOpener& opener() {
    static auto* o = new ZOLK_WebTools::LinkOpener();
    return *o;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Only web addresses ever reach the opener: http or https, a host, no blanks or control characters.
bool isWebAddress(const std::string& url) {
    std::string l = lower(url);
    std::size_t rest = l.rfind("http://", 0) == 0 ? 7 : l.rfind("https://", 0) == 0 ? 8 : 0;
    if (rest == 0 || rest >= url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

std::string encode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void refuse(const std::string& why) { platform::debugLine("ZOLK_WebTools::openPopup: " + why); }

} // namespace

void ZOLK_WebTools::openPopup(const std::optional<std::string>& url, const std::optional<std::string>& requestMethod,
                              const std::optional<std::map<std::string, std::string>>& vars) {
    if (!url) return;
    std::string address = *url;
    if (requestMethod && vars) {
        if (lower(*requestMethod) != "get") {
            refuse("a browser window cannot be opened with the method " + *requestMethod);
            return;
        }
        std::string query;
        for (const auto& [name, value] : *vars) query += (query.empty() ? "" : "&") + encode(name) + "=" + encode(value);
        if (!query.empty()) address += (address.find('?') == std::string::npos ? "?" : "&") + query;
    }
    if (!isWebAddress(address)) {
        refuse("not an http or https address: " + address);
        return;
    }
    try {
        if (opener())
            opener()(address);
        else if (auto* rt = platform::Runtime::current())
            rt->openedLinks.push_back(address);
    } catch (const std::exception& e) {
        refuse(e.what());
    }
}

void ZOLK_WebTools::setLinkOpener(LinkOpener o) { opener() = std::move(o); }
