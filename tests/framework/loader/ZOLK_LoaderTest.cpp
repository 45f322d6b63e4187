#include "framework/loader/ZOLK_Loader.hpp"

#include "framework/loader/LoaderTestSupport.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/system/Settings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <mutex>

using namespace loadertest;
using S = ZOLK_ItemStatusTypes;

TEST_F(LoaderTest, AtMostFiveLoadAtOnceAndTheRestStartInRequestOrder) {
    std::array<std::atomic<bool>, 7> gates{};
    std::mutex m;
    std::vector<int> arrivals;
    auto arrived = [&] {
        std::lock_guard<std::mutex> lock(m);
        return arrivals.size();
    };
    server.http.Get(R"(/slow/(\d))", [&](const httplib::Request& req, httplib::Response& res) {
        int n = std::stoi(req.matches[1]);
        {
            std::lock_guard<std::mutex> lock(m);
            arrivals.push_back(n);
        }
        waitFor(gates[std::size_t(n)], server);
        res.set_content("item " + std::to_string(n), "text/plain");
    });
    server.start();

    std::vector<int> ids;
    for (int n = 0; n < 7; ++n) ids.push_back(addText(server.url("/slow/" + std::to_string(n))));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "an item's id is its index";

    // When an item's event arrives, the next waiting item has already taken its place.
    std::vector<std::vector<int>> statusesAtEvent;
    std::vector<int> activeAtEvent;
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &statusesAtEvent, [&](const ZOLK_ItemCompleteEvent&) {
        std::vector<int> statuses;
        for (int id : ids) statuses.push_back(loader->getStatusById(id));
        statusesAtEvent.push_back(statuses);
        activeAtEvent.push_back(loader->activeLoaders());
    });

    loader->loadResources(ids);
    EXPECT_EQ(loader->activeLoaders(), 5);
    ASSERT_TRUE(stepUntil([&] { return server.requests == 5; }));
    // The server counts a request before its handler runs: wait until all five are in the handler.
    ASSERT_TRUE(stepUntil([&] { return arrived() == 5; }));
    stepFor(150ms);
    EXPECT_EQ(server.requests, 5) << "the sixth waits for a free place";
    // Waiting items count as loading from their request on.
    for (int id : ids) EXPECT_EQ(loader->getStatusById(id), S::LOADING) << id;

    gates[3] = true;
    ASSERT_TRUE(stepUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events[0], std::make_pair(3, S::COMPLETE));
    EXPECT_EQ(activeAtEvent[0], 5) << "the first waiting item starts before the event";
    EXPECT_EQ(statusesAtEvent[0][6], S::LOADING);
    EXPECT_EQ(loader->activeLoaders(), 5);
    ASSERT_TRUE(stepUntil([&] { return arrived() == 6; }));

    gates[0] = true;
    ASSERT_TRUE(stepUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(statusesAtEvent[1][6], S::LOADING);
    ASSERT_TRUE(stepUntil([&] { return server.requests == 7 && arrived() == 7; }));
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_EQ(std::vector<int>(arrivals.end() - 2, arrivals.end()), (std::vector<int>{5, 6}));
    }

    for (auto& g : gates) g = true;
    ASSERT_TRUE(stepUntil([&] { return events.size() == 7; }));
    stepFor(100ms);
    EXPECT_EQ(events.size(), 7u);
    for (int id : ids) {
        EXPECT_EQ(eventsOf(id), 1) << id;
        EXPECT_EQ(*loader->getTextById(id), "item " + std::to_string(id));
    }
    EXPECT_LE(*std::max_element(activeAtEvent.begin(), activeAtEvent.end()), 5);
    EXPECT_EQ(loader->activeLoaders(), 0);
    loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &statusesAtEvent);
}

TEST_F(LoaderTest, RaisingTheMaximumStartsWaitingItemsAtOnce) {
    std::atomic<bool> open{false};
    server.http.Get(R"(/held/(\d))", [&](const httplib::Request&, httplib::Response& res) {
        waitFor(open, server);
        res.set_content("x", "text/plain");
    });
    server.start();
    std::vector<int> ids;
    for (int n = 0; n < 9; ++n) ids.push_back(addText(server.url("/held/" + std::to_string(n))));
    loader->loadResources(ids);
    loader->setMaxSimultaneousLoaders(7);
    EXPECT_EQ(loader->activeLoaders(), 7);
    ASSERT_TRUE(stepUntil([&] { return server.requests == 7; }));
    stepFor(100ms);
    EXPECT_EQ(server.requests, 7) << "two still wait";

    open = true;
    ASSERT_TRUE(stepUntil([&] { return events.size() == 9; }));
    EXPECT_EQ(server.requests, 9);
}

