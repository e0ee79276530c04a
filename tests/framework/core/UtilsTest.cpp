/*
 * Exercises the scene object, number, random and logging helpers together with the engine and
 * presentation services they rely on. The tree tests start from one small hierarchy and step a
 * harness whenever an effect waits for the end of a frame, such as destruction or touch input. The
 * presentation tests swap the installed service for a fake or for none and restore it afterwards.
 * Tests that destroy objects watch them through Ref, which turns false once the object is gone.
 */
#include "framework/core/Utils.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/Destroy.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/core/GlobalEngineAPI.h"
#include "framework/core/Helper.h"
#include "framework/core/PresentationServices.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using GameFramework::ExtensionMethods;
using GameFramework::PresentationServices;
using GameFramework::Utils;

namespace utils_test {
// Two distinct component types let the tests show that a lookup or copy picks the right one. They
// sit in a named namespace so that the registrations below can name them from outside it.
class Marker : public engine::Component {};
class Other : public engine::Component {};
}  // namespace utils_test

TOWER_REGISTER_TYPE(utils_test::Marker, type) {
    type.Base<engine::Component>();
}
TOWER_REGISTER_TYPE(utils_test::Other, type) {
    type.Base<engine::Component>();
}

namespace {

using utils_test::Marker;
using utils_test::Other;

// Builds root with the children a and b, and leaf under b. The pointers are plain and do not
// notice destruction, so a test that destroys objects must take a Ref first.
class UtilsTreeTest : public ::testing::Test {
protected:
    UtilsTreeTest() {
        root = SceneObject::Create("root");
        a = SceneObject::Create("a", root->GetTransform());
        b = SceneObject::Create("b", root->GetTransform());
        leaf = SceneObject::Create("leaf", b->GetTransform());
    }
    // Declared first, so it is already running when the constructor body creates the objects.
    testing_support::Harness h;
    SceneObject* root;
    SceneObject* a;
    SceneObject* b;
    SceneObject* leaf;
};

TEST_F(UtilsTreeTest, LookupsFindSiblingsChildrenAndComponentsAbove) {
    // The search starts at the parent of the given object, and a path such as "b/leaf" then goes
    // down from there.
    EXPECT_EQ(Utils::Peer(*a, "b"), b);
    EXPECT_EQ(Utils::Peer(*a->GetTransform(), "b/leaf"), leaf);
    EXPECT_EQ(Utils::Peer(*a, "missing"), nullptr);
    EXPECT_EQ(Utils::Peer(*root, "a"), nullptr);  // a root has no parent to search under
    EXPECT_EQ(Utils::Child(*root->GetTransform(), "b/leaf"), leaf);
    // The lookup follows the path exactly and does not search deeper levels, so leaf is not found
    // without its "b/" prefix.
    EXPECT_EQ(Utils::Child(*root->GetTransform(), "leaf"), nullptr);

    Marker* onRoot = root->AddComponent<Marker>();
    EXPECT_EQ(Utils::FindInParents<Marker>(leaf), onRoot);
    Marker* onB = b->AddComponent<Marker>();
    b->SetActive(false);  // inactive ancestors count
    // The nearest match wins: b now hides the marker on root.
    EXPECT_EQ(Utils::FindInParents<Marker>(leaf), onB);
    EXPECT_EQ(Utils::FindInParents<Other>(leaf), nullptr);
    EXPECT_EQ(Utils::FindInParents<Marker>(nullptr), nullptr);
}

TEST_F(UtilsTreeTest, SetParentKeepsOrResetsThePlacement) {
    root->GetTransform()->SetPosition({10, 0, 0});
    root->SetLayer(5);
    SceneObject* loose = SceneObject::Create("loose");
    loose->GetTransform()->SetLocalPosition({1, 2, 3});
    loose->GetTransform()->SetLocalScale({2, 2, 2});
    Utils::SetParent(root, loose, false);
    EXPECT_EQ(loose->GetTransform()->Parent(), root->GetTransform());
    // Without a reset the local values stay and the world position moves: under root at x = 10 the
    // object now sits at (11, 2, 3). The layer is left alone too.
    EXPECT_EQ(loose->GetTransform()->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(loose->Layer(), 0);

    Utils::SetParent(a, loose, true);
    EXPECT_EQ(loose->GetTransform()->Parent(), a->GetTransform());
    EXPECT_EQ(loose->GetTransform()->LocalPosition(), Vec3::Zero());
    EXPECT_EQ(loose->GetTransform()->LocalScale(), Vec3::One());
    EXPECT_EQ(loose->Layer(), a->Layer());

    // A null on either side makes the call do nothing, so the parent set before remains.
    Utils::SetParent(nullptr, loose, true);
    Utils::SetParent(root, nullptr, true);
    EXPECT_EQ(loose->GetTransform()->Parent(), a->GetTransform());

    SceneObject* made = Utils::NewEngineObject(root, "made");
    EXPECT_EQ(made->Name(), "made");
    EXPECT_EQ(made->GetTransform()->Parent(), root->GetTransform());
    EXPECT_EQ(made->Layer(), 5);
    // A zero local position puts the new object exactly at its parent, which stands at x = 10.
    EXPECT_EQ(made->GetTransform()->Position(), Vec3(10, 0, 0));
    // A null parent leaves the object at the top level, and an empty name is replaced by some
    // non-empty one.
    SceneObject* unnamed = Utils::NewSceneObject(nullptr, "");
    EXPECT_FALSE(unnamed->Name().empty());
    EXPECT_EQ(unnamed->GetTransform()->Parent(), nullptr);
}

TEST_F(UtilsTreeTest, ClearChildDestroysEveryChildAtTheEndOfTheFrame) {
    const Ref<SceneObject> first = a;
    const Ref<SceneObject> second = b;
    const Ref<SceneObject> below = leaf;
    Utils::ClearChild(root->GetTransform());
    Utils::ClearChild(nullptr);
    // Destruction is deferred, so the children are still alive until the step below. The leaf then
    // goes along with b, although it is not a direct child of root.
    EXPECT_TRUE(first);
    h.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(below);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
}

TEST_F(UtilsTreeTest, VisibilityIsTheScale) {
    b->SetActive(false);
    ExtensionMethods::SetVisible(*b, false);
    // Hiding works through the scale and even switches an inactive object on, so visibility and
    // the active flag must not be confused.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(b->GetTransform()->LocalScale(), Vec3::Zero());
    EXPECT_FALSE(ExtensionMethods::IsVisible(*b));
    ExtensionMethods::SetVisible(*b, true);
    EXPECT_EQ(b->GetTransform()->LocalScale(), Vec3::One());
    EXPECT_TRUE(ExtensionMethods::IsVisible(*b));
    b->GetTransform()->SetLocalScale({0, 0.5f, 0});
    // One axis that is not zero is enough to count as visible.
    EXPECT_TRUE(ExtensionMethods::IsVisible(*b));

    // The scale must be restored first, because a world position cannot be turned into a local one
    // under a parent flattened to zero.
    b->GetTransform()->SetLocalScale(Vec3::One());
    root->GetTransform()->SetPosition({3, 0, 0});
    leaf->GetTransform()->SetLocalPosition({1, 1, 1});
    leaf->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    leaf->GetTransform()->SetLocalScale({4, 4, 4});
    ExtensionMethods::ResetTransformation(*leaf->GetTransform());
    // The position is reset in world space, unlike scale and rotation: with root at x = 3 the leaf
    // ends up at a local x of -3.
    EXPECT_LT(Vec3::Distance(leaf->GetTransform()->Position(), Vec3::Zero()), 1e-5f);
    EXPECT_EQ(leaf->GetTransform()->LocalScale(), Vec3::One());
    EXPECT_LT(engine::Quat::Angle(leaf->GetTransform()->LocalRotation(), engine::Quat::Identity()), 0.01f);
}

TEST_F(UtilsTreeTest, CopiesOfObjectsComponentsAndTemplates) {
    using GameFramework::GlobalEngineAPI;
    b->GetTransform()->SetPosition({1, 2, 3});
    Other* other = b->AddComponent<Other>();
    Marker* marker = b->AddComponent<Marker>();

    SceneObject* copy = GlobalEngineAPI::Instantiate(b);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, b);
    // The copy keeps the plain name, with no suffix, and brings its children along.
    EXPECT_EQ(copy->Name(), "b");
    EXPECT_LT(Vec3::Distance(copy->GetTransform()->Position(), {1, 2, 3}), 1e-5f);
    ASSERT_NE(copy->GetTransform()->Find("leaf"), nullptr);

    // A component's copy is the counterpart on a copy of its object.
    Marker* markerCopy = GlobalEngineAPI::Instantiate(marker);
    ASSERT_NE(markerCopy, nullptr);
    EXPECT_NE(markerCopy, marker);
    EXPECT_NE(markerCopy->GetObject(), b);
    // The whole object is copied, so the other component comes with it.
    EXPECT_NE(markerCopy->GetObject()->GetComponent<Other>(), nullptr);
    Other* otherCopy = GlobalEngineAPI::Instantiate(other);
    ASSERT_NE(otherCopy, nullptr);
    EXPECT_NE(otherCopy, other);

    const engine::Quat turn = engine::Quat::Euler(0, 90, 0);
    // The given position and rotation are world values and replace those of the source.
    Marker* placed = GlobalEngineAPI::Instantiate(marker, {5, 0, 0}, turn);
    ASSERT_NE(placed, nullptr);
    EXPECT_LT(Vec3::Distance(placed->GetTransform()->Position(), {5, 0, 0}), 1e-5f);
    EXPECT_LT(engine::Quat::Angle(placed->GetTransform()->Rotation(), turn), 0.01f);

    std::vector<std::string> problems;
    const auto prefab =
        engine::Prefab::FromJson("Ball", {{"root", {{"name", "Ball"}, {"layer", 3}}}}, &problems);
    ASSERT_NE(prefab, nullptr);
    SceneObject* ball = GlobalEngineAPI::Instantiate(prefab, {0, 7, 0}, engine::Quat::Identity());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Name(), "Ball");
    EXPECT_LT(Vec3::Distance(ball->GetTransform()->Position(), {0, 7, 0}), 1e-5f);

