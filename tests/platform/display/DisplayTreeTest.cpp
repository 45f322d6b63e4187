/*
 * Builds small trees of sprites, shapes and clips and checks how they hold together: child order
 * and parents, bounds and points carried between coordinate spaces, stage events, and timelines
 * that swap children and run actions by frame. Many steps change the same objects in turn, so a
 * later expectation rests on the order and transforms left by earlier ones. The timeline tests
 * move clips by goto, by a single advance, or by a walk of the whole tree, and the last one
 * watches a process-wide count of playing clips.
 */
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "support/Shapes.hpp"

#include <gtest/gtest.h>

using namespace platform;

using testsupport::filledRect;

namespace {

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}
} // namespace

TEST(DisplayTree, ChildOrderReparentingAndLookup) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto s1 = filledRect(1, 1, 0xFF0000, 0, 0, "one"), s2 = filledRect(1, 1, 0xFF0000, 0, 0, "two"), s3 = filledRect(1, 1, 0xFF0000, 0, 0, "three");
    a->addChild(s1);
    a->addChild(s2);
    // Inserting at 0 pushes the others up, giving s3, s1, s2, so s2 is found at index 2.
    a->addChildAt(s3, 0);
    ASSERT_EQ(a->numChildren(), 3);
    EXPECT_EQ(a->getChildAt(0), s3);
    EXPECT_EQ(a->getChildIndex(s2.get()), 2);
    EXPECT_EQ(a->getChildByName("one"), s1);
    EXPECT_EQ(a->getChildByName("missing"), nullptr);

    // Re-adding moves to the top; adding elsewhere moves between parents.
    a->addChild(s3);
    EXPECT_EQ(a->getChildAt(2), s3);
    b->addChild(s1);
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(s1->parent(), b);

    // With s1 gone to `b`, only s2 and s3 are left here, and the swap puts s3 first.
    a->swapChildren(s2, s3);
    EXPECT_EQ(a->getChildAt(0), s3);
    EXPECT_EQ(a->removeChild(s1), nullptr) << "not a direct child";
    EXPECT_EQ(a->removeChildAt(0), s3);
    EXPECT_EQ(s3->parent(), nullptr);

    // A container cannot be put inside its own subtree.
    a->addChild(b);
    // `b` is already a child of `a`, so accepting this would close a loop that a walk up or down
    // the tree could not leave.
    b->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    // s1 hangs under `b`, so this call and the search by name must both look below the direct
    // children.
    EXPECT_TRUE(a->contains(s1.get()));
    EXPECT_EQ(a->findByName("one"), s1);
}

TEST(DisplayTree, BoundsWithAndWithoutStrokesInTargetSpaces) {
    auto root = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(4, 0);
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, 10, 20);
    inner->addChild(s);
    root->addChild(inner);
    inner->setPosition(100, 50);
    inner->setScale(2);

    expectRect(s->getRect(), 0, 0, 10, 20);
    // A stroke 4 wide reaches 2 beyond each edge, so 10x20 grows to 14x24 and starts at (-2, -2).
    // getRect leaves the stroke out.
    expectRect(s->getBounds(), -2, -2, 14, 24);
    // In the root's space, the scale of 2 gives 20x40 and the position gives the corner (100, 50).
    expectRect(s->getRect(root.get()), 100, 50, 20, 40);
    expectRect(inner->getRect(root.get()), 100, 50, 20, 40);
    // Width counts the stroke and the object's own scale: 14 * 2 = 28. Asking for 14 therefore
    // brings scaleX back to 1.
    EXPECT_NEAR(inner->width(), 28, 1e-6);

    // Setting a size scales the object.
    inner->setWidth(14);
    EXPECT_NEAR(inner->scaleX(), 1.0, 1e-9);

    // Bounds of the root seen from a child's space.
    expectRect(root->getRect(s.get()), 0, 0, 10, 20);
}