TEST_F(LoaderTest, EveryStartedItemReportsOnceWhateverBecomesOfIt) {
    serve(server, "/text", "hello", "text/plain");
    serve(server, "/notimage", "this is not a picture");
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.start();

    std::vector<int> ids = {addText(server.url("/text")),   addText(server.url("/missing")),
                            addImage(server.url("/notimage")), addImage(""),
                            addText("ftp://127.0.0.1/x"),   addImage(server.url("/text"))};
    loader->loadResources(ids);
    ASSERT_TRUE(stepUntil([&] { return events.size() == ids.size(); }));
    stepFor(200ms);
    ASSERT_EQ(events.size(), ids.size());
    std::vector<int> want = {S::COMPLETE, S::ERROR, S::ERROR, S::ERROR, S::ERROR, S::ERROR};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(eventsOf(ids[i]), 1) << i;
        auto e = std::find_if(events.begin(), events.end(), [&](auto& ev) { return ev.first == ids[i]; });
        EXPECT_EQ(e->second, want[i]) << i;
        EXPECT_EQ(loader->getStatusById(ids[i]), want[i]) << i;
        if (want[i] == S::ERROR) {
            EXPECT_EQ(countLines(debug, logLine("ZOLK_Loader::onItemLoaderFinish",
                                                "Error loading item ID " + std::to_string(ids[i]),
                                                "Framework Error")),
                      1)
                << i;
        }
    }
    EXPECT_EQ(loader->activeLoaders(), 0);
}

TEST_F(LoaderTest, AFailedFetchIsTriedThreeTimesInAll) {
    std::atomic<int> alwaysHits{0}, flakyHits{0};
    server.http.Get("/down", [&](const httplib::Request&, httplib::Response& res) {
        ++alwaysHits;
        res.status = 500;
    });
    server.http.Get("/flaky", [&](const httplib::Request&, httplib::Response& res) {
        if (++flakyHits <= 2)
            res.status = 503;
        else
            res.set_content("third time", "text/plain");
    });
    server.start();

    struct Case {
        const char* path;
        const std::atomic<int>& hits;
        int status;
        int fileLines;
    };
    const Case cases[] = {{"/down", alwaysHits, S::ERROR, 3}, {"/flaky", flakyHits, S::COMPLETE, 2}};
    for (const auto& c : cases) {
        debug.clear();
        events.clear();
        int id = addText(server.url(c.path));
        loader->loadResources({id});
        ASSERT_TRUE(stepUntil([&] { return !events.empty(); })) << c.path;
        stepFor(100ms);
        EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{id, c.status}})) << c.path;
        EXPECT_EQ(c.hits.load(), 3) << c.path;
        EXPECT_EQ(countLines(debug, logLine("ZOLK_ItemLoader::onLoadError", "File:" + logged(server.url(c.path)),
                                            "Framework Error")),
                  c.fileLines)
            << c.path;
    }
    EXPECT_EQ(*loader->getTextById(1), "third time");
}

TEST_F(LoaderTest, AddressesThatAreEmptyOrNotHttpFailWithoutTraffic) {
    server.start();
    std::string port = std::to_string(server.port);
    struct Case {
        std::string path;
        bool text;
        bool atOnce; // refused inside load, before any frame
        std::string line;
    };
    const std::vector<Case> cases = {
        {"", false, true, logLine("ZOLK_ItemLoader::load", "invalid getPath:", "Framework Error")},
        {"   ", true, true, logLine("ZOLK_TextLoader::load", "The path     is invalid.", "Framework Error")},
        {"ftp://127.0.0.1:" + port + "/a", true, false, ""},
        {"file:///etc/hostname", false, false, ""},
        {"127.0.0.1:" + port + "/a", false, false, ""},
        {"javascript:alert(1)", true, false, ""},
    };
    for (const auto& c : cases) {
        events.clear();
        debug.clear();
        int id = c.text ? addText(c.path) : addImage(c.path);
        loader->loadResources({id});
        if (c.atOnce) {
            EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{id, S::ERROR}})) << '"' << c.path << '"';
            EXPECT_EQ(countLines(debug, c.line), 1) << '"' << c.path << '"';
        } else {
            EXPECT_TRUE(events.empty()) << c.path;
            ASSERT_TRUE(stepUntil([&] { return !events.empty(); })) << c.path;
            EXPECT_EQ(countLines(debug, logLine("ZOLK_ItemLoader::onLoadError", "File:" + logged(c.path), "Framework Error")),
                      3)
                << c.path;
        }
        stepFor(50ms);
        EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{id, S::ERROR}})) << c.path;
        EXPECT_EQ(loader->activeLoaders(), 0);
    }
    EXPECT_EQ(server.requests, 0);
}

