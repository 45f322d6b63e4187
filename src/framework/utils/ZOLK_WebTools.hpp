#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {
class ErrorEvent;
} // namespace platform

// Opening a link in the system browser, and posting a form.
class ZOLK_WebTools {
public:
    // Opens an http or https address in a new browser window. A null address does nothing. With both
    // a method and variables, "GET" carries the variables in the query; a browser window cannot be
    // opened with any other method, so such a request is refused. A refused opening goes to the debug
    // output only; nothing is logged or thrown.
    static void openPopup(const std::optional<std::string>& url,
                          const std::optional<std::string>& requestMethod = std::nullopt,
                          const std::optional<std::map<std::string, std::string>>& vars = std::nullopt);

    // Posts the fields as a form (POST, application/x-www-form-urlencoded) to an http or https
    // address and logs what comes back through the handlers below. An address that is not fetched
    // ends in the I/O error handler without any traffic.
    static void visitSite(const std::string& url, const std::map<std::string, std::string>& fields);
    // The results of a post: each logs one line whose origin is the whole text, and writes the text
    // to the debug output. The status report comes before the answer or the I/O error.
    static void loaderCompleteHandler(const std::string& answer);
    static void httpStatusHandler(int status);
    static void securityErrorHandler(const platform::ErrorEvent& event);
    static void ioErrorHandler(const platform::ErrorEvent& event);

    // What finally opens a checked address: the platform's opener unless a test puts another here.
    using LinkOpener = std::function<void(const std::string& url)>;
    static void setLinkOpener(LinkOpener opener);

    // An address as logs may carry it: its kind and its path, nothing of the host (the maker's site is
    // a setting), of user and password, of the query or the fragment (they may hold ids, keys and
    // tokens). "https://u:p@host:8080/a/b?key=1#x" gives "https address /a/b"; a relative path keeps
    // all but its query and fragment.
    static std::string addressForLog(const std::string& url);
};
