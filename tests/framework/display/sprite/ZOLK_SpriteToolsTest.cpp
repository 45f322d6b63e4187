/*
 * Checks how clips are turned into sequences of bitmap frames, and how single objects and the
 * whole stage are captured as bitmaps. The test clips give each frame its own colour, so one pixel
 * read at the registration point tells which source frame an entry shows. Label cases compare
 * whole sequences, and nested clips check which timelines are driven along. Byte counts check that
 * shared pictures exist once and are released. The last test compares a stage snapshot with the
 * renderer's own pixels.
 */
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/display/sprite/ZOLK_SpriteTools.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/display/Bitmap.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace spritetest;

namespace {

// The source frame each entry shows, read at the registration point (the source's origin).
std::vector<int> framesOf(const ZOLK_StructSecuence& seq) {
    // The registration point lies inside the coloured art, so its pixel identifies the frame; an
    // entry with nothing drawn comes out as 0. Reading a fixed corner would hit the transparent
    // margin instead.
    std::vector<int> out;
    for (auto& e : seq.frameSecuence()) {
        auto p = e->point();
        out.push_back(frameOfColour(e->bData()->getPixel32(int(p.x), int(p.y))));
    }
    return out;
}

// Counts entries by address: a picture used again counts once, while two separate pictures that
// look alike count twice.
std::size_t distinctEntries(const ZOLK_StructSecuence& seq) {
    std::set<const void*> s;
    for (auto& e : seq.frameSecuence()) s.insert(e.get());
    return s.size();
}

// Both ends are included, so range(1, 3) gives 1, 2, 3.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// One clip and the sequence it should give. labels pairs each label with the 1-based frame it
// stands on, smart says whether labels are obeyed, and expected lists the source frame behind each
// entry.
struct LabelCase {
    const char* name;
    int frames;
    std::vector<std::pair<std::string, int>> labels;
    bool smart;
    std::vector<int> expected;
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of LabelCase. It
// makes a failing case print its name instead of raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class SmartLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SmartLabels, SequenceShowsTheExpectedFramesAndDrawsEachPictureOnce) {
    const LabelCase& c = GetParam();
    auto clip = colourClip(c.frames, c.labels);
    auto seq = ZOLK_SpriteTools::createSecuence(clip, ZOLK_SpriteTools::DEPTH_SEARCH, c.smart);
    EXPECT_EQ(framesOf(*seq), c.expected);
    // Every picture carries the point where the clip's origin lies in it.
    for (auto& e : seq->frameSecuence()) {
        // The art covers 20 x 10 from (-5, -2), and the default margin is 3 on each side. That
        // gives 20 + 6 = 26 by 10 + 6 = 16, with the origin at 5 + 3 = 8 and 2 + 3 = 5.
        EXPECT_EQ(e->point(), (platform::Point{8, 5}));
        EXPECT_EQ(e->bData()->width(), 26);
        EXPECT_EQ(e->bData()->height(), 16);
    }
    std::set<int> distinct(c.expected.begin(), c.expected.end());
    EXPECT_EQ(distinctEntries(*seq), distinct.size());
    // Any two entries showing the same source frame must be the same object, not equal copies.
    // getFrame counts from 1, hence the + 1.
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (c.expected[i] == c.expected[j]) {
                EXPECT_EQ(seq->getFrame(long(i) + 1), seq->getFrame(long(j) + 1)) << "entries " << i + 1 << ", " << j + 1;
            }
}

// Copied entries take the place of the timeline frames at their positions. In loopTwiceMore,
// frames 2 to 4 play once and twice more; the six copies fill positions 5 to 10, so frames 5 to 10
// never show. In jumpPastTheEnd the copies run beyond the clip's 4 frames and give 9 entries. A
// held stretch repeats the picture before it, or frame 1 if there is none, and an idem copies only
// a position already passed. In reuse, positions 7 to 9 replay loop 3, and the timeline resumes at
// 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartLabels,
    ::testing::Values(
        LabelCase{"plain", 3, {}, true, {1, 2, 3}},
        LabelCase{"loopTwiceMore", 10, {{"loopIn_1:2", 2}, {"loopOut_1", 4}}, true, {1, 2, 3, 4, 2, 3, 4, 2, 3, 4}},
        LabelCase{"held", 8, {{"skipIn_1", 3}, {"skipOut_1", 6}}, true, {1, 2, 2, 2, 2, 2, 7, 8}},
        LabelCase{"heldFromFirst", 5, {{"skipIn_1", 1}, {"skipOut_1", 4}}, true, {1, 1, 1, 1, 5}},
        LabelCase{"idemEarlier", 6, {{"idem_1:2", 5}}, true, {1, 2, 3, 4, 2, 6}},
        LabelCase{"idemLater", 6, {{"idem_1:7", 5}}, true, {1, 2, 3, 4, 5, 6}},
        LabelCase{"reuse", 12, {{"loopIn_3", 2}, {"loopOut_3", 4}, {"reuseLoop_1:3", 7}}, true,
                  join({range(1, 6), {2, 3, 4}, range(10, 12)})},
        LabelCase{"reuseWithoutLoop", 5, {{"reuseLoop_1:9", 3}}, true, {1, 2, 3, 4, 5}},
        LabelCase{"jumpPastTheEnd", 4, {{"loopIn_1:3", 2}, {"loopOut_1", 3}}, true, {1, 2, 3, 2, 3, 2, 3, 2, 3}},
        LabelCase{"otherWords", 4, {{"hello", 2}, {"bounce_1:2", 3}}, true, {1, 2, 3, 4}},
        LabelCase{"labelsOff", 8, {{"skipIn_1", 3}, {"skipOut_1", 6}, {"idem_1:1", 7}}, false, range(1, 8)},
        // A held stretch that is never closed appends nothing more.
        LabelCase{"neverClosed", 4, {{"skipIn_1", 2}}, true, {1}},
        // A number that is not plain decimal reads as 0: no repeats.
        LabelCase{"badCount", 5, {{"loopIn_1:2x", 2}, {"loopOut_1", 3}}, true, {1, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmartLabelFaults, CopiesOfPositionsThatDoNotExistAreLoggedAndSkipped) {
    testsupport::CapturedDebug debug;
    // A close without an open copies position 0; an idem naming frame 0 likewise.
    auto clip = colourClip(4, {{"skipOut_1", 2}, {"idem_1:0", 3}});
    auto seq = ZOLK_SpriteTools::createSecuence(clip);
    // Frames 2 and 3 leave no entry at all: positions count from 1, so position 0 yields a null
    // frame, which addFrame logs and refuses.
    EXPECT_EQ(framesOf(*seq), (std::vector<int>{1, 4}));
    EXPECT_EQ(countLines(debug, logLine("ZOLK_StructSecuence::addFrame", "NULL parameter!.", "Framework Error")), 3);
}

// The nested clip starts when it appears, not at the parent's frame number: parent frames 3 to 7
// show 1, 2, 3, 4 and then 1 again, since the clip has only 4 frames.
TEST(Rasterise, NestedClipsPlayFromTheFrameTheyAppearAndAreReset) {
    // A 7-frame parent; a 4-frame nested clip stands on parent frames 3 to 7.
    auto parent = std::make_shared<platform::Clip>();
    parent->setTotalFrames(7);
    auto nested = colourClip(4);
    parent->placeChild(nested, 3, 7);
    parent->gotoAndStop(1);
    auto seq = ZOLK_SpriteTools::createSecuence(parent);
    ASSERT_EQ(seq->frameSecuence().size(), 7u);
    std::vector<int> shown = framesOf(*seq);
    EXPECT_EQ(std::vector<int>(shown.begin() + 2, shown.end()), (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(shown[0], 0); // nothing on frames 1 and 2
    // The clips are not left as they were found: the nested one is put back on frame 1, but the
    // parent stays on its last frame. A caller that goes on using the clip has to rewind it.
    EXPECT_EQ(nested->currentFrame(), 1);
    EXPECT_EQ(parent->currentFrame(), 7);
}

// Progress belongs to the clip object, not to its place in the parent. Frame 3 is empty, and the
// new object on frame 4 begins at 1.
TEST(Rasterise, ANestedClipThatComesBackAsANewObjectStartsAgain) {
    auto parent = std::make_shared<platform::Clip>();
    parent->setTotalFrames(6);
    parent->placeChild(colourClip(4), 1, 2);
    parent->placeChild(colourClip(4), 4, 6); // another object: followed afresh
    parent->gotoAndStop(1);
    EXPECT_EQ(framesOf(*ZOLK_SpriteTools::createSecuence(parent)), (std::vector<int>{1, 2, 0, 1, 2, 3}));
}

TEST(Rasterise, DepthLimitsHowDeepNestedClipsAreDriven) {
    // parent > middle (a clip of one frame) > inner (3 colour frames)
    auto make = [] {
        // Each call builds a new tree, because rasterising moves the clips and would leave a
        // shared tree in a different state for the second check.
        auto parent = std::make_shared<platform::Clip>();
        parent->setTotalFrames(3);
        auto middle = std::make_shared<platform::Clip>();
        middle->placeChild(colourClip(3), 1, 1);
        parent->placeChild(middle, 1, 3);
        return parent;
    };
    // With depth 1 the inner clip, two levels below the parent, advances with it; with depth 0 it
    // stays on its first frame.
    EXPECT_EQ(framesOf(*ZOLK_SpriteTools::createSecuence(make(), 1)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(framesOf(*ZOLK_SpriteTools::createSecuence(make(), 0)), (std::vector<int>{1, 1, 1}));
    // Clips inside a plain container are left alone.
    auto parent = std::make_shared<platform::Clip>();
    parent->setTotalFrames(3);
    auto box = std::make_shared<platform::DisplayContainer>();
    // The clip stands directly in a plain container, and the search does not look through that
    // even at the default depth.
    box->addChild(colourClip(3));
    parent->placeChild(box, 1, 3);
    EXPECT_EQ(framesOf(*ZOLK_SpriteTools::createSecuence(parent)), (std::vector<int>{1, 1, 1}));
}

TEST(Rasterise, ProcessBitmapCarriesTheRegistrationPointAndIgnoresOwnPosition) {
    auto shape = frameShape(1); // 20 x 10 from (-5, -2)
    shape->setPosition(300, 400);
    shape->setRotation(0);
    // With no margin given, 3 pixels are added on each side. The shape's own position of 300, 400
    // has no influence on the size or the point.
    auto frame = ZOLK_SpriteTools::processBitmap(shape, std::nullopt);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->bData()->width(), 26);
    EXPECT_EQ(frame->bData()->height(), 16);
    EXPECT_EQ(frame->point(), (platform::Point{8, 5}));
    EXPECT_EQ(frame->bData()->getPixel32(8, 5), frameColour(1));
    EXPECT_EQ(frame->bData()->getPixel32(3, 3), frameColour(1)); // the shape's top-left corner
    EXPECT_EQ(frame->bData()->getPixel32(2, 2), 0u);             // margin: transparent

    // Opaque with the default fill: a white margin. A margin of its own.
    auto opaque = ZOLK_SpriteTools::getBitmapFromSource(shape, platform::Point{1, 4}, false);
    // The margin is set per axis: 20 + 2 * 1 = 22 by 10 + 2 * 4 = 18, and the origin moves to 5 +
    // 1 = 6 and 2 + 4 = 6.
    EXPECT_EQ(opaque->bData()->width(), 22);
    EXPECT_EQ(opaque->bData()->height(), 18);
    EXPECT_EQ(opaque->point(), (platform::Point{6, 6}));
    EXPECT_EQ(opaque->bData()->getPixel32(0, 0), 0xFFFFFFFFu);

    // Baked at a chosen size through a plain container holding the scaled art.
    auto holder = std::make_shared<platform::DisplayContainer>();
    auto art = frameShape(2);
    art->setScale(2);
    holder->addChild(art);
    auto big = ZOLK_SpriteTools::processBitmap(holder, platform::Point{0, 0});
    // Scale 2 on the child turns 20 x 10 into 40 x 20 and the origin into (10, 4). With a zero
    // margin the art reaches the very last pixel, which the check at (39, 19) confirms.
    EXPECT_EQ(big->bData()->width(), 40);
    EXPECT_EQ(big->bData()->height(), 20);
    EXPECT_EQ(big->point(), (platform::Point{10, 4}));
    EXPECT_EQ(big->bData()->getPixel32(39, 19), frameColour(2));
}

// A size that cannot be used is limited, not refused: an empty object gives 1 x 1, and a side that
// is too long is cut to MAX_BITMAP_SIDE. The caller still gets a bitmap, and the log is the only
// sign that something was wrong.
TEST(Rasterise, EmptyAndOversizedObjectsGiveABoundedBitmapAndALog) {
    testsupport::CapturedDebug debug;
    auto empty = std::make_shared<platform::Shape>();
    auto frame = ZOLK_SpriteTools::processBitmap(empty, platform::Point{0, 0});
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->bData()->width(), 1);
    EXPECT_EQ(frame->bData()->height(), 1);
    EXPECT_TRUE(debug.contains("ZOLK_SpriteTools::processBitmap;"));

    // Cleared between the parts so that each contains() is answered by its own call and not by an
    // earlier line.
    debug.clear();
    auto huge = std::make_shared<platform::Shape>();
    huge->graphics().beginFill(0xFF0000);
    huge->graphics().drawRect(0, 0, 100000, 10);
    frame = ZOLK_SpriteTools::processBitmap(huge, std::nullopt);
    EXPECT_EQ(frame->bData()->width(), ZOLK_SpriteTools::MAX_BITMAP_SIDE);
    // Each side is limited on its own: the height keeps its normal 10 + 6 = 16.
    EXPECT_EQ(frame->bData()->height(), 16);
    EXPECT_TRUE(debug.contains("ZOLK_SpriteTools::processBitmap;"));

    debug.clear();
    auto snap = ZOLK_SpriteTools::getBitmapFromDisplayObject(empty);
    ASSERT_TRUE(snap->bitmapData());
    EXPECT_EQ(snap->bitmapData()->width(), 1);
    EXPECT_TRUE(debug.contains("ZOLK_SpriteTools::getBitmapFromDisplayObject;"));
}

TEST(Rasterise, SequenceDestroyReleasesSharedFramesOnce) {
    std::int64_t before = platform::BitmapData::liveBytes();
    auto seq = ZOLK_SpriteTools::createSecuence(colourClip(10, {{"loopIn_1:2", 2}, {"loopOut_1", 4}}));
    ASSERT_EQ(seq->frameSecuence().size(), 10u);
    // Ten entries but only four pictures in memory: 4 * 26 * 16 pixels at 4 bytes each make 6656
    // bytes.
    EXPECT_EQ(platform::BitmapData::liveBytes() - before, 4 * 26 * 4 * 16); // 4 distinct 26 x 16 pictures
    // Position 5 is a loop copy and so the same object as position 2; destroy meets it more than
    // once.
    auto shared = seq->getFrame(5);
    seq->destroy();
    EXPECT_EQ(platform::BitmapData::liveBytes(), before);
    EXPECT_TRUE(seq->frameSecuence().empty());
    // An explicit destroy takes the pixels away even from a frame that is still held elsewhere;
    // compare the next test, where merely dropping the owner leaves them alone.
    EXPECT_EQ(shared->bData(), nullptr);
    EXPECT_EQ(seq->getFrame(1), nullptr);
    shared->destroy(); // a second destroy does nothing
}

TEST(Rasterise, DroppedResultsFreeTheirPixelsUnlessSomeoneStillShowsThem) {
    std::int64_t before = platform::BitmapData::liveBytes();
    // Only the pixels are kept, the frame that carried them is dropped at once.
    auto pixels = ZOLK_SpriteTools::getBitmapFromSource(frameShape(3))->bData();
    ASSERT_FALSE(pixels->disposed());
    EXPECT_EQ(pixels->getPixel32(8, 5), frameColour(3));
    ZOLK_SpriteTools::createSecuence(colourClip(6)).reset();
    // The six pictures of the dropped sequence are gone and only the held one is left: 26 * 16
    // pixels at 4 bytes, 1664 in total.
    EXPECT_EQ(platform::BitmapData::liveBytes() - before, 26 * 4 * 16);
    pixels.reset();
    EXPECT_EQ(platform::BitmapData::liveBytes(), before);
}

TEST(Rasterise, AddFrameRefusesNull) {
    testsupport::CapturedDebug debug;
    ZOLK_StructSecuence seq;
    seq.addFrame(nullptr);
    EXPECT_TRUE(seq.frameSecuence().empty());
    EXPECT_EQ(countLines(debug, logLine("ZOLK_StructSecuence::addFrame", "NULL parameter!.", "Framework Error")), 1);
    // Positions start at 1; zero and negative ones give null instead of reaching outside the list.
    EXPECT_EQ(seq.getFrame(0), nullptr);
    EXPECT_EQ(seq.getFrame(-3), nullptr);
}

// The sort must be stable: b and e share y = 10, a and c share y = 30, and each pair keeps its
// order, giving d, b, e, a, c. Without that, pieces at equal height could swap their drawing
// order.
TEST(SpriteToolsHelpers, DeepSortOrdersByYKeepingTiesAndCleanEmptiesTheClip) {
    auto box = std::make_shared<platform::DisplayContainer>();
    std::vector<std::pair<std::string, double>> pieces = {{"a", 30}, {"b", 10}, {"c", 30}, {"d", 0}, {"e", 10}};
    for (auto& [n, y] : pieces) {
        auto s = std::make_shared<platform::Shape>();
        s->setName(n);
        s->setY(y);
        box->addChild(s);
    }
    ZOLK_SpriteTools::deepSort(box);
    std::string order;
    for (auto& c : box->children()) order += c->name();
    EXPECT_EQ(order, "dbeac");

    ZOLK_SpriteTools::cleanChildsClip(box);
    EXPECT_EQ(box->numChildren(), 0);
    // Both helpers accept null and simply return.
    ZOLK_SpriteTools::cleanChildsClip(nullptr);
    ZOLK_SpriteTools::deepSort(nullptr);
}

class StageSnapshot : public FrameworkTest {};

TEST_F(StageSnapshot, MatchesWhatTheRendererShows) {
    auto backdrop = std::make_shared<platform::Sprite>();
    // The gradient changes with height, so a snapshot shifted vertically would not match at the
    // probes.
    backdrop->graphics().beginLinearGradientFill({{0, 0x1B1440, 1}, {1, 0x05030F, 1}}, 0, 0, 0, 960);
    backdrop->graphics().drawRect(0, 0, 640, 960);
    ZOLK_Stage::getInstance()->addElement(backdrop, ZOLK_StageLayerTypes::BACKGROUND);
    for (int i = 0; i < 5; ++i) {
        auto piece = std::make_shared<platform::Sprite>();
        // The mask strips the alpha byte, as beginFill takes a plain RGB colour.
        piece->graphics().beginFill(frameColour(i + 1) & 0xFFFFFF);
        piece->graphics().drawCircle(0, 0, 30);
        piece->setPosition(80 + i * 110, 200 + i * 120);
        // Every second piece is translucent, so blending with the backdrop is compared and not
        // just solid colour.
        piece->setAlpha(i % 2 ? 0.6 : 1.0);
        ZOLK_Stage::getInstance()->addElement(piece, i < 3 ? ZOLK_StageLayerTypes::MIDDLE : ZOLK_StageLayerTypes::INTERFACE);
    }
    // A played animation, mid-way, with a glow.
    auto clip = colourClip(4);
    auto player = ZOLK_Create<ZOLK_AnimatedSprite>();
    player->addAnimation("a", std::make_shared<ZOLK_SpriteAnimation>(clip, "a"));
    player->playAnimation("a");
    player->setPosition(500, 150);
    player->setFilters({platform::GlowFilter{}});
    ZOLK_Stage::getInstance()->addElement(player, ZOLK_StageLayerTypes::FOREGROUND);
    driver.step(3);
    // Three steps bring the player to frame 3. Checking the renderer first makes sure that the
    // comparison below runs against a picture with the animation in it.
    ASSERT_EQ(testsupport::framePixel(*rt, 500, 150), frameColour(3));
    auto snap = ZOLK_SpriteTools::getBitmapFromDisplayObject(mainClip);
    ASSERT_EQ(snap->bitmapData()->width(), 640);
    ASSERT_EQ(snap->bitmapData()->height(), 960);
    // The probes cover the corners, the centres of the five circles, bare backdrop and the player.
    // Its art spans x 495 to 514 and y 148 to 157, so 494, 150 and 515, 158 fall just outside it,
    // where the glow matters.
    const int probes[][2] = {{0, 0}, {80, 200}, {95, 210}, {190, 320}, {300, 440}, {410, 560}, {520, 680}, {639, 959}, {320, 100},
                             {500, 150}, {494, 150}, {492, 146}, {515, 158}};
    for (auto& p : probes)
        EXPECT_EQ(snap->bitmapData()->getPixel32(p[0], p[1]), testsupport::framePixel(*rt, p[0], p[1]))
            << "at " << p[0] << ", " << p[1];
    // The end-of-level record is made from the snapshot as it comes, origin at its top-left.
    auto record = std::make_shared<ZOLK_FrameBitmapData>(snap, platform::Point{0, 0});
    // The record refers to the snapshot's own bitmap data and makes no copy of the pixels.
    EXPECT_EQ(record->bData(), snap->bitmapData());
    EXPECT_EQ(record->point().x, 0);
    EXPECT_EQ(record->point().y, 0);
    // A null bitmap is accepted and gives a record without pixels.
    EXPECT_FALSE(ZOLK_FrameBitmapData(std::shared_ptr<platform::Bitmap>(), platform::Point{}).bData());
    driver.shot(testsupport::screensDir() + "/framework_stage_snapshot.png");
    player->destroy();
}
