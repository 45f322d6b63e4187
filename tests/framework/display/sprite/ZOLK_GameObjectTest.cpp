/*
 * Checks game objects from several sides: the components they carry, the trigger hooks, the tag,
 * positions worked out along the display tree, and the collider with its debug outline. Recording
 * helpers write down each call, so the tests can compare order as well as outcome. Position tests
 * build loose trees by hand, while the collider and layer tests run on the stage from the shared
 * fixture. The recurring distinction is between values taken once, such as the collider rectangle,
 * and values worked out afresh, such as positions.
 */
#include "framework/display/collider/ICollider.hpp"
#include "framework/display/sprite/ZOLK_AbstractComponent.hpp"
#include "framework/display/sprite/ZOLK_GameObject.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace spritetest;

namespace {

// Records what happens to it in a shared journal.
class RecordingComponent : public ZOLK_AbstractComponent {
public:
    // The journal is borrowed, not owned, and must outlive the component. The tests declare it
    // before the game object for that reason.
    RecordingComponent(int type, std::vector<std::string>* journal, std::string name)
        : ZOLK_AbstractComponent(type), journal_(journal), name_(std::move(name)) {}
    void update() override { journal_->push_back("update " + name_); }
    // Writes to the journal and changes nothing else, so a change in active() after a removal
    // comes from the game object and not from this method.
    void destroy() override { journal_->push_back("destroy " + name_); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// Reduces a component list to its ids in list order, so a test can check membership and order in
// one comparison.
std::vector<int> ids(const std::vector<std::shared_ptr<ZOLK_AbstractComponent>>& list) {
    std::vector<int> out;
    for (auto& c : list) out.push_back(c->id());
    return out;
}

// Stores each hook call with the name of the other object, which makes the sequence of calls and
// their arguments comparable as plain strings.
class Recorder : public ZOLK_GameObject {
public:
    using ZOLK_GameObject::ZOLK_GameObject;
    std::vector<std::string> calls;
    void onTriggerEnter(const std::shared_ptr<ZOLK_GameObject>& o) override { calls.push_back("enter " + o->name()); }
    void onTriggerStay(const std::shared_ptr<ZOLK_GameObject>& o) override { calls.push_back("stay " + o->name()); }
    void onTriggerExit(const std::shared_ptr<ZOLK_GameObject>& o) override { calls.push_back("exit " + o->name()); }
};

// Opens the object's inner component list to the tests. The list is returned by value, so a copy
// taken earlier does not show later additions or removals.
struct RecordingObject : ZOLK_GameObject {
    using ZOLK_GameObject::ZOLK_GameObject;
    std::vector<std::shared_ptr<ZOLK_AbstractComponent>> components() const { return _components; }
};

} // namespace

// Ids come from a running counter, not from the length of the list. After id 1 is removed two
// components remain; an id taken from the length would be 2 and clash with c[2], so the next one
// has to be 3.
TEST(GameObjectComponents, IdsKeepGrowingAcrossRemovals) {
    std::vector<std::string> journal;
    auto go = ZOLK_Create<RecordingObject>();
    std::vector<std::shared_ptr<ZOLK_AbstractComponent>> c;
    for (int i = 0; i < 4; ++i) c.push_back(std::make_shared<RecordingComponent>(1, &journal, std::to_string(i)));
    EXPECT_EQ(go->addComponent(c[0]), 0);
    EXPECT_EQ(go->addComponent(c[1]), 1);
    EXPECT_EQ(go->addComponent(c[2]), 2);
    go->removeComponentById(1);
    EXPECT_EQ(go->addComponent(c[3]), 3);
    EXPECT_EQ(ids(go->components()), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy 1"}));
    // Attached components know their owner and are active.
    EXPECT_EQ(c[0]->gameObject().get(), go.get());
    EXPECT_TRUE(c[0]->active());
    EXPECT_EQ(go->getComponentById(2), c[2]);
    // The id of a removed component finds nothing; it does not slide on to the neighbour that took
    // its place in the list.
    EXPECT_EQ(go->getComponentById(1), nullptr);
}

// a and b share type 5 and get ids 0 and 1; c has type 7 and id 2. Calls by type touch every
// match, calls by id a single component.
TEST(GameObjectComponents, ByTypeOperationsAndWhatRemovalLeavesActive) {
    std::vector<std::string> journal;
    auto go = ZOLK_Create<RecordingObject>();
    auto a = std::make_shared<RecordingComponent>(5, &journal, "a");
    auto b = std::make_shared<RecordingComponent>(5, &journal, "b");
    auto c = std::make_shared<RecordingComponent>(7, &journal, "c");
    go->addComponent(a);
    go->addComponent(b);
    go->addComponent(c);

    go->deactivateComponentByType(5);
    EXPECT_FALSE(a->active());
    EXPECT_FALSE(b->active());
    EXPECT_TRUE(c->active());
    go->activateComponentByType(5);
    EXPECT_TRUE(a->active());
    // Here 2 is c's id, not a type.
    go->deactivateComponentById(2);
    EXPECT_FALSE(c->active());
    go->activateComponentById(2);
    EXPECT_TRUE(c->active());
    EXPECT_EQ(go->getComponentByType(5), (std::vector<std::shared_ptr<ZOLK_AbstractComponent>>{a, b}));

    // Only c is left, still under id 2: removing its neighbours does not renumber it.
    go->removeComponentByType(5);
    EXPECT_EQ(ids(go->components()), (std::vector<int>{2}));
    EXPECT_TRUE(go->getComponentByType(5).empty());
    // Walking from the back: b goes first; removal by type deactivates.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy b", "destroy a"}));
    // Removal by type switches the component off before letting it go, unlike the removal by id
    // below. Code that keeps a pointer to a removed component cannot rely on active() alone.
    EXPECT_FALSE(a->active());

    go->removeComponentById(2);
    EXPECT_TRUE(c->active()); // removal by id does not deactivate
    go->removeComponentById(42); // nothing to remove
}

TEST(GameObjectComponents, NullInputsAreRefusedAndDestroyEmptiesTheList) {
    testsupport::CapturedDebug debug;
    std::vector<std::string> journal;
    auto go = ZOLK_Create<RecordingObject>();
    // A null component is refused with -1 and without a log line. It uses up no id either, as the
    // next component still gets 0.
    EXPECT_EQ(go->addComponent(nullptr), -1);
    EXPECT_TRUE(debug.lines().empty());

    auto a = std::make_shared<RecordingComponent>(1, &journal, "a");
    auto b = std::make_shared<RecordingComponent>(2, &journal, "b");
    // A component starts inactive; attaching it to a game object is what switches it on.
    EXPECT_FALSE(a->active());
    EXPECT_EQ(go->addComponent(a), 0);
    go->addComponent(b);
    // Clearing the owner is not possible this way: null is logged and the component stays with its
    // game object.
    a->setGameObject(nullptr);
    EXPECT_EQ(a->gameObject().get(), go.get());
    EXPECT_EQ(countLines(debug, logLine("ZOLK_AbstractComponent::gameObject", "gameObject param is null", "Framework Error")), 1);

    go->update();
    go->destroy();
    // update and destroy both walk the list from the front, in the order of adding, while removal
    // by type walks from the back.
    EXPECT_EQ(journal, (std::vector<std::string>{"update a", "update b", "destroy a", "destroy b"}));
    EXPECT_TRUE(go->components().empty());
    // The counter is not reset by destroy.
    EXPECT_EQ(go->addComponent(std::make_shared<RecordingComponent>(1, &journal, "c")), 2);
}

// The hooks are called through an ICollider reference, as a caller that knows only the interface
// would do. On a plain object they have no effect, and a subclass receives them by overriding.
TEST(GameObjectTriggers, HooksAreEmptyInTheBaseAndReachSubclassesThroughTheInterface) {
    auto plain = ZOLK_Create<ZOLK_GameObject>();
    auto other = ZOLK_Create<ZOLK_GameObject>();
    other->setName("other");
    ICollider& base = *plain;
    base.onTriggerEnter(other);
    base.onTriggerStay(other);
    base.onTriggerExit(other);

    auto rec = ZOLK_Create<Recorder>();
    ICollider& collider = *rec;
    collider.onTriggerEnter(other);
    collider.onTriggerStay(other);
    // Repeated stay calls are passed on one by one, not merged.
    collider.onTriggerStay(other);
    collider.onTriggerExit(other);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"enter other", "stay other", "stay other", "exit other"}));
}

