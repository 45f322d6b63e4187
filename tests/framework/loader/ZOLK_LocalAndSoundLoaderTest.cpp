/*
 * Runs picture and sound items through the fixture's loader, from temporary files and from a local
 * test server, and checks what is reported, logged and kept. A case registers routes before the
 * server starts, adds an item for an id, lets loadOne load it and step the loader until its report
 * arrives, and then asks the getters for the content. The captured log and the event list are
 * shared by the cases of a test, so they are cleared before each load that is measured. The last
 * test covers what the font and sound getters return and log when an item cannot give what is
 * asked.
 */
#include "framework/loader/ZOLK_ItemLoaderLocal.hpp"
#include "framework/loader/ZOLK_SoundLoader.hpp"

#include "framework/loader/LoaderTestSupport.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "platform/audio/Sound.hpp"
#include "support/WavFiles.hpp"
#include "platform/display/Bitmap.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace loadertest;
using S = ZOLK_ItemStatusTypes;

namespace {

// Category of the error lines expected from logLine; the getters asked about an item that is not
// loaded log a "Warning" instead.
const std::string FE = "Framework Error";

// Four frames of a half-loud mono tone.
std::string toneWav() { return wavtest::wavFile(1, 1, 44100, 16, wavtest::pcm16({16384, 16384, 16384, 16384})); }

class LocalAndSoundLoaderTest : public LoaderTest {
protected:
    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // a loader can open it. Binary mode keeps the picture and sound bytes free of newline
    // translation.
    std::string file(const std::string& name, const std::string& bytes) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Serves `body` after failing the first `failures` requests.
    void serveAfter(const std::string& path, int failures, std::string body) {
        // The server keeps a copyable handler and may run it on its own threads, hence an atomic
        // counter behind a shared pointer. Each call of serveAfter makes its own counter, so
        // routes do not share failures.
        server.http.Get(path, [this, failures, body, path, n = std::make_shared<std::atomic<int>>(0)](
                                  const httplib::Request&, httplib::Response& res) {
            // The increment comes first, so requests count from 1: with failures = 2, requests 1
            // and 2 get 503 and request 3 gets the body.
            if (++*n <= failures)
                res.status = 503;
            else
                res.set_content(body, "application/octet-stream");
        });
    }
    // Counts the failed attempts logged for one path: 2 when the third attempt succeeds, 3 when
    // the item ends in ERROR.
    int fileLines(const std::string& path) {
        return countLines(debug, logLine("ZOLK_ItemLoader::onLoadError", "File:" + logged(path), FE));
    }
    // Loads one item to its report.
    void loadOne(int id) {
        // Without this an earlier report would end the wait below at once.
        events.clear();
        loader->loadResources({id});
        ASSERT_TRUE(stepUntil([&] { return !events.empty(); }));
        // Leaves time for a surplus report to arrive, so that the count of one also rules out a
        // second.
        stepFor(std::chrono::milliseconds(30));
        EXPECT_EQ(eventsOf(id), 1);
    }

    std::string dir = testsupport::tempDir("localitems");
};

} // namespace

