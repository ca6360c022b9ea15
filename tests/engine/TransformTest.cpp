#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include <functional>

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
using TransformTest = EngineTest;
} // namespace

TEST_F(TransformTest, WorldPoseComposesParentRotationAndScale) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({1, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});

    // Yaw 90 turns forward (+z) into right (+x); scale 2 doubles the offset.
    ExpectNear(child->position(), {3, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
    ExpectNear(parent->TransformDirection(Vector3::forward()), {1, 0, 0});
    ExpectNear(parent->InverseTransformDirection(Vector3::right()), {0, 0, 1});

    parent->SetPosition({0, 5, 0}); // moving the parent moves the cached child
    ExpectNear(child->position(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 180, 0});
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 2, 3});
    a->SetParent(parent, true);
    ExpectNear(a->position(), {1, 2, 3});
    ExpectNear(a->localPosition(), {9, 2, -3});

    Transform* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({1, 0, 0});
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 0, 0});
    ExpectNear(b->position(), {9, 0, 0});

    a->SetParent(a->parent()->GetChild(1)); // under b: fine
    parent->SetParent(a);                   // would be a cycle: refused
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesAreNormalisedAndRoundTrip) {
    struct Case {
        Vector3 set;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},       {{0, 450, 0}, {0, 90, 0}},  {{30, 45, 60}, {30, 45, 60}},
        {{-10, 0, 0}, {350, 0, 0}},       {{0, 0, -45}, {0, 0, 315}}, {{10, 200, 350}, {10, 200, 350}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
    };
    Transform* t = GameObject::Create("t")->transform();
    for (const Case& c : cases) {
        t->SetEulerAngles(c.set);
        Vector3 e = t->eulerAngles();
        ExpectNear(e, c.expected, 2e-3f);
        EXPECT_GE(e.y, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST_F(TransformTest, SiblingOrderMoves) {
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* a = GameObject::Create("a", parent)->transform();
    Transform* b = GameObject::Create("b", parent)->transform();
    Transform* c = GameObject::Create("c", parent)->transform();
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), a);
    b->SetSiblingIndex(99); // clamped
    EXPECT_EQ(parent->GetChild(2), b);
    EXPECT_EQ(parent->Find("c"), c);
    EXPECT_EQ(parent->Find("nope"), nullptr);
}

TEST_F(TransformTest, LookAtAndRotate) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({0, 1, 0});
    t->LookAt(Vector3(0, 1, -5));
    ExpectNear(t->forward(), {0, 0, -1});
    ExpectNear(t->up(), {0, 1, 0});
    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->Rotate(Vector3::right(), 90, Space::Self); // pitch down about own right (now world -z)
    ExpectNear(t->forward(), {0, -1, 0});
    uint64_t stamp = t->changeStamp();
    t->Translate({0, 0, 1}, Space::World);
    EXPECT_NE(t->changeStamp(), stamp);
    ExpectNear(t->position(), {0, 1, 1});
}

// Observers hear every change of the world pose, their own or one up the
// chain, also when an observer's news moves another transform in turn.
TEST_F(TransformTest, ObserversHearMovesUpTheChainAndNestedMovesFinish) {
    struct Counter : TransformObserver {
        int heard = 0;
        std::function<void()> then;
        void OnTransformMoved() override {
            ++heard;
            if (then) then();
        }
    };
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child", root)->transform();
    Transform* grandchild = GameObject::Create("grandchild", child)->transform();
    Transform* other = GameObject::Create("other")->transform();
    Transform* otherChild = GameObject::Create("otherChild", other)->transform();
    Counter onGrandchild, onOtherChild;
    grandchild->AddObserver(&onGrandchild);
    otherChild->AddObserver(&onOtherChild);
    // Hearing of its own move, the grandchild's observer moves another tree.
    onGrandchild.then = [&] { other->SetLocalPosition(other->localPosition() + Vector3(1, 0, 0)); };

    root->SetPosition({0, 1, 0});
    EXPECT_EQ(onGrandchild.heard, 1);
    EXPECT_EQ(onOtherChild.heard, 1);
    ExpectNear(grandchild->position(), {0, 1, 0});
    ExpectNear(otherChild->position(), {1, 0, 0});
    child->SetLocalScale({2, 2, 2});
    EXPECT_EQ(onGrandchild.heard, 2);
    EXPECT_EQ(onOtherChild.heard, 2);

    grandchild->RemoveObserver(&onGrandchild);
    root->SetPosition({0, 2, 0});
    EXPECT_EQ(onGrandchild.heard, 2);
    EXPECT_EQ(onOtherChild.heard, 2);
}

