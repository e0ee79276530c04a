#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include "engine/Destroy.h"
#include "engine/Transform.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Component;
using engine::SceneObject;
using testing_support::LogCapture;

namespace {

class IScored {
public:
    virtual ~IScored() = default;
    virtual int Score() const = 0;
};

class Plain : public Component {};

class Scored : public Component, public IScored {
public:
    int Score() const override { return 7; }
};

class Marker : public Component {};

TEST(SceneObjectTest, StartsActiveUntaggedOnLayerZero) {
    SceneObject* o = SceneObject::Create("thing");
    EXPECT_EQ(o->Name(), "thing");
    EXPECT_EQ(o->Tag(), "Untagged");
    EXPECT_EQ(o->Layer(), 0);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_TRUE(o->ActiveInHierarchy());
    EXPECT_EQ(o->ComponentCount(), 1);
    EXPECT_EQ(o->GetComponentAt(0), o->GetTransform());
    EXPECT_EQ(o->GetComponent<engine::Transform>(), o->GetTransform());

    o->SetTag("Player");
    EXPECT_TRUE(o->CompareTag("Player"));
    LogCapture log;
    o->SetLayer(32);
    o->SetLayer(-1);
    EXPECT_EQ(o->Layer(), 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    o->SetLayer(31);
    EXPECT_EQ(o->Layer(), 31);
}

TEST(SceneObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid", root->GetTransform());
    SceneObject* leaf = SceneObject::Create("leaf", mid->GetTransform());
    root->SetActive(false);
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    mid->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    leaf->GetTransform()->SetParent(root->GetTransform());
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // A child made under an inactive parent starts inactive in the hierarchy.
    SceneObject* late = SceneObject::Create("late", mid->GetTransform());
    EXPECT_FALSE(late->ActiveInHierarchy());
}

TEST(SceneObjectTest, ComponentsAreFoundByTypeInterfaceParentAndChildren) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root->GetTransform());
    SceneObject* hidden = SceneObject::Create("hidden", child->GetTransform());
    Scored* scored = root->AddComponent<Scored>();
    Plain* first = child->AddComponent<Plain>();
    Plain* second = child->AddComponent<Plain>();
    Marker* hiddenMarker = hidden->AddComponent<Marker>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<IScored>(), scored);
    EXPECT_EQ(root->GetComponent<IScored>()->Score(), 7);
    EXPECT_EQ(root->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(child->GetComponents<Plain>(), (std::vector<Plain*>{first, second}));
    EXPECT_EQ(first->GetComponentInParent<IScored>(), scored);
    EXPECT_EQ(root->GetComponentInChildren<Plain>(), first);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Component>().size(), 5u);  // 2 transforms, 3 components
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(true), hiddenMarker);
}

TEST(SceneObjectTest, FindSeesActiveObjectsByNameOrPathAndLogsNothingWhenMissing) {
    LogCapture log;
    SceneObject* ui = SceneObject::Create("UI");
    SceneObject* canvas = SceneObject::Create("Canvas", ui->GetTransform());
    SceneObject* button = SceneObject::Create("Button", canvas->GetTransform());
    SceneObject* off = SceneObject::Create("Off", canvas->GetTransform());
    off->SetActive(false);

    EXPECT_EQ(SceneObject::Find("Button"), button);
    EXPECT_EQ(SceneObject::Find("Canvas/Button"), button);
    EXPECT_EQ(SceneObject::Find("UI/Canvas/Button"), button);
    EXPECT_EQ(SceneObject::Find("/UI/Canvas"), canvas);
    EXPECT_EQ(SceneObject::Find("/Canvas/Button"), nullptr);  // Canvas is not a root
    EXPECT_EQ(SceneObject::Find("Off"), nullptr);
    EXPECT_EQ(SceneObject::Find("Canvas/Off"), nullptr);
    EXPECT_EQ(SceneObject::Find("Nowhere"), nullptr);
    EXPECT_EQ(SceneObject::Find(""), nullptr);
    EXPECT_EQ(SceneObject::Find("UI//Canvas"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SceneObjectTest, TagsFindActiveObjectsInSearchOrderAndTheKeptOnesLast) {
    testing_support::Harness h;
    SceneObject* kept = SceneObject::Create("Kept");
    kept->SetTag("hb");
    engine::MarkPersistent(kept);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->SetTag("GFUICanvas");
    SceneObject* first = SceneObject::Create("First", canvas->GetTransform());
    first->SetTag("hb");
    SceneObject* hidden = SceneObject::Create("Hidden", canvas->GetTransform());
    hidden->SetTag("hb");
    hidden->SetActive(false);
    SceneObject* second = SceneObject::Create("Second");
    second->SetTag("hb");
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->SetTag("hb");
    engine::Destroy(doomed);

    EXPECT_EQ(SceneObject::FindWithTag("GFUICanvas"), canvas);
    EXPECT_EQ(SceneObject::FindWithTag("hb"), first);
    EXPECT_EQ(SceneObject::FindObjectsWithTag("hb"), (std::vector<SceneObject*>{first, second, kept}));
    EXPECT_EQ(SceneObject::FindWithTag("gfuicanvas"), nullptr);  // tags match exactly
    EXPECT_TRUE(SceneObject::FindObjectsWithTag("barrier").empty());

    first->SetTag("Untagged");
    EXPECT_EQ(SceneObject::FindWithTag("hb"), second);
    canvas->SetActive(false);
    EXPECT_EQ(SceneObject::FindWithTag("GFUICanvas"), nullptr);
}

TEST(SceneObjectTest, ADestroyedObjectTakesNoComponentsOrChildren) {
    testing_support::Harness h;
    LogCapture log;
    SceneObject* o = SceneObject::Create("doomed");
    SceneObject* child = SceneObject::Create("child", o->GetTransform());
    engine::Destroy(o);
    EXPECT_TRUE(o->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(o->AddComponent<Plain>(), nullptr);
    EXPECT_EQ(child->AddComponent<Plain>(), nullptr);
    EXPECT_EQ(SceneObject::Create("orphan", o->GetTransform()), nullptr);
    EXPECT_EQ(o->AddComponent<engine::Transform>(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 4u);
    EXPECT_EQ(o->ComponentCount(), 1);
    h.Step();
    EXPECT_EQ(SceneObject::Find("doomed"), nullptr);
}

TEST(SceneObjectTest, ATransformIsNeitherAddedNorDisabledNorDestroyedAlone) {
    testing_support::Harness h;
    LogCapture log;
    SceneObject* o = SceneObject::Create("o");
    EXPECT_EQ(o->AddComponent<engine::Transform>(), nullptr);
    o->GetTransform()->SetEnabled(false);
    engine::Destroy(o->GetTransform());
    engine::DestroyImmediate(o->GetTransform());
    h.Step();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 4u);
    EXPECT_TRUE(o->GetTransform()->Enabled());
    EXPECT_EQ(SceneObject::Find("o"), o);
}

}  // namespace
