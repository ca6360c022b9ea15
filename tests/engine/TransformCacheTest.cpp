// The world pose is cached in parts (matrix, position, rotation) that are each
// worked out when read. Whatever the order of moves and reads, every read must
// give exactly the numbers composed from scratch out of the local values; so
// must a value kept on the change stamp, and an observer and a watched stamp
// must hear every write at or above them, a write of the values already held
// included (such a write may skip the change walk only where nobody can tell).
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/core/PoseMemo.h"
#include "tests/support/EngineFixture.h"
#include <array>
#include <random>

namespace {
struct Fresh {
    Matrix4x4 matrix;
    Quaternion rotation;
};

// Root first, as the cache composes: parent's world times the local TRS.
Fresh Compose(const Transform* t) {
    if (!t) return {};
    const Fresh parent = Compose(t->parent());
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    if (!t->parent()) return {local, t->localRotation()};
    return {parent.matrix * local, parent.rotation * t->localRotation()};
}

void ExpectSameBits(float got, float want, const char* what, int step) {
    EXPECT_EQ(FloatBits(got), FloatBits(want))
        << what << " at step " << step << ": " << got << " vs " << want;
}

struct Turning : DeferredRotation {
    float degrees = 0;
    Quaternion LocalRotation(int key) const override {
        return Quaternion::Euler(degrees, 10.0f * static_cast<float>(key), -0.0f);
    }
};

struct Counter : TransformObserver {
    int heard = 0;
    void OnTransformMoved() override { ++heard; }
};

using TransformCacheTest = EngineTest;
} // namespace

TEST_F(TransformCacheTest, EveryReadAfterAnyMovesMatchesThePoseComposedFromScratch) {
    // a - b - c - d, with e beside c under b and f on its own (for reparenting).
    std::array<Transform*, 6> t{};
    t[0] = GameObject::Create("a")->transform();
    t[1] = GameObject::Create("b", t[0])->transform();
    t[2] = GameObject::Create("c", t[1])->transform();
    t[3] = GameObject::Create("d", t[2])->transform();
    t[4] = GameObject::Create("e", t[1])->transform();
    t[5] = GameObject::Create("f")->transform();
    Turning source;
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto value = [&] {
        // Zeros of both signs matter: 0 + -0 is +0.
        const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, 0.3f, 1e-3f, -7.0f, 90.0f};
        return values[pick(8)];
    };
    auto vec = [&] { return Vector3(value(), value(), value()); };
    // Each move says whether it wrote anything (a reparenting may not apply).
    const std::function<bool(Transform*)> moves[] = {
        [&](Transform* x) { return x->SetLocalPosition(vec()), true; },
        [&](Transform* x) { return x->SetLocalRotation(Quaternion::Euler(vec())), true; },
        [&](Transform* x) {
            return x->SetLocalScale({value() == 0 ? 1.0f : 2.0f, 1.0f, 0.5f}), true;
        },
        [&](Transform* x) { return x->SetPosition(vec()), true; },
        [&](Transform* x) { return x->SetRotation(Quaternion::Euler(vec())), true; },
        [&](Transform* x) {
            source.degrees = value();
            return x->SetLocalRotationLater(&source, pick(3)), true;
        },
        [&](Transform* x) { return x->Rotate(vec(), Space::World), true; },
        [&](Transform* x) {
            if (x == t[0] || x == t[5]) return false;
            Transform* to = pick(2) ? t[5] : t[0];
            if (to == x->parent()) return false;
            x->SetParent(to, pick(2) == 0);
            return true;
        },
        // Writes of the values already held (the world position may round
        // to other local bits).
        [&](Transform* x) { return x->SetLocalPosition(x->localPosition()), true; },
        [&](Transform* x) { return x->SetLocalScale(x->localScale()), true; },
        [&](Transform* x) { return x->SetPosition(x->position()), true; },
    };
    constexpr int kMoves = static_cast<int>(std::size(moves));
    std::array<PoseMemo<Matrix4x4>, 6> kept;
    // Halfway through, d gets an observer and e a watched stamp.
    Counter onD;
    Transform* const d = t[3];
    Transform* const e = t[4];
    bool heard = false;
    for (int step = 0; step < 3000; ++step) {
        if (step == 1500) {
            d->AddObserver(&onD);
            e->WatchStamp();
            heard = true;
        }
        const size_t which = static_cast<size_t>(pick(6));
        Transform* x = t[which];
        if (pick(3) == 0) {
            const bool atOrAboveD = d->IsChildOf(x), atOrAboveE = e->IsChildOf(x);
            const int heardBefore = onD.heard;
            const uint64_t stampBefore = e->changeStamp();
            const int move = pick(kMoves);
            if (!moves[move](x) || !heard) continue;
            EXPECT_EQ(onD.heard, heardBefore + (atOrAboveD ? 1 : 0))
                << "move " << move << " at step " << step;
            if (atOrAboveE) {
                EXPECT_NE(e->changeStamp(), stampBefore) << "move " << move << " at step " << step;
            }
            if (HasFailure()) break;
            continue;
        }
        // One part read on its own, so that the other parts stay as they were.
        const Fresh want = Compose(x);
        const Matrix4x4& memo = kept[which].Get(*x, [x] { return Compose(x).matrix; });
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                ExpectSameBits(memo.m[c][r], want.matrix.m[c][r], "kept matrix", step);
        switch (pick(3)) {
        case 0: {
            const Vector3 p = x->position();
            ExpectSameBits(p.x, want.matrix.m[3][0], "position.x", step);
            ExpectSameBits(p.y, want.matrix.m[3][1], "position.y", step);
            ExpectSameBits(p.z, want.matrix.m[3][2], "position.z", step);
            break;
        }
        case 1: {
            const Quaternion r = x->rotation();
            ExpectSameBits(r.x, want.rotation.x, "rotation.x", step);
            ExpectSameBits(r.y, want.rotation.y, "rotation.y", step);
            ExpectSameBits(r.z, want.rotation.z, "rotation.z", step);
            ExpectSameBits(r.w, want.rotation.w, "rotation.w", step);
            break;
        }
        default: {
            const Matrix4x4& m = x->localToWorldMatrix();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    ExpectSameBits(m.m[c][r], want.matrix.m[c][r], "matrix", step);
        }
        }
        if (HasFailure()) break;
    }
    d->RemoveObserver(&onD);
}
