#include "framework/utils/ZOLK_WebTools.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

#include "platform/system/Links.hpp"
#include "platform/system/DebugOutput.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

struct Opener {
    ZOLK_WebTools::LinkOpener open = [](const std::string& url) { platform::openLink(url); };
};
ZOLK_WebTools::LinkOpener& opener() { return ZOLK_Singleton::registry<Opener>().open; }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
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
    if (!platform::Links::isOpenable(address)) {
        refuse("not an http or https address: " + addressForLog(address));
        return;
    }
    try {
        if (opener()) opener()(address);
    } catch (const std::exception& e) {
        refuse(e.what());
    }
}

void ZOLK_WebTools::setLinkOpener(LinkOpener o) { opener() = std::move(o); }

std::string ZOLK_WebTools::addressForLog(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    const auto scheme = out.find("://");
    const auto hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const auto hostEnd = std::min(out.find('/', hostStart), out.size());
    const auto at = out.rfind('@', hostEnd == 0 ? 0 : hostEnd - 1);
    if (at != std::string::npos && at >= hostStart && at < hostEnd) out.erase(hostStart, at + 1 - hostStart);
    return out;
}