TEST_F(LoaderTest, LogsCarryTheKindAndPathOfTheAddressOnly) {
    server.start();
    const std::string plain = "http address /missing";
    const std::string path = "http://PLAYERX:hunter2@127.0.0.1:" + std::to_string(server.port) +
                             "/missing?key=SECRETKEY&unit=UNITX#FRAGX";
    loader->loadResources({addImage(path)});
    ASSERT_TRUE(stepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(countLines(debug, plain), 1) << "the address traced at the start of the load";
    EXPECT_EQ(countLines(debug, logLine("ZOLK_ItemLoader::onLoadError", "File:" + plain, "Framework Error")), 3);
    for (const auto& line : debug.lines())
        for (const char* secret : {"SECRETKEY", "UNITX", "hunter2", "PLAYERX", "FRAGX", "127.0.0.1"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(LoaderTest, TextItemsGiveTheirTextAndLoadAgain) {
    std::atomic<int> hits{0};
    std::atomic<bool> open{false};
    server.http.Get("/list.xml", [&](const httplib::Request&, httplib::Response& res) {
        waitFor(open, server);
        res.set_content("<list n=\"" + std::to_string(++hits) + "\"/>", "text/xml");
    });
    server.start();

    int id = addText(server.url("/list.xml"));
    int sized = addText(server.url("/list.xml"), 1000);
    loader->loadResources({id, sized});
    EXPECT_EQ(loader->getTextById(id), std::nullopt);
    EXPECT_EQ(countLines(debug, logLine("ZOLK_Loader::getTextById", "Item ID " + std::to_string(id) + " is not fully loaded",
                                        "Warning")),
              1);
    open = true;
    ASSERT_TRUE(stepUntil([&] { return events.size() == 2; }));
    auto first = loader->getTextById(id);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->rfind("<list n=", 0), 0u);
    EXPECT_EQ(loader->getBytesLoadedById(id), int(first->size()));
    EXPECT_EQ(loader->getBytesTotalById(id), int(first->size())) << "the reported size is taken while none was given";
    EXPECT_EQ(loader->getBytesTotalById(sized), 1000) << "a size given at construction stays";
    EXPECT_EQ(loader->getPathById(id), server.url("/list.xml"));
    // A text item answers every name with its text.
    auto assets = loader->getAssetVectorById(id, {"anything", ""});
    ASSERT_EQ(assets.size(), 2u);
    for (auto& asset : assets) EXPECT_EQ(std::get<std::string>(asset), *first);

    // A text item keeps its text through deleteContent and fetches again when loaded again.
    loader->deleteItemContentByVector({id});
    EXPECT_EQ(loader->getStatusById(id), S::COMPLETE);
    loader->loadResources({id});
    ASSERT_TRUE(stepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events.back(), std::make_pair(id, S::COMPLETE));
    EXPECT_EQ(hits, 3);
    EXPECT_NE(*loader->getTextById(id), *first);
}

TEST_F(LoaderTest, ImageItemsAreDecodedIntoBitmaps) {
    serve(server, "/plain.png", redBluePng());
    serve(server, "/scrambled.png", scramble(redBluePng(), ZOLK_Descrambler::DEFAULT_SEED));
    server.start();

    int plain = addImage(server.url("/plain.png"));
    int scrambled = addImage(server.url("/scrambled.png"));
    loader->loadResources({plain, scrambled});
    ASSERT_TRUE(stepUntil([&] { return events.size() == 2; }));
    for (int id : {plain, scrambled}) {
        EXPECT_EQ(eventsOf(id), 1);
        ASSERT_EQ(loader->getStatusById(id), S::COMPLETE) << id;
        auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(loader->getLoaderContentById(id));
        ASSERT_TRUE(bitmap && bitmap->bitmapData()) << id;
        EXPECT_EQ(bitmap->bitmapData()->width(), 2);
        EXPECT_EQ(bitmap->bitmapData()->getPixel32(0, 0), 0xFFFF0000u) << id;
        EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 0), 0xFF0000FFu) << id;
        EXPECT_EQ(loader->getBitmapById(id), bitmap);
        auto info = loader->getLoaderInfoById(id);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->format, "png");
        EXPECT_EQ(loader->getClipById(id), nullptr) << "a picture is not a timeline";
    }
    EXPECT_EQ(loader->getPercentByVector({plain, scrambled}), 100.0);

    // The content of a picture is one image: nothing in it has a name.
    debug.clear();
    EXPECT_EQ(loader->getBitmapVectorById(plain, {"logo"}), (std::vector<std::shared_ptr<platform::Bitmap>>{nullptr}));
    std::string path = logged(server.url("/plain.png"));
    EXPECT_TRUE(debug.contains(logLine("ZOLK_ItemLoader::getDefinition", "logo is not defined in " + path, "Framework Error")));
    EXPECT_TRUE(debug.contains(logLine("ZOLK_ItemLoader::getAsset", "The file " + path + " has no class named logo",
                                       "Framework Error")));
    EXPECT_EQ(loader->getTextById(plain), std::nullopt);
    EXPECT_TRUE(debug.contains(logLine("ZOLK_Loader::getTextById",
                                       "Text ID " + std::to_string(plain) + " must be loaded with a ZOLK_TextLoader",
                                       "Framework Error")));

    loader->deleteItemContentByVector({plain});
    EXPECT_EQ(loader->getStatusById(plain), S::NONE);
    EXPECT_EQ(loader->getLoaderContentById(plain), nullptr);
    EXPECT_EQ(loader->getBytesLoadedById(plain), 0);
}