TEST_F(LocalAndSoundLoaderTest, LocalItemsDecodeFilesAndAddressesStraightIntoAnImage) {
    // Two failures fit into the three attempts of an item; 99 outlast them.
    serveAfter("/flaky.png", 2, redBluePng());
    serveAfter("/down.png", 99, redBluePng());
    server.start();
    struct Case {
        std::string path;
        int status;
        int fileLines;
    };
    const Case cases[] = {
        {file("pic.png", redBluePng()), S::COMPLETE, 0},
        // Not descrambled: marked bytes are no picture here.
        {file("marked.png", scramble(redBluePng(), ZOLK_Descrambler::DEFAULT_SEED)), S::ERROR, 3},
        {file("text.png", "not a picture"), S::ERROR, 3},
        {dir + "/missing.png", S::ERROR, 3},
        {server.url("/flaky.png"), S::COMPLETE, 2},
        {server.url("/down.png"), S::ERROR, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        debug.clear();
        int id = loader->addItem(std::make_shared<ZOLK_ItemLoaderLocal>(c.path));
        loadOne(id);
        EXPECT_EQ(events.back(), std::make_pair(id, c.status));
        EXPECT_EQ(fileLines(c.path), c.fileLines);
        // The cast gives null both for missing content and for content of another type, so the
        // next check covers both.
        auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(loader->getLoaderContentById(id));
        EXPECT_EQ(bool(bitmap), c.status == S::COMPLETE);
        EXPECT_EQ(loader->getLoaderInfoById(id).has_value(), c.status == S::COMPLETE);
        if (!bitmap) continue;
        // The pixel is read as ARGB: opaque blue at x = 1 shows that the picture was really
        // decoded.
        EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 0), 0xFF0000FFu);
        // Bytes are counted in the encoded PNG, not in decoded pixels.
        EXPECT_EQ(loader->getBytesLoadedById(id), int(redBluePng().size()));
        EXPECT_TRUE(loader->getBitmapById(id));

        // Loaded again into the decoder it holds, then dropped.
        loadOne(id);
        EXPECT_EQ(events.back(), std::make_pair(id, S::COMPLETE));
        // Only the content goes: the id stays valid and its status, content and byte count read as
        // before the first load.
        loader->deleteItemContentByVector({id});
        EXPECT_EQ(loader->getStatusById(id), S::NONE);
        EXPECT_FALSE(loader->getLoaderContentById(id));
        EXPECT_EQ(loader->getBytesLoadedById(id), 0);
    }

    debug.clear();
    events.clear();
    int refused = loader->addItem(std::make_shared<ZOLK_ItemLoaderLocal>(" "));
    loader->loadResources({refused});
    // Nothing is stepped in between, so the report has to be made inside loadResources itself.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{refused, S::ERROR}})) << "before load returns";
    EXPECT_EQ(countLines(debug, logLine("ZOLK_ItemLoaderLocal::load", "invalid getPath: ", FE)), 1);
}

TEST_F(LocalAndSoundLoaderTest, SoundItemsStreamASoundAndGiveItByIdAndByName) {
    serveAfter("/flaky.wav", 2, toneWav());
    server.start();
    struct Case {
        std::string path;
        int status;
        int fileLines;
    };
    // The third case starts like a WAV file but holds no usable sound; it is logged as three
    // failed attempts, just like a file that does not exist.
    const Case cases[] = {
        {file("tone.wav", toneWav()), S::COMPLETE, 0},
        {server.url("/flaky.wav"), S::COMPLETE, 2},
        {file("noise.wav", "RIFF....WAVEjunk"), S::ERROR, 3},
        {dir + "/missing.wav", S::ERROR, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        debug.clear();
        // The typed pointer is kept because getSound is asked of the item itself, after a failure
        // and after its content is deleted.
        auto item = std::make_shared<ZOLK_SoundLoader>(c.path);
        int id = loader->addItem(item);
        loadOne(id);
        EXPECT_EQ(events.back(), std::make_pair(id, c.status));
        EXPECT_EQ(fileLines(c.path), c.fileLines);
        if (c.status != S::COMPLETE) {
            EXPECT_FALSE(item->getSound());
            continue;
        }
        auto sound = loader->getSoundById(id);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->frames(), 4u);
        // A 16-bit sample is scaled by 32768: 16384 / 32768 = 0.5.
        EXPECT_FLOAT_EQ(sound->samples()[1], 0.5f);
        // The name does not select anything in a sound item: the same object comes back, once for
        // each name in the list.
        EXPECT_EQ(loader->getSoundById(id, "anyName"), sound);
        EXPECT_EQ(loader->getSoundVectorById(id, {"a", "b"}), (std::vector<std::shared_ptr<platform::Sound>>{sound, sound}));
        // The total is the size of the whole file with its header, not just the 8 bytes of
        // samples.
        EXPECT_EQ(loader->getBytesTotalById(id), int(toneWav().size()));
        EXPECT_FALSE(loader->getLoaderContentById(id)) << "no decoded picture";

        loader->deleteItemContentByVector({id});
        EXPECT_EQ(loader->getStatusById(id), S::NONE);
        EXPECT_FALSE(item->getSound());
    }

    // A refused path ends at once, without a line of its own.
    debug.clear();
    events.clear();
    int refused = loader->addItem(std::make_shared<ZOLK_SoundLoader>(""));
    loader->loadResources({refused});
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{refused, S::ERROR}}));
    // The whole log is compared, so a line from the sound item would fail here; the local picture
    // item does log its own refusal.
    EXPECT_EQ(debug.lines(), std::vector<std::string>{logLine("ZOLK_Loader::onItemLoaderFinish",
                                                              "Error loading item ID " + std::to_string(refused), FE)});
}