    // The casts choose the overload, since a bare nullptr would fit several. A null source gives a
    // null result in each of them.
    EXPECT_EQ(GlobalEngineAPI::Instantiate(static_cast<const SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(GlobalEngineAPI::Instantiate(static_cast<const Marker*>(nullptr)), nullptr);
    EXPECT_EQ(GlobalEngineAPI::Instantiate(std::shared_ptr<engine::Prefab>()), nullptr);

    // A child copy takes the parent's layer and a reset placement.
    root->SetLayer(5);
    SceneObject* child = Utils::AddChildByGUI(root, prefab);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTransform()->Parent(), root->GetTransform());
    // The layer 3 from the prefab is overwritten with that of the parent.
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vec3::Zero());
    SceneObject* fromLive = Utils::AddChildByGUI(a, b);
    ASSERT_NE(fromLive, nullptr);
    EXPECT_EQ(fromLive->GetTransform()->Parent(), a->GetTransform());
    // The source stands at (1, 2, 3), but its copy starts at the parent's origin.
    EXPECT_EQ(fromLive->GetTransform()->LocalPosition(), Vec3::Zero());
    SceneObject* loose = Utils::AddChildByGUI(nullptr, prefab);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(Utils::AddChildByGUI(root, static_cast<const SceneObject*>(nullptr)), nullptr);
}