TEST(GameObjectTag, UnsetUntilWritten) {
    auto go = ZOLK_Create<ZOLK_GameObject>();
    EXPECT_FALSE(go->tag().has_value());
    go->setTag("cube");
    // The comparison fails for an unset tag too, so it also proves that a value is present.
    EXPECT_EQ(go->tag(), "cube");
    go->setTag(std::nullopt);
    EXPECT_FALSE(go->tag().has_value());
}

// The walk adds the object's own position and that of each container below the named ancestor, but
// not the ancestor's own. Relative to grand the x is 1 + 10 = 11, relative to top 1 + 10 + 100 =
// 111. Null names no ancestor, so the walk runs through the top as well and gives 1111.
TEST(GameObjectPosition, RelativeToAncestorsSumsTranslationsOnly) {
    auto top = std::make_shared<platform::DisplayContainer>();
    auto grand = std::make_shared<platform::DisplayContainer>();
    auto parent = std::make_shared<platform::DisplayContainer>();
    auto go = ZOLK_Create<ZOLK_GameObject>();
    top->setPosition(1000, 2000);
    grand->setPosition(100, 200);
    // If the scale counted, x relative to top would be 100 + 3 * (10 + 1) = 133 instead of 111.
    grand->setScale(3); // scale is ignored on the way
    parent->setPosition(10, 20);
    go->setPosition(1, 2);
    top->addChild(grand);
    grand->addChild(parent);
    parent->addChild(go);

    EXPECT_EQ(go->getPositionRelativeTo(parent.get()), (platform::Point{1, 2}));
    EXPECT_EQ(go->getPositionRelativeTo(grand.get()), (platform::Point{11, 22}));
    EXPECT_EQ(go->getPositionRelativeTo(top.get()), (platform::Point{111, 222}));
    EXPECT_EQ(go->getPositionRelativeTo(nullptr), (platform::Point{1111, 2222}));
    EXPECT_EQ(go->worldPosition(), (platform::Point{1111, 2222})); // no layer yet: up to the top

    // A container that is not above the object is logged; the sum up to the top stands in.
    auto stranger = std::make_shared<platform::DisplayContainer>();
    // The capture starts here so that it holds only the two lookups against a container that is no
    // ancestor.
    testsupport::CapturedDebug debug;
    EXPECT_EQ(go->getPositionRelativeTo(stranger.get()), (platform::Point{1111, 2222}));
    auto loose = ZOLK_Create<ZOLK_GameObject>();
    loose->setPosition(3, 4);
    EXPECT_EQ(loose->getPositionRelativeTo(stranger.get()), (platform::Point{3, 4}));
    EXPECT_EQ(debug.lines(), std::vector<std::string>(2, "ZOLK_GameObject::getPositionRelativeTo;The display object "
                                                         "passed is not an ancestor of this game object;Framework Error"));
    EXPECT_EQ(loose->getPositionRelativeTo(nullptr), (platform::Point{3, 4}));
}