TEST(DisplayTree, TransformsMapPointsBothWays) {
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    root->addChild(child);
    root->setPosition(10, 20);
    child->setPosition(5, 0);
    child->setRotation(90);
    child->setScaleX(2);

    // Scale comes first, then rotation, then position: (1, 0) becomes (2, 0), then (0, 2), then
    // (5, 2) in the root, and (15, 22) with the root's own offset.
    Point g = child->localToGlobal({1, 0});
    EXPECT_NEAR(g.x, 15, 1e-9);
    EXPECT_NEAR(g.y, 22, 1e-9);
    Point back = child->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // The matrix round-trips through position, scale and rotation.
    Matrix m = child->matrix();
    auto other = std::make_shared<Shape>();
    other->setMatrix(m);
    EXPECT_NEAR(other->rotation(), 90, 1e-9);
    EXPECT_NEAR(other->scaleX(), 2, 1e-9);
    EXPECT_NEAR(other->x(), 5, 1e-9);

    child->setRotation(270);
    // 270 degrees reads back as the equal turn of -90.
    EXPECT_NEAR(child->rotation(), -90, 1e-9);
}

TEST(DisplayTree, StageEventsFollowTheSubtree) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = std::make_shared<Sprite>();
    auto leaf = filledRect(1, 1, 0xFF0000);
    parent->addChild(leaf);
    int added = 0, removed = 0;
    // The listeners sit on the leaf, while only its parent is added and removed, so the events
    // must travel down the subtree.
    leaf->addEventListener(EventType::ADDED_TO_STAGE, [&](Event&) { ++added; });
    leaf->addEventListener(EventType::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    stage->addChild(parent);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(leaf->isOnStage());
    stage->addChild(parent); // moving within the stage is not leaving it
    EXPECT_EQ(removed, 0);
    stage->removeChild(parent);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(leaf->isOnStage());
}

TEST(Timeline, LabelsFramesAndChildIdentity) {
    auto clip = std::make_shared<Clip>();
    auto everywhere = filledRect(5, 5, 0xFF0000, 0, 0, "frame");
    auto early = filledRect(5, 5, 0xFF0000, 0, 0, "early");
    auto late = filledRect(5, 5, 0xFF0000, 0, 0, "late");
    // The numbers are the first and last frame of the child, and a last frame of 0 means it stays
    // to the end.
    clip->placeChild(everywhere, 1, 0);
    clip->placeChild(early, 1, 2);
    clip->placeChild(late, 3, 4);
    clip->addLabel("mouse_normal", 1);
    clip->addLabel("mouse_over", 3);
    // Nothing sets the length directly: it comes from `late`, whose last frame is 4.
    ASSERT_EQ(clip->totalFrames(), 4);

    clip->gotoAndStop(2);
    // Frame 2 carries no label of its own, so currentFrameLabel is empty while currentLabel gives
    // the nearest one before it, from frame 1.
    EXPECT_EQ(clip->currentFrameLabel(), "");
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
    EXPECT_EQ(clip->getChildByName("early"), early);
    EXPECT_EQ(clip->getChildByName("late"), nullptr);

    clip->gotoAndStop("mouse_over");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_over");
    EXPECT_EQ(clip->getChildByName("late"), late);
    EXPECT_EQ(clip->getChildByName("early"), nullptr);
    EXPECT_EQ(clip->getChildByName("frame"), everywhere) << "the same object on every frame";
    // A child whose frames are over is detached from the clip, not just hidden. The local pointer
    // keeps it alive for another visit.
    EXPECT_EQ(early->parent(), nullptr);

    std::vector<FrameLabel> expected{{"mouse_normal", 1}, {"mouse_over", 3}};
    EXPECT_EQ(clip->currentLabels(), expected);

    // An unknown label and out-of-range frames change nothing harmful.
    clip->gotoAndStop("nope");
    EXPECT_EQ(clip->currentFrame(), 3);
    // Frame numbers are clamped to the clip's range: 99 gives 4 and -3 gives 1.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndStop(-3);
    EXPECT_EQ(clip->currentFrame(), 1);

    // A child added by code stays above the timeline's children on every frame.
    auto extra = filledRect(1, 1, 0xFF0000, 0, 0, "extra");
    clip->addChild(extra);
    // Going to frame 3 puts `late` back into the child list after `extra` was added, yet `extra`
    // must still come last.
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildAt(clip->numChildren() - 1), extra);
}

