#include "content/cat/CatRig.h"
#include "content/cat/CatFur.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include <string>

namespace {

Transform* Bone(const std::string& name, Transform* parent, const Vector3& local,
                const Vector3& euler = Vector3::zero()) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalEulerAngles(euler);
    return go->transform();
}

Transform* Part(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                const Vector3& local, const Vector3& scale, const Vector3& euler = Vector3::zero()) {
    Transform* t = Bone(name, parent, local, euler);
    t->SetLocalScale(scale);
    t->gameObject()->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    auto* renderer = t->gameObject()->AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    return t;
}

// A unit-diameter sphere painted with a coat; parts scale it to size.
MeshPtr CoatSphere(const CatFur::Coat& coat, int segments = 24, int rings = 18) {
    return CatFur::Painted(MeshPrimitives::Sphere(0.5f, segments, rings), coat);
}

MeshPtr CoatCapsule(float radius, float height, const CatFur::Coat& coat) {
    return CatFur::Painted(MeshPrimitives::Capsule(radius, height, 16, 4), coat);
}

// Orange over the nape, cream down the throat.
Color NeckCoat(const Vector3& p) {
    const float throat =
        Mathf::SmoothStep(0.0f, 1.0f, (p.z - 0.1f) / 0.2f) * Mathf::Clamp01((0.3f - p.y) / 0.3f);
    return Color::Lerp(CatFur::kOrange, CatFur::kCream, throat);
}

Color CreamCoat(const Vector3&) {
    return CatFur::kCream;
}

Color OrangeCoat(const Vector3& p) {
    return Color::Lerp(CatFur::kOrange, CatFur::kStripe, Mathf::Clamp01(-p.z * 2.0f) * 0.25f);
}

void BuildHead(Transform* head) {
    Part("skull", head, CoatSphere(CatFur::HeadCoat, 28, 22), CatFur::Fur(), {0, 0, 0},
         {0.13f, 0.112f, 0.12f});
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        Part(side < 0 ? "padL" : "padR", head, CoatSphere(CreamCoat, 14, 10), CatFur::Fur(),
             {0.017f * s, -0.024f, 0.048f}, {0.036f, 0.028f, 0.032f});
        Transform* eye =
            Bone(side < 0 ? "eyeL" : "eyeR", head, {0.028f * s, 0.012f, 0.045f}, {0, 14.0f * s, 0});
        Part("iris", eye, MeshPrimitives::Sphere(0.5f, 14, 10), CatFur::Eye(), {0, 0, 0},
             {0.026f, 0.024f, 0.016f});
        Part("pupil", eye, MeshPrimitives::Sphere(0.5f, 10, 8), CatFur::Pupil(), {0, 0, 0.0068f},
             {0.0065f, 0.019f, 0.004f});
        Part("glint", eye, MeshPrimitives::Sphere(0.5f, 6, 4), CatFur::Whisker(),
             {0.004f * s, 0.005f, 0.0078f}, {0.004f, 0.004f, 0.002f});

        Transform* ear =
            Bone(side < 0 ? "earL" : "earR", head, {0.035f * s, 0.04f, -0.01f}, {-8.0f, 0, -16.0f * s});
        Part("outer", ear, CatFur::Painted(MeshPrimitives::Cone(0.5f, 1.0f, 12), OrangeCoat), CatFur::Fur(),
             {0, 0.024f, 0}, {0.05f, 0.052f, 0.026f});
        Part("inner", ear, MeshPrimitives::Cone(0.5f, 1.0f, 10), CatFur::Nose(), {0, 0.02f, 0.0065f},
             {0.032f, 0.036f, 0.012f});

        for (int i = 0; i < 3; ++i) {
            const float fan = static_cast<float>(i - 1);
            Part("whisker", head, MeshPrimitives::Cylinder(0.5f, 1.0f, 4), CatFur::Whisker(),
                 {0.045f * s, -0.022f + 0.004f * fan, 0.05f}, {0.0014f, 0.07f, 0.0014f},
                 {fan * 8.0f, -18.0f * s, 78.0f * s});
        }
    }
    Part("nose", head, MeshPrimitives::Sphere(0.5f, 10, 8), CatFur::Nose(), {0, -0.006f, 0.061f},
         {0.018f, 0.012f, 0.012f});
    Part("chin", head, CoatSphere(CreamCoat, 12, 8), CatFur::Fur(), {0, -0.038f, 0.036f},
         {0.036f, 0.022f, 0.03f});
    // The gaze (the attention's cone) dips below the nose line: what a cat
    // watches is mostly on the floor in front of it.
    Bone("eyes", head, {0, 0.012f, 0.06f}, {12, 0, 0});
}

