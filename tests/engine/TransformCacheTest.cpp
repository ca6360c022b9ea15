// The world pose is cached in parts (matrix, position, rotation) that are each
// worked out when read. Whatever the order of moves and reads, every read must
// give exactly the numbers composed from scratch out of the local values.
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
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
    const std::function<void(Transform*)> moves[] = {
        [&](Transform* x) { x->SetLocalPosition(vec()); },
        [&](Transform* x) { x->SetLocalRotation(Quaternion::Euler(vec())); },
        [&](Transform* x) {
            x->SetLocalScale({value() == 0 ? 1.0f : 2.0f, 1.0f, 0.5f});
        },
        [&](Transform* x) { x->SetPosition(vec()); },
        [&](Transform* x) { x->SetRotation(Quaternion::Euler(vec())); },
        [&](Transform* x) {
            source.degrees = value();
            x->SetLocalRotationLater(&source, pick(3));
        },
        [&](Transform* x) { x->Rotate(vec(), Space::World); },
        [&](Transform* x) {
            if (x != t[0] && x != t[5]) x->SetParent(pick(2) ? t[5] : t[0], pick(2) == 0);
        },
    };
    for (int step = 0; step < 3000; ++step) {
        Transform* x = t[static_cast<size_t>(pick(6))];
        if (pick(3) == 0) {
            moves[pick(8)](x);
            continue;
        }
        // One part read on its own, so that the other parts stay as they were.
        const Fresh want = Compose(x);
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
        if (HasFailure()) return;
    }
}