TEST(Timeline, FrameActionsPlayAndLoop) {
    auto clip = std::make_shared<Clip>();
    clip->setTotalFrames(5);
    std::vector<int> entered;
    clip->addFrameScript(3, [&](Clip& c) { entered.push_back(c.currentFrame()); });
    clip->addFrameScript(5, [](Clip& c) { c.stop(); });
    EXPECT_TRUE(clip->isPlaying());
    // Four advances reach frame 5, where the action stops the clip, and the other two do nothing.
    // Frame 3 is passed once.
    for (int i = 0; i < 6; ++i) clip->advance();
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(entered, std::vector<int>{3});

    clip->gotoAndPlay(4);
    // A null action clears the one that stopped the clip, so it can run from 4 to 5 and wrap to 1.
    clip->addFrameScript(5, nullptr);
    clip->advance();
    clip->advance();
    EXPECT_EQ(clip->currentFrame(), 1) << "a playing clip loops";
    clip->gotoAndStop(3);
    EXPECT_EQ(entered.size(), 2u) << "a goto runs the frame's action";
}

// A walk of the tree advances the playing timelines at any depth, and the process counts the clips
// that play (more than one frame, not stopped) whether they stand on the stage or not, so that a walk
// with none to advance can be left out.
TEST(Timeline, TreeWalkAdvancesPlayingClipsAndTheProcessCountsThem) {
    // The count spans the process, so the test works with differences from this value.
    const std::size_t before = Clip::playingTimelines();
    auto root = std::make_shared<Clip>();
    auto middle = std::make_shared<Clip>();
    auto deep = std::make_shared<Clip>();
    root->addChild(middle);
    middle->addChild(deep);
    EXPECT_EQ(Clip::playingTimelines(), before) << "clips of one frame have nothing to play";

    deep->setTotalFrames(3);
    auto offStage = std::make_shared<Clip>();
    offStage->addLabel("end", 2);
    // Both clips began to count when they gained a second frame, one through setTotalFrames and
    // the other through a label on frame 2.
    EXPECT_EQ(Clip::playingTimelines(), before + 2);
    Clip::advanceTree(root);
    EXPECT_EQ(deep->currentFrame(), 2);
    EXPECT_EQ(offStage->currentFrame(), 1) << "only the walked tree advances";

    // Destroying a playing clip lowers the count just as stopping one does.
    offStage.reset();
    deep->stop();
    EXPECT_EQ(Clip::playingTimelines(), before);
    Clip::advanceTree(root);
    EXPECT_EQ(deep->currentFrame(), 2);

    deep->gotoAndPlay(3);
    EXPECT_EQ(Clip::playingTimelines(), before + 1);
    Clip::advanceTree(root);
    EXPECT_EQ(deep->currentFrame(), 1) << "looped";
    // A frame action that takes its clip off the tree during the walk: the walk goes on safely.
    deep->addFrameScript(2, [&](Clip&) { middle->removeChild(deep); });
    auto sibling = std::make_shared<Clip>();
    sibling->setTotalFrames(2);
    middle->addChild(sibling);
    // `deep` steps from 1 to 2 and its action removes it from `middle`, while `sibling` comes
    // later in the same list and must not be skipped.
    Clip::advanceTree(root);
    EXPECT_EQ(deep->parent(), nullptr);
    EXPECT_EQ(sibling->currentFrame(), 2) << "the rest of the level's snapshot still advances";
    // `deep` is already off the tree, so dropping this pointer ends it. `sibling` lives on in
    // `middle` until removeChildren, and only then can the count fall back.
    deep.reset();
    sibling.reset();
    middle->removeChildren();
    EXPECT_EQ(Clip::playingTimelines(), before);
}
