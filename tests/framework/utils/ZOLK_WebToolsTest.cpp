/*
 * Drives the helpers that open links, shorten addresses for logs and post forms. openPopup checks
 * an address and passes it to the installed opener or, without one, to the runtime's openedLinks
 * record; refusals and opener errors become debug lines. visitSite returns before its answer is
 * there: the answer is handled while the test steps the runtime, so checks on it have to wait with
 * stepUntil. The posting test runs against a local server whose handler copies the request into
 * the test's locals.
 */
#include "framework/utils/ZOLK_WebTools.hpp"

#include "platform/display/Event.hpp"
#include "support/LoopbackServer.hpp"
#include "support/Headless.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// For the tests that need the runtime and its debug output; addressForLog works on text alone, so
// its test does without the fixture.
class WebToolsTest : public testsupport::HeadlessTest {
protected:
    testsupport::CapturedDebug debug;
};

TEST_F(WebToolsTest, WebAddressesAreOpenedOthersRefusedOnTheDebugOutput) {
    // No address at all is passed over silently: the nine debug lines counted below belong to the
    // nine bad strings.
    ZOLK_WebTools::openPopup(std::nullopt);
    ZOLK_WebTools::openPopup("https://example.org/game?id=1");
    // The scheme is matched in either case, and the address is handed on as it was written.
    ZOLK_WebTools::openPopup("HTTP://example.org");
    // Besides other schemes, an address is refused when nothing follows the scheme, when it holds
    // a space or a line break, or when something stands before the scheme.
    for (const char* bad : {"", "market://details?id=x", "javascript:alert(1)", "file:///etc/passwd",
                            "https://", "http://a b", "http://a\nb", "-http://x", "xdg-open"})
        ZOLK_WebTools::openPopup(std::string(bad));
    EXPECT_THAT(rt->openedLinks, ElementsAre("https://example.org/game?id=1", "HTTP://example.org"));
    EXPECT_EQ(debug.lines().size(), 9u);
    for (auto& line : debug.lines()) EXPECT_THAT(line, ::testing::StartsWith("ZOLK_WebTools::openPopup: "));
}

TEST_F(WebToolsTest, MethodAndVariablesTogetherMakeTheRequest) {
    // Either one alone: a plain request for the address.
    ZOLK_WebTools::openPopup("http://a.org/p", "POST");
    ZOLK_WebTools::openPopup("http://a.org/p", std::nullopt, std::map<std::string, std::string>{{"x", "1"}});
    // Variables follow the map's key order, so n comes before name, and & in a value is encoded so
    // that it does not start another variable. The next call shows that the method may be in lower
    // case and that an address with a query is extended with & instead of a second ?.
    ZOLK_WebTools::openPopup("http://a.org/p", "GET", std::map<std::string, std::string>{{"name", "A B&C"}, {"n", "2"}});
    ZOLK_WebTools::openPopup("http://a.org/p?q=1", "get", std::map<std::string, std::string>{{"n", "2"}});
    EXPECT_THAT(rt->openedLinks, ElementsAre("http://a.org/p", "http://a.org/p", "http://a.org/p?n=2&name=A%20B%26C",
                                             "http://a.org/p?q=1&n=2"));
    // A browser window cannot post a form.
    ZOLK_WebTools::openPopup("http://a.org/p", "POST", std::map<std::string, std::string>{{"x", "1"}});
    // Still the four links from above: the form was refused with one debug line, whereas POST
    // without variables was opened as a plain link.
    EXPECT_EQ(rt->openedLinks.size(), 4u);
    EXPECT_EQ(debug.lines().size(), 1u);
}

TEST(WebTools, AddressesForLogsKeepTheirKindAndPathOnly) {
    struct Case {
        const char* url;
        const char* logged;
    };
    // User, host, port, query and fragment are dropped, so the first case keeps only /a/b after
    // its kind. Text without a scheme is kept up to its query.
    for (const auto& c : {
             Case{"https://u:p@host.org:8080/a/b?key=1#x", "https address /a/b"},
             Case{"http://host.org/list.xml?id=123&token=abc", "http address /list.xml"},
             Case{"http://host.org#frag", "http address"},
             Case{"http://me@host.org/a@b", "http address /a@b"}, // an @ in the path is not a user
             Case{"http://host.org/", "http address /"},
             Case{"https://maker.example/site/mobile/banners/b.png", "https address /site/mobile/banners/b.png"},
             Case{"relative/file.png?v=2", "relative/file.png"},
             Case{"?only=query", ""},
             Case{"", ""},
         })
        EXPECT_EQ(ZOLK_WebTools::addressForLog(c.url), c.logged) << c.url;
}