TEST_F(LocalAndSoundLoaderTest, FontAndSoundGettersCheckTheirItems) {
    serve(server, "/t", "text");
    server.start();
    int text = addText(server.url("/t"));
    loadOne(text);
    int image = loader->addItem(std::make_shared<ZOLK_ItemLoaderLocal>(file("p.png", redBluePng())));
    loadOne(image);
    // Added but never loaded, so its path is not opened and the getters meet an item that is not
    // complete.
    int idle = loader->addItem(std::make_shared<ZOLK_SoundLoader>("/nowhere.wav"));
    const std::string id = std::to_string(image);

    struct Case {
        const char* label;
        std::function<bool()> call; // true when the result is empty
        std::vector<std::string> lines;
    };
    // The lambdas capture the ids by reference and run within this test. An empty line list means
    // the getter gives nothing and stays silent. For a list of sounds the two failures differ: an
    // id out of range gives an empty list, while a picture item gives one null for each name
    // asked.
    const std::vector<Case> cases = {
        {"font without a name", [&] { return !loader->getFontById(text); }, {}},
        {"font of a text item", [&] { return !loader->getFontById(text, "Face"); }, {}},
        {"font of an image", [&] { return !loader->getFontById(image, "Face"); },
         {logLine("ZOLK_ItemLoader::getDefinition", "Face is not defined in " + dir + "/p.png", FE),
          logLine("ZOLK_ItemLoader::getAsset", "The file " + dir + "/p.png has no class named Face", FE)}},
        {"sound of an image", [&] { return !loader->getSoundById(image); },
         {logLine("ZOLK_Loader::getSoundById", "Sound ID " + id + " must be encapsulated within an asset library", FE)}},
        {"sound of a text item by name", [&] { return !loader->getSoundById(text, "x"); }, {}},
        {"sound not loaded", [&] { return !loader->getSoundById(idle); },
         {logLine("ZOLK_Loader::getSoundById", "Item ID " + std::to_string(idle) + " is not fully loaded", "Warning")}},
        {"font not loaded", [&] { return !loader->getFontById(idle, "x"); },
         {logLine("ZOLK_Loader::getFontById", "Item ID " + std::to_string(idle) + " is not fully loaded", "Warning")}},
        {"font out of range", [&] { return !loader->getFontById(42); },
         {logLine("ZOLK_Loader::getFontById", "Item loader ID 42 is out of range", FE)}},
        {"sound list out of range", [&] { return loader->getSoundVectorById(-1, {"a"}).empty(); },
         {logLine("ZOLK_Loader::getSoundVectorById", "Item loader ID -1 is out of range", FE)}},
        {"sound list of an image", [&] { return loader->getSoundVectorById(image, {"a"}) ==
                                                std::vector<std::shared_ptr<platform::Sound>>{nullptr}; },
         {logLine("ZOLK_ItemLoader::getDefinition", "a is not defined in " + dir + "/p.png", FE),
          logLine("ZOLK_ItemLoader::getAsset", "The file " + dir + "/p.png has no class named a", FE)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        debug.clear();
        EXPECT_TRUE(c.call());
        // Compares the full log in order, so extra or swapped lines fail too.
        EXPECT_EQ(debug.lines(), c.lines);
    }
}