TEST_F(LoaderTest, OnlyMarkedDataLongerThanFourBytesIsDescrambledBeforeDecoding) {
    const std::string marker = "\x0F\x0E\x0D\x0E";
    // Scrambled with another seed: set as the setting, it decodes; the default would not.
    platform::Settings::init("", {{ZOLK_Descrambler::SEED_SETTING, "-987654"}});
    serve(server, "/own-seed.png", scramble(redBluePng(), -987654));
    serve(server, "/marker", marker);
    serve(server, "/marked-junk", marker + "junk");
    serve(server, "/empty", "");
    server.start();

    struct Case {
        const char* path;
        int status;
        std::string line; // with the path after "File:" or "The file "
    };
    auto url = [&](const char* p) { return server.url(p); };
    auto logged = [&](const char* p) { return loadertest::logged(server.url(p)); };
    const Case cases[] = {
        {"/own-seed.png", S::COMPLETE, ""},
        // Four bytes are not scrambled: they reach the decoder as they are, and fail there later.
        {"/marker", S::ERROR, logLine("ZOLK_ItemLoader::onEncryptedError", "File:" + logged("/marker"), "Framework Error")},
        {"/marked-junk", S::ERROR,
         logLine("ZOLK_ItemLoader::onEncryptedError", "File:" + logged("/marked-junk"), "Framework Error")},
        // No bytes at all are refused by the decoder at once.
        {"/empty", S::ERROR,
         logLine("ZOLK_ItemLoader::onLoadComplete",
                 "The file " + logged("/empty") + " has an error, no encryption is used, no data to decode",
                 "Framework Error")},
    };
    for (const auto& c : cases) {
        events.clear();
        debug.clear();
        int id = addImage(url(c.path));
        loader->loadResources({id});
        ASSERT_TRUE(stepUntil([&] { return !events.empty(); })) << c.path;
        EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{id, c.status}})) << c.path;
        if (!c.line.empty()) {
            EXPECT_EQ(countLines(debug, c.line), 1) << c.path;
        }
        EXPECT_FALSE(debug.contains("has an error, encryption is used")) << c.path;
    }
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(loader->getLoaderContentById(0));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 0), 0xFF0000FFu);
}

TEST_F(LoaderTest, ARequestForAnItemStillLoadingDoesNotMakeItReportTwice) {
    std::atomic<bool> open{false};
    server.http.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        waitFor(open, server);
        res.set_content("x", "text/plain");
    });
    server.start();
    loader->setMaxSimultaneousLoaders(1);
    int running = addText(server.url("/held"));
    int waiting = addText(server.url("/held"));
    loader->loadResources({running, waiting});
    loader->loadResources({running, waiting, running});
    std::string line = "Item ID " + std::to_string(running) + " is already loading";
    EXPECT_EQ(countLines(debug, logLine("ZOLK_Loader::loadResources", line, "Warning")), 2);
    EXPECT_EQ(countLines(debug, logLine("ZOLK_Loader::loadResources",
                                        "Item ID " + std::to_string(waiting) + " is already loading", "Warning")),
              1);
    EXPECT_EQ(loader->activeLoaders(), 1);
    open = true;
    ASSERT_TRUE(stepUntil([&] { return events.size() == 2; }));
    stepFor(150ms);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{running, S::COMPLETE}, {waiting, S::COMPLETE}}));
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(loader->activeLoaders(), 0);
}