// A write of the values already held moves nothing, but whoever hears changes
// still hears it: an observer at or below, a RectTransform (which re-lays
// itself out), a watched stamp; also from above, and after a reparenting.
TEST_F(TransformTest, AWriteOfTheHeldValuesIsStillHeardByEveryoneWhoHears) {
    struct Counter : TransformObserver {
        int heard = 0;
        void OnTransformMoved() override { ++heard; }
    } onLeaf;
    Transform* root = GameObject::Create("root")->transform();
    Transform* leaf = GameObject::Create("leaf", root)->transform();
    auto* panel = static_cast<RectTransform*>(GameObject::Create<RectTransform>("panel", root)->transform());
    Transform* watched = GameObject::Create("watched")->transform();
    Transform* below = GameObject::Create("below", watched)->transform();
    root->SetLocalPosition({1, 2, 3});
    root->SetLocalScale({2, 2, 2});
    watched->SetLocalPosition({0, 1, 0});
    leaf->AddObserver(&onLeaf);
    below->WatchStamp();

    const std::function<void(Transform*)> writes[] = {
        [](Transform* x) { x->SetLocalPosition(x->localPosition()); },
        [](Transform* x) { x->SetLocalScale(x->localScale()); },
        // At the top the world position is the local one, bit for bit.
        [](Transform* x) { x->SetPosition(x->position()); },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        const int heard = onLeaf.heard;
        const uint64_t layout = panel->layoutStamp();
        writes[i](root);
        EXPECT_EQ(onLeaf.heard, heard + 1) << "write " << i;
        EXPECT_NE(panel->layoutStamp(), layout) << "write " << i;
        const uint64_t stamp = below->changeStamp();
        writes[i](watched);
        EXPECT_NE(below->changeStamp(), stamp) << "write " << i;
    }
    // The panel's own write of its place, and a watched branch under a new parent.
    const uint64_t layout = panel->layoutStamp();
    panel->SetLocalPosition(panel->localPosition());
    EXPECT_NE(panel->layoutStamp(), layout);
    Transform* carrier = GameObject::Create("carrier")->transform();
    watched->SetParent(carrier, false);
    const uint64_t stamp = below->changeStamp();
    carrier->SetLocalScale(carrier->localScale());
    EXPECT_NE(below->changeStamp(), stamp);
    ExpectNear(below->position(), {0, 1, 0});
    leaf->RemoveObserver(&onLeaf);
}