TEST_F(WebToolsTest, ARefusedAddressIsReportedWithoutItsQuery) {
    ZOLK_WebTools::openPopup("market://details?id=com.secret.app");
    // In this address details stands where a host would, so it is dropped along with the query and
    // only the kind is left.
    EXPECT_THAT(debug.lines(), ElementsAre("ZOLK_WebTools::openPopup: not an http or https address: market address"));
}

TEST_F(WebToolsTest, AnOpenerThatFailsIsReportedNotThrown) {
    std::vector<std::string> opened;
    ZOLK_WebTools::setLinkOpener([&](const std::string& url) {
        if (url.find("fail") != std::string::npos) throw std::runtime_error("no browser");
        opened.push_back(url);
    });
    ZOLK_WebTools::openPopup("https://ok.org");
    EXPECT_NO_THROW(ZOLK_WebTools::openPopup("https://fail.org"));
    EXPECT_THAT(opened, ElementsAre("https://ok.org"));
    EXPECT_THAT(rt->openedLinks, IsEmpty()) << "the connected opener replaces the record";
    EXPECT_THAT(debug.lines(), ElementsAre("ZOLK_WebTools::openPopup: no browser"));
    // The opener holds a reference to the local opened, so it must be removed before the test
    // returns.
    ZOLK_WebTools::setLinkOpener(nullptr);
}

TEST_F(WebToolsTest, VisitSitePostsTheFieldsAndLogsWhatComesBack) {
    nettest::LoopbackServer server;
    // The handler fills these in while it serves the request, so they are read only after the
    // debug lines show that the answer has come back.
    std::string method, type, body;
    server.http.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        method = req.method;
        type = req.get_header_value("Content-Type");
        body = req.body;
        res.set_content("saved=1", "text/plain");
    });
    server.http.Post("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.start();

    ZOLK_WebTools::visitSite(server.url("/form"), {{"name", "A B&C"}, {"score", "120"}});
    EXPECT_TRUE(debug.lines().empty()) << "the answer comes on a later frame";
    // Waits for the full set, two lines for the status and two for the answer, because the exact
    // list is compared below.
    ASSERT_TRUE(stepUntil([&] { return debug.lines().size() >= 4; }));
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(type, "application/x-www-form-urlencoded");
    EXPECT_EQ(body, "name=A%20B%26C&score=120");
    // One log line each, the whole text as its origin, and the text again on the debug output.
    const std::string status = "**++ httpStatusHandler: [HTTPStatusEvent status=200]";
    const std::string answer = "**++ responseVars: saved=1";
    EXPECT_THAT(debug.lines(), ElementsAre(status + ";;Log", status, answer + ";;Log", answer));

    debug.clear();
    ZOLK_WebTools::visitSite(server.url("/gone"), {});
    // The ftp address is refused before a request is sent, yet it is reported through
    // ioErrorHandler, the same way as the failed request.
    ZOLK_WebTools::visitSite("ftp://127.0.0.1/x", {{"a", "1"}});
    // Six lines are due: status and error for /gone and the refusal of the ftp address, two lines
    // each.
    ASSERT_TRUE(stepUntil([&] { return debug.lines().size() >= 6; }));
    // Leaves time for an unwanted ftp request to reach the server before its requests are counted;
    // the expected two are /form and /gone.
    stepFor(std::chrono::milliseconds(50));
    EXPECT_EQ(server.requests, 2) << "none for the ftp address";
    const std::string gone = "**++ ioErrorHandler: [ErrorEvent type=\"ioError\" text=\"HTTP status 404\" errorID=404]";
    // The two visits may finish in either order, so this asks for the lines without their
    // sequence. The refusal is counted separately by its prefix, which leaves the rest of its
    // wording open.
    EXPECT_THAT(debug.lines(), ::testing::IsSupersetOf(std::vector<std::string>{
                                   "**++ httpStatusHandler: [HTTPStatusEvent status=404];;Log", gone + ";;Log", gone}));
    EXPECT_EQ(std::count_if(debug.lines().begin(), debug.lines().end(),
                            [](const std::string& l) { return l.starts_with("**++ ioErrorHandler: [ErrorEvent type=\"ioError\" text=\"address refused"); }),
              2);

    debug.clear();
    // Called directly with a made-up event, since none of the requests above ends in a security
    // error. It writes the same pair of lines as the other handlers.
    ZOLK_WebTools::securityErrorHandler(platform::ErrorEvent(platform::EventType::SECURITY_ERROR, "redirect refused", 1));
    EXPECT_THAT(debug.lines(),
                ElementsAre("**++ securityErrorHandler: [ErrorEvent type=\"securityError\" text=\"redirect refused\" errorID=1];;Log",
                            "**++ securityErrorHandler: [ErrorEvent type=\"securityError\" text=\"redirect refused\" errorID=1]"));
}

} // namespace