TEST_F(LoaderTest, ListenersSeeTheListAsItStoodWhenTheEventWasRaised) {
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0, late = 0;
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &a, [&](const ZOLK_ItemCompleteEvent&) { calls.push_back("a"); });
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &a, [&](const ZOLK_ItemCompleteEvent&) { calls.push_back("a again"); });
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &b, [&](const ZOLK_ItemCompleteEvent&) {
        calls.push_back("b");
        loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &b);
        loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &c);
        loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &late, [&](const ZOLK_ItemCompleteEvent&) { calls.push_back("late"); });
    });
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &c, [&](const ZOLK_ItemCompleteEvent&) { calls.push_back("c"); });

    // Refused paths report inside load, so no frame is needed.
    loader->loadResources({addImage("")});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    calls.clear();
    loader->loadResources({addImage("")});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(events.size(), 2u);
    loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &a);
    loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &late);
}

TEST_F(LoaderTest, ListQueriesAndOutOfRangeIds) {
    serve(server, "/t", "0123456789", "text/plain");
    server.start();
    int done = addText(server.url("/t"));
    int idle = addText(server.url("/t"));
    int failed = addImage("");
    loader->loadResources({done, failed});
    ASSERT_TRUE(stepUntil([&] { return events.size() == 2; }));

    EXPECT_TRUE(loader->checkCompleteStateByVector({}));
    EXPECT_TRUE(loader->checkCompleteStateByVector({done}));
    EXPECT_FALSE(loader->checkCompleteStateByVector({done, failed}));
    EXPECT_FALSE(loader->checkCompleteStateByVector({done, idle}));
    EXPECT_EQ(loader->getPercentByVector({done, idle}), 50.0) << "an item of size 0 counts as 0 %";
    EXPECT_EQ(loader->getPercentByVector({}), 0.0);

    debug.clear();
    auto outOfRange = [&](const char* operation, int id) {
        return countLines(debug, logLine(std::string("ZOLK_Loader::") + operation,
                                         "Item loader ID " + std::to_string(id) + " is out of range", "Framework Error"));
    };
    EXPECT_FALSE(loader->checkCompleteStateByVector({done, 99}));
    EXPECT_EQ(loader->getPercentByVector({done, -1}), 100.0) << "ids out of range are skipped";
    EXPECT_EQ(loader->getStatusById(99), -1);
    EXPECT_EQ(loader->getBytesTotalById(-3), -1);
    EXPECT_EQ(loader->getPathById(99), std::nullopt);
    EXPECT_TRUE(loader->getClipVectorById(99, {"a", "b"}).empty());
    loader->loadResources({99, idle});
    EXPECT_EQ(outOfRange("checkCompleteStateByVector", 99), 1);
    EXPECT_EQ(outOfRange("getPercentByVector", -1), 1);
    EXPECT_EQ(outOfRange("getStatusById", 99), 1);
    EXPECT_EQ(outOfRange("getBytesTotalById", -3), 1);
    EXPECT_EQ(outOfRange("getPathById", 99), 1);
    EXPECT_EQ(outOfRange("getClipVectorById", 99), 1);
    EXPECT_EQ(outOfRange("loadResources", 99), 1);
    EXPECT_EQ(loader->getStatusById(idle), S::LOADING) << "the other ids of the list still load";
    ASSERT_TRUE(stepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(loader->addItem(nullptr), -1);
}

TEST_F(LoaderTest, DroppingTheContentOfAnItemStillLoadingKeepsItsOneReport) {
    std::atomic<bool> open{false};
    server.http.Get("/held.png", [&](const httplib::Request&, httplib::Response& res) {
        waitFor(open, server);
        res.set_content(redBluePng(), "image/png");
    });
    server.start();
    int id = addImage(server.url("/held.png"));
    loader->loadResources({id});
    loader->deleteItemContentByVector({id});
    EXPECT_EQ(countLines(debug, logLine("ZOLK_ItemLoader::deleteContent",
                                        "The file " + logged(server.url("/held.png")) + " is still loading; its content is kept",
                                        "Warning")),
              1);
    EXPECT_EQ(loader->getStatusById(id), S::LOADING);
    open = true;
    ASSERT_TRUE(stepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{id, S::COMPLETE}}));
    EXPECT_TRUE(loader->getBitmapById(id));
}