TEST_F(UtilsTreeTest, DestroyWaitsForTheFrameEndOrTheDelay) {
    const Ref<SceneObject> now = a;
    const Ref<SceneObject> later = b;
    GameFramework::GlobalEngineAPI::Destroy(static_cast<SceneObject*>(nullptr));
    GameFramework::GlobalEngineAPI::Destroy(a);
    // The delay outlasts the first step, so b survives it. The run of 0.1 seconds below then takes
    // the clock past the deadline.
    GameFramework::GlobalEngineAPI::Destroy(b, 0.1f);
    h.Step();
    EXPECT_FALSE(now);
    EXPECT_TRUE(later);
    h.RunFor(0.1);
    EXPECT_FALSE(later);
}

}  // namespace

namespace helper_test {
class DownloadAgentHelper : public engine::Component {};
}  // namespace helper_test

TOWER_REGISTER_TYPE(helper_test::DownloadAgentHelper, type) {
    type.Base<engine::Component>();
}

namespace {

TEST(HelperTest, CreateHelperNamesTheObjectAfterTheType) {
    testing_support::Harness h;
    auto* helper = GameFramework::Helper::CreateHelper<helper_test::DownloadAgentHelper>();
    ASSERT_NE(helper, nullptr);
    // The object takes the bare type name, without the namespace helper_test.
    EXPECT_EQ(helper->GetObject()->Name(), "DownloadAgentHelper");
    EXPECT_EQ(helper->GetObject()->GetTransform()->Parent(), nullptr);
}

// Answers the hit test from a rectangle, and records where it was asked.
class FakePresentation final : public PresentationServices {
public:
    bool IsPointerOverUIObject(float x, float y) override {
        asked.push_back({x, y});
        // Everything left of x = 100 counts as UI, so the answer tells which touch was asked
        // about.
        return x < 100;
    }
    void CloseAllNow() override {}
    void TransitionHide(std::function<void()>) override {}
    void ReleaseUIForm(SceneObject*, SceneObject*) override {}
    std::vector<engine::Vec2> asked;
};

// Installs services for one test and puts back what was there.
class ScopedPresentation {
public:
    // Install returns the service that was active before, which the destructor puts back. Scopes
    // must therefore end in reverse order of creation.
    explicit ScopedPresentation(PresentationServices* services)
        : previous_(PresentationServices::Install(services)) {}
    ~ScopedPresentation() { PresentationServices::Install(previous_); }

private:
    PresentationServices* previous_;
};

TEST(UtilsTest, ClickOnUIAsksThePresentationForTheFirstTouch) {
    testing_support::Harness h;
    FakePresentation fake;
    // Declared after the fake, so the old service is back in place before the fake is destroyed.
    ScopedPresentation scope(&fake);
    EXPECT_FALSE(Utils::IsClickOnUI());  // no touch: not asked
    EXPECT_TRUE(fake.asked.empty());

    h.TouchBegin(3, {40, 50});
    h.TouchBegin(4, {400, 50});
    h.Step();
    // The touch at x = 40 is over the UI and the one at 400 is not. A true result with a single
    // recorded query shows that the first touch alone decides.
    EXPECT_TRUE(Utils::IsClickOnUI());
    ASSERT_EQ(fake.asked.size(), 1u);
    EXPECT_EQ(fake.asked[0], engine::Vec2(40, 50));
}

TEST(PresentationServicesTest, WithoutAPresentationThereIsNoUI) {
    testing_support::Harness h;
    ScopedPresentation scope(nullptr);
    // With null installed, Get still returns a usable object, so callers need no null check.
    PresentationServices& none = PresentationServices::Get();
    EXPECT_FALSE(none.IsPointerOverUIObject(1, 1));
    none.CloseAllNow();
    int done = 0;
    none.TransitionHide([&] { ++done; });
    // The callback runs at once, so code that waits for the transition to finish still goes on. A
    // null callback is accepted.
    EXPECT_EQ(done, 1);
    none.TransitionHide(nullptr);
    const Ref<SceneObject> form = SceneObject::Create("form");
    // The form is destroyed even without a presentation, at the end of the frame.
    none.ReleaseUIForm(nullptr, form.Get());
    none.ReleaseUIForm(nullptr, nullptr);
    h.Step();
    EXPECT_FALSE(form);

    h.TouchBegin(0, {1, 1});
    h.Step();
    EXPECT_FALSE(Utils::IsClickOnUI());
}

TEST(UtilsTest, UidIsThePartAfterTheLastUnderscore) {
    // Without an underscore the whole text is the result, and nothing after the last one gives an
    // empty string.
    EXPECT_EQ(Utils::Uid("item_12_345"), "345");
    EXPECT_EQ(Utils::Uid("plain"), "plain");
    EXPECT_EQ(Utils::Uid("ends_"), "");
    EXPECT_EQ(Utils::Uid(""), "");
}

TEST(UtilsTest, ConversionsOfNumbersAndNumberTexts) {
    EXPECT_EQ(Utils::Int(7), 7);
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(Utils::Int(2.5), 2);
    EXPECT_EQ(Utils::Int(3.5f), 4);
    EXPECT_EQ(Utils::Int(-2.5), -2);
    // Surrounding spaces and one leading sign are accepted in number texts.
    EXPECT_EQ(Utils::Int(" +42 "), 42);
    EXPECT_EQ(Utils::Int("-17"), -17);
    EXPECT_EQ(Utils::Long("9000000000"), 9000000000LL);
    EXPECT_EQ(Utils::Long(std::uint64_t{5}), 5);
    // Text that is not a whole number throws invalid_argument, while a well-formed number that
    // does not fit throws out_of_range.
    for (const char* text : {"", "1.5", "12a", "abc", "+-1", " "}) {
        EXPECT_THROW(Utils::Int(text), std::invalid_argument) << text;
    }
    // One above the largest int, 2147483647.
    EXPECT_THROW(Utils::Int("2147483648"), std::out_of_range);
    EXPECT_THROW(Utils::Int(int64_t{1} << 40), std::out_of_range);
    EXPECT_THROW(Utils::Int(3e9), std::out_of_range);
    EXPECT_THROW(Utils::Long(1e19), std::out_of_range);
    // 2^63 is one above the largest signed 64-bit value. NaN has no integer counterpart and is
    // reported as out of range too.
    EXPECT_THROW(Utils::Long(std::uint64_t{1} << 63), std::out_of_range);
    EXPECT_THROW(Utils::Long(std::nan("")), std::out_of_range);
    EXPECT_THROW(Utils::Long("99999999999999999999"), std::out_of_range);

    // Results are rounded to two decimals. 0.125 becomes 12.5 hundredths and goes to 12, where
    // Text::Format with F2 would print 0.13.
    EXPECT_FLOAT_EQ(Utils::Float(1.234), 1.23f);
    EXPECT_FLOAT_EQ(Utils::Float(0.125), 0.12f);  // a half goes to the even neighbour
    EXPECT_FLOAT_EQ(Utils::Float(0.375), 0.38f);
    EXPECT_FLOAT_EQ(Utils::Float(" 2.345678 "), 2.35f);
    EXPECT_FLOAT_EQ(Utils::Float(3), 3.0f);
    EXPECT_THROW(Utils::Float("x"), std::invalid_argument);
}

TEST(UtilsTest, RandomValuesStayInTheirRanges) {
    std::set<int> ints;
    for (int i = 0; i < 400; ++i) {
        const int v = Utils::Random(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        ints.insert(v);
        const float f = Utils::Random(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        // The float range may include its upper end, while the int range stops before it.
        EXPECT_LE(f, 1.0f);
    }
    // The possible values are 3, 4, 5 and 6. An empty range, as in the next call, returns its
    // lower bound.
    EXPECT_EQ(ints.size(), 4u);
    EXPECT_EQ(Utils::Random(5, 5), 5);

    const std::vector<std::int32_t> excluded{0, 1};
    for (int i = 0; i < 50; ++i) {
        // With 0 and 1 excluded from the range 0 to 2, the result is certain.
        EXPECT_EQ(Utils::RandomId(0, 3, excluded), 2);
    }
    std::set<int> any;
    for (int i = 0; i < 200; ++i) {
        any.insert(Utils::RandomId(0, 3));
    }
    EXPECT_EQ(any, (std::set<int>{0, 1, 2}));

    // Nothing left to draw: reported instead of drawing for ever.
    testing_support::LogCapture log;
    const std::vector<std::int32_t> all{2, 0, 1};
    // When every candidate is excluded, or the range is empty as in the next call, the lower bound
    // comes back and one error is logged. The caller can thus receive an excluded id.
    EXPECT_EQ(Utils::RandomId(0, 3, all), 0);
    EXPECT_EQ(Utils::RandomId(4, 4, std::vector<std::int32_t>{4}), 4);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST(UtilsTest, LogForMatWritesOnTheCodeChannel) {
    testing_support::LogCapture log;
    Utils::LogForMat("{0} of {1}", "one", 2);
    Utils::LogForMat("plain");
    const std::string code(GameFramework::CLog::kCodeFilter);
    // The channel marker is appended after the placeholders are filled, and a text without
    // arguments gets it as well.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"one of 2" + code, "plain" + code}));
    GameFramework::CLog::IsShowLog = false;
    Utils::LogForMat("{0}", 1);
    // With the flag off nothing is written, so the count stays at the two earlier lines.
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