void BuildLeg(CatRigParts& rig, int leg) {
    const size_t i = static_cast<size_t>(leg);
    const std::string n = CatRig::kLegNames[i];
    const bool hind = leg >= 2;
    const float l1 = CatRig::kUpperLength[i], l2 = CatRig::kLowerLength[i];
    Transform* upper = Bone("leg" + n, rig.body, CatRig::kHip[i]);
    Transform* lower = Bone("leg" + n + "_lower", upper, {0, -l1, 0});
    Transform* paw = Bone("paw" + n, lower, {0, -l2, 0});
    if (hind)
        Part("haunch", upper, CoatSphere(CatFur::LegCoat, 16, 12), CatFur::Fur(), {0, -0.03f, 0.005f},
             {0.062f, 0.12f, 0.095f});
    else
        // The upper arm hides in the chest: only a shoulder shows.
        Part("shoulder", upper, CoatSphere(CatFur::LegCoat, 16, 12), CatFur::Fur(), {0, -0.025f, 0.0f},
             {0.056f, 0.11f, 0.07f});
    Part("shin", lower, CoatCapsule(0.5f, 2.0f, CatFur::LegCoat), CatFur::Fur(), {0, -l2 * 0.5f, 0},
         {hind ? 0.034f : 0.036f, l2 * 0.62f, hind ? 0.036f : 0.038f});
    Part("foot", paw, CoatSphere(CreamCoat, 12, 8), CatFur::Fur(), {0, -0.01f, 0.012f},
         {0.036f, 0.024f, 0.05f});
    rig.upper[i] = upper;
    rig.lower[i] = lower;
    rig.paw[i] = paw;
    // The knee or elbow bends backward, toward this point.
    rig.hint[i] = Bone("hint" + n, rig.body, CatRig::kHip[i] + Vector3(0, -0.07f, -0.12f));
}

void BuildTail(Transform* body) {
    Transform* parent = Bone("tail0", body, {0, 0.04f, -0.19f});
    for (int s = 0; s < CatRig::kTailSegments; ++s) {
        const float taper = 1.0f - 0.06f * static_cast<float>(s);
        Part("fur", parent, CoatCapsule(0.5f, 2.0f, CatFur::TailCoat), CatFur::Fur(),
             {0, 0, -CatRig::kTailSegment * 0.5f},
             {0.036f * taper, CatRig::kTailSegment * 0.7f, 0.036f * taper}, {90, 0, 0});
        if (s + 1 < CatRig::kTailSegments)
            parent = Bone("tail" + std::to_string(s + 1), parent, {0, 0, -CatRig::kTailSegment});
    }
}

// Probe rays in the root's frame. The foot rays look straight down through the
// paws; the jump, climb and drop rays start just in front of the nose and look
// forward and down, each to a different reach: the climb ray sees a platform
// before the drop ray does, so a cat walking up to one climbs rather than
// taking the platform's face for an edge.
struct Probe {
    Vector3 start, end;
};
Probe ProbeAnchors(int index) {
    if (index < CatRig::kLegCount) {
        const Vector3 paw = CatRig::RestPaw(index);
        return {{paw.x, 0.3f, paw.z}, {paw.x, -0.3f, paw.z}};
    }
    switch (index) {
    case 4: // jump ray, onto "Middle" objects: reaches the floor 0.52 ahead
        return {{0, 0.30f, 0.32f}, {0, 0.0f, 0.52f}};
    case 5: // climb ray: reaches the floor 0.40 ahead
        return {{0, 0.36f, 0.30f}, {0, 0.0f, 0.40f}};
    default: // drop ray: reaches the floor 0.32 ahead
        return {{0, 0.30f, 0.26f}, {0, 0.0f, 0.32f}};
    }
}

} // namespace

CatRigParts BuildCatRig(GameObject* root) {
    CatRigParts rig;
    Transform* r = root->transform();
    rig.body = Bone("body", r, {0, CatRig::kBodyHeight, 0});
    rig.torso = Part("torso", rig.body, CoatSphere(CatFur::TorsoCoat, 32, 40), CatFur::Fur(),
                     {0, 0.005f, -0.01f}, {0.17f, 0.44f, 0.165f}, {90, 0, 0});
    rig.neck = Bone("neck", rig.body, {0, 0.035f, 0.15f});
    // A soft ruff from the shoulders up under the head, so the neck is no tube.
    Part("nape", rig.neck, CoatSphere(NeckCoat, 20, 16), CatFur::Fur(), {0, 0.035f, 0.01f},
         {0.11f, 0.13f, 0.11f}, {30, 0, 0});
    rig.head = Bone("head", rig.neck, {0, 0.075f, 0.045f});
    BuildHead(rig.head);
    rig.eyes = rig.head->Find("eyes");
    BuildTail(rig.body);
    for (int leg = 0; leg < CatRig::kLegCount; ++leg) {
        BuildLeg(rig, leg);
        const Vector3 rest = CatRig::RestPaw(leg);
        const std::string n = CatRig::kLegNames[static_cast<size_t>(leg)];
        rig.footTarget[static_cast<size_t>(leg)] =
            Bone("footTarget" + n, r, {rest.x, CatRig::kFootTargetHeight, rest.z})->gameObject();
        rig.footGoal[static_cast<size_t>(leg)] = Bone("footGoal" + n, r, rest);
    }
    for (int i = 0; i < 7; ++i) {
        const Probe probe = ProbeAnchors(i);
        rig.rayStart[static_cast<size_t>(i)] = Bone("rayStart" + std::to_string(i), r, probe.start);
        rig.rayEnd[static_cast<size_t>(i)] = Bone("rayEnd" + std::to_string(i), r, probe.end);
    }
    rig.attentionPoint = Bone("attentionObject", r, {0, 0.3f, 1.0f})->gameObject();
    return rig;
}