// Unlike the relative position, the global one respects scale: 50 + 2 * 5 = 60 and 60 + 2 * 10 =
// 80. Setting it runs the same sum backwards: (150 - 50) / 2 = 50 and (160 - 60) / 2 = 50.
TEST(GameObjectPosition, GlobalPositionThroughAScaledParentAndWithoutParent) {
    auto parent = std::make_shared<platform::DisplayContainer>();
    parent->setPosition(50, 60);
    parent->setScale(2);
    auto go = ZOLK_Create<ZOLK_GameObject>();
    parent->addChild(go);
    go->setPosition(5, 10);
    EXPECT_EQ(go->getGlobalPosition(), (platform::Point{60, 80}));
    go->setGlobalPosition({150, 160});
    EXPECT_EQ(go->x(), 50);
    EXPECT_EQ(go->y(), 50);

    auto loose = ZOLK_Create<ZOLK_GameObject>();
    loose->setPosition(3, 4);
    EXPECT_EQ(loose->getGlobalPosition(), (platform::Point{3, 4}));
    loose->setGlobalPosition({7, 8}); // no parent: taken as it is
    EXPECT_EQ(loose->x(), 7);
    EXPECT_EQ(loose->y(), 8);
}

class GameObjectOnStage : public FrameworkTest {};

// addElement records the layer on the object, and the world position is then the sum of positions
// up to that layer.
TEST_F(GameObjectOnStage, WorldPositionAndStageLayerComeFromTheLayer) {
    auto go = ZOLK_Create<ZOLK_GameObject>();
    go->setPosition(30, 40);
    ASSERT_TRUE(ZOLK_Stage::getInstance()->addElement(go, ZOLK_StageLayerTypes::MIDDLE));
    EXPECT_EQ(go->stageLayer(), layer(ZOLK_StageLayerTypes::MIDDLE));
    EXPECT_EQ(go->worldPosition(), (platform::Point{30, 40}));

    auto inner = ZOLK_Create<ZOLK_GameObject>();
    inner->setPosition(1, 1);
    go->addChild(inner);
    // inner is added as a child and not through the stage, so it is told its layer by hand. Its
    // world position then includes the parent: 1 + 30 and 1 + 40.
    inner->setStageLayer(layer(ZOLK_StageLayerTypes::MIDDLE));
    EXPECT_EQ(inner->worldPosition(), (platform::Point{31, 41}));
}