// A move skips the parts of the hierarchy that are already dirty and that no
// one hears. What matters is what readers see: every pose below the move is
// current when read, every stamp below it moves on, and an observer or a
// RectTransform under a dirty, unheard-of branch still hears, also when the
// observer joins or its branch is moved under the tree later.
TEST_F(TransformTest, MovesReachEveryReaderBelowAlsoPastUnreadBranches) {
    struct Counter : TransformObserver {
        int heard = 0;
        void OnTransformMoved() override { ++heard; }
    };
    Transform* root = GameObject::Create("root")->transform();
    Transform* bone = GameObject::Create("bone", root)->transform();
    Transform* leaf = GameObject::Create("leaf", bone)->transform();
    Transform* deep = GameObject::Create("deep", leaf)->transform();
    bone->SetLocalPosition({0, 1, 0});
    leaf->SetLocalPosition({0, 1, 0});
    deep->SetLocalPosition({0, 1, 0});

    // Nothing read yet: every transform is dirty, and the walks stop at the bone.
    const uint64_t deepStamp = deep->changeStamp();
    root->SetPosition({1, 0, 0});
    bone->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NE(deep->changeStamp(), deepStamp);
    ExpectNear(deep->position(), {-1, 1, 0});

    // An observer joining deep down is heard of by later moves of the root,
    // whatever was read in between.
    Counter onDeep;
    deep->AddObserver(&onDeep);
    root->SetPosition({2, 0, 0});
    EXPECT_EQ(onDeep.heard, 1);
    root->SetPosition({3, 0, 0});
    EXPECT_EQ(onDeep.heard, 2);
    ExpectNear(deep->position(), {1, 1, 0});

    // A heard branch moved under an unread one keeps being heard.
    Transform* other = GameObject::Create("other")->transform();
    Transform* otherChild = GameObject::Create("otherChild", other)->transform();
    Counter onOtherChild;
    otherChild->AddObserver(&onOtherChild);
    Transform* quiet = GameObject::Create("quiet", root)->transform();
    other->SetParent(quiet, false);
    const int before = onOtherChild.heard;
    root->SetPosition({4, 0, 0});
    EXPECT_EQ(onOtherChild.heard, before + 1);
    ExpectNear(otherChild->position(), {4, 0, 0});
    deep->RemoveObserver(&onDeep);
    otherChild->RemoveObserver(&onOtherChild);
}

// A deferred local rotation is worked out only when something reads the pose,
// its own or one below it, and reads exactly as if it had been set at once; a
// later write of the rotation replaces it. Setting it tells observers at once,
// as any move does.
TEST_F(TransformTest, ADeferredRotationIsWorkedOutWhenReadAndReadsAsIfSetAtOnce) {
    struct Source : DeferredRotation {
        mutable int asked = 0;
        Quaternion LocalRotation(int key) const override {
            ++asked;
            return Quaternion::Euler(0, 30.0f * static_cast<float>(key), 0);
        }
    } source;
    struct Counter : TransformObserver {
        int heard = 0;
        void OnTransformMoved() override { ++heard; }
    } onTip;
    Transform* eager = GameObject::Create("eager")->transform();
    Transform* bone = GameObject::Create("bone")->transform();
    Transform* tip = GameObject::Create("tip", bone)->transform();
    tip->SetLocalPosition({0, 0, 1});
    tip->AddObserver(&onTip);

    eager->SetLocalRotation(Quaternion::Euler(0, 60, 0));
    bone->SetLocalRotationLater(&source, 2);
    EXPECT_EQ(onTip.heard, 1);
    EXPECT_EQ(source.asked, 0);
    // Read through the child: the bone is worked out on the way, once.
    const Vector3 viaChild = tip->position();
    EXPECT_EQ(source.asked, 1);
    const Quaternion r = bone->localRotation();
    EXPECT_EQ(source.asked, 1);
    EXPECT_EQ(r.x, eager->localRotation().x);
    EXPECT_EQ(r.y, eager->localRotation().y);
    EXPECT_EQ(r.z, eager->localRotation().z);
    EXPECT_EQ(r.w, eager->localRotation().w);
    ExpectNear(viaChild, {std::sin(60.0f * Mathf::Deg2Rad), 0, std::cos(60.0f * Mathf::Deg2Rad)});

    // Deferred again, then written: the write wins and the source is not asked.
    bone->SetLocalRotationLater(&source, 1);
    bone->SetLocalRotation(Quaternion::identity());
    ExpectNear(tip->position(), {0, 0, 1});
    EXPECT_EQ(source.asked, 1);
    // Rotate builds on the deferred value.
    bone->SetLocalRotationLater(&source, 1);
    bone->Rotate({0, 30, 0});
    ExpectNear(tip->forward(), {std::sin(60.0f * Mathf::Deg2Rad), 0, std::cos(60.0f * Mathf::Deg2Rad)});
    EXPECT_EQ(source.asked, 2);
    tip->RemoveObserver(&onTip);
}