TEST_F(GameObjectOnStage, ColliderRectIsTakenWhenTheSourceIsSetAndNullMeansItself) {
    auto go = ZOLK_Create<ZOLK_GameObject>();
    auto body = std::make_shared<platform::Sprite>();
    body->graphics().beginFill(0xFF0000);
    body->graphics().drawRect(0, 0, 40, 20);
    body->setPosition(5, 6);
    go->addChild(body);
    go->setPosition(100, 200);
    ZOLK_Stage::getInstance()->addElement(go, ZOLK_StageLayerTypes::MIDDLE);

    EXPECT_EQ(go->colliderSource().get(), go.get());
    // Setting the source measures it on the spot: 100 + 5 and 200 + 6 for the corner, 40 x 20 for
    // the size. Moving the object afterwards leaves the stored rectangle stale until a source is
    // set again.
    go->setColliderSource(body);
    EXPECT_EQ(go->colliderSource(), body);
    // In the space of the top of the tree (the runtime's stage).
    EXPECT_EQ(go->colliderRect(), (platform::Rect{105, 206, 40, 20}));
    go->setX(300);
    EXPECT_EQ(go->colliderRect(), (platform::Rect{105, 206, 40, 20})); // it does not follow

    // Null selects the object itself and measures anew, so the move to x = 300 now shows: 300 + 5
    // = 305. The size is still that of body, the object's only child.
    go->setColliderSource(nullptr);
    EXPECT_EQ(go->colliderSource().get(), go.get());
    EXPECT_EQ(go->colliderRect(), (platform::Rect{305, 206, 40, 20}));

    // A source on no tree is measured in its own space.
    auto loose = std::make_shared<platform::Sprite>();
    loose->graphics().beginFill(0);
    loose->graphics().drawRect(2, 3, 4, 5);
    loose->setPosition(1000, 1000);
    go->setColliderSource(loose);
    // The source's own position of 1000, 1000 does not count; the rectangle is exactly the one
    // that was drawn.
    EXPECT_EQ(go->colliderRect(), (platform::Rect{2, 3, 4, 5}));
    EXPECT_TRUE(go->colliderActive());
    go->setColliderActive(false);
    EXPECT_FALSE(go->colliderActive());
}

TEST_F(GameObjectOnStage, DebugColliderDrawsOnTheSystemLayerAndDestroyTakesItAway) {
    auto go = ZOLK_Create<ZOLK_GameObject>();
    auto body = std::make_shared<platform::Sprite>();
    // The body is black so that any green in the pixels read later must come from the outline.
    body->graphics().beginFill(0x000000);
    body->graphics().drawRect(0, 0, 40, 20);
    go->addChild(body);
    go->setPosition(100, 100);
    ZOLK_Stage::getInstance()->addElement(go, ZOLK_StageLayerTypes::MIDDLE);
    go->setColliderSource(body);
    go->setDebugCollider(true);
    // Kept as a strong pointer so that the shape's parent can still be checked after the game
    // object has dropped it.
    auto shape = go->debugShape();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->parent(), layer(ZOLK_StageLayerTypes::SYSTEM));

    go->setX(200); // the outline follows the source's current place
    // update redraws the outline and the step then renders it. With the source now at x 200 to
    // 240, the probe at 220 lies inside, and the one at 120, inside the old place, must be black
    // again.
    go->update();
    driver.step();
    std::uint32_t inside = testsupport::framePixel(*rt, 220, 110);
    EXPECT_GT((inside >> 8) & 0xFF, 0x40u) << std::hex << inside; // green over black
    EXPECT_EQ(testsupport::framePixel(*rt, 120, 110) & 0xFFFFFF, 0u);

    go->setDebugCollider(false);
    EXPECT_EQ(shape->parent(), nullptr);
    // Switched on again so that destroy has an outline to take down by itself.
    go->setDebugCollider(true);
    go->destroy();
    EXPECT_EQ(shape->parent(), nullptr);
    EXPECT_EQ(go->debugShape(), nullptr);
    // After destroy the source really is null; the rule that null stands for the object itself
    // applies to setColliderSource, not to this state.
    EXPECT_EQ(go->colliderSource(), nullptr);
    EXPECT_EQ(body->parent(), nullptr); // a child source goes with it
    // Neither throws nor draws once the outline is gone.
    go->setDebugCollider(true);
    go->update();
    // Destroy neither unsubscribes nor takes the object off the stage.
    EXPECT_EQ(go->parent(), layer(ZOLK_StageLayerTypes::MIDDLE));
}

// Destroying an object that was never put on a stage must log nothing.
TEST(GameObjectDestroy, QuietWithoutAStage) {
    testsupport::CapturedDebug debug;
    auto go = ZOLK_Create<ZOLK_GameObject>();
    go->destroy();
    EXPECT_TRUE(debug.lines().empty());
}
