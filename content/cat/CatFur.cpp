/*
 * Colours the cat by computing a tint for each mesh vertex from its position, so no texture is
 * involved. Painted runs a coat function over the vertices; the coats blend orange toward stripe
 * colour first and cream last, so cream covers the stripes. The materials are built once each and
 * shared by later callers.
 */
#include "content/cat/CatFur.h"
#include "engine/math/Mathf.h"
#include <cmath>
#include <vector>

namespace CatFur {

namespace {
// Soft-edged stripes: 0 between them, 1 on them.
float Stripe(float coordinate, float frequency, float width) {
    // The sine is remapped to 0..1 and cut at 1 - width, with a 0.18 ramp: width 0.42 starts a
    // stripe at 0.58 and is full at 0.76. A width under 0.18 never reaches full strength.
    const float s = 0.5f + 0.5f * std::sin(coordinate * frequency * 2.0f * Mathf::PI);
    return Mathf::SmoothStep(0.0f, 1.0f, (s - (1.0f - width)) / 0.18f);
}

MaterialPtr Make(const char* name, Color base, float smoothness) {
    auto m = std::make_shared<Material>(name);
    m->baseColor = base;
    m->smoothness = smoothness;
    return m;
}
} // namespace

MeshPtr Painted(MeshPtr mesh, const Coat& coat) {
    std::vector<Color> colours;
    colours.reserve(mesh->positions().size());
    // Colours are matched to vertices by index, so they must keep the order of positions().
    for (const Vector3& p : mesh->positions())
        colours.push_back(coat(p));
    mesh->SetColors(std::move(colours));
    return mesh;
}

Color TorsoCoat(const Vector3& p) {
    // Mesh y runs along the spine (+y toward the head), mesh +z is the belly.
    const float belly = Mathf::SmoothStep(0.0f, 1.0f, (p.z - 0.12f) / 0.16f);
    const float wobble = 0.035f * std::sin(p.x * 19.0f);
    // Stripes are full up to z = -0.05 and gone by z = 0.25, before the belly turns fully cream at
    // 0.28.
    const float stripes = Stripe(p.y + wobble, 4.2f, 0.42f) * Mathf::Clamp01((0.25f - p.z) / 0.3f);
    const float spine = Mathf::SmoothStep(0.0f, 1.0f, (-p.z - 0.38f) / 0.1f) * 0.6f;
    Color c = Color::Lerp(kOrange, kStripe, Mathf::Max(stripes, spine));
    // The chest is cream like the belly.
    const float chest =
        Mathf::SmoothStep(0.0f, 1.0f, (p.y - 0.32f) / 0.1f) * Mathf::Clamp01((p.z + 0.1f) / 0.3f);
    return Color::Lerp(c, kCream, Mathf::Max(belly, chest));
}

Color HeadCoat(const Vector3& p) {
    // Cream muzzle and chin, the tabby "M" as stripes across the forehead.
    const float chin =
        Mathf::SmoothStep(0.0f, 1.0f, (-p.y - 0.02f) / 0.14f) * Mathf::Clamp01((p.z + 0.1f) / 0.3f);
    const float forehead = Mathf::Clamp01((p.y - 0.12f) / 0.1f) * Mathf::Clamp01((p.z + 0.05f) / 0.2f);
    const float stripes = Stripe(p.x + 0.25f * std::fabs(p.y), 5.0f, 0.35f) * forehead;
    const float cheeks = Stripe(p.y, 6.0f, 0.3f) * Mathf::Clamp01((std::fabs(p.x) - 0.36f) / 0.08f);
    Color c = Color::Lerp(kOrange, kStripe, Mathf::Max(stripes, cheeks * 0.8f));
    return Color::Lerp(c, kCream, chin);
}

Color TailCoat(const Vector3& p) {
    return Color::Lerp(kOrange, kStripe, Stripe(p.y, 1.6f, 0.4f));
}

Color LegCoat(const Vector3& p) {
    const float stripes = Stripe(p.y, 1.4f, 0.3f) * Mathf::Clamp01((p.z * -1.0f + 0.3f) / 0.4f);
    // Cream starts below y = -0.55, so a sphere of radius 0.5 painted with this coat gets no sock,
    // while a capsule reaching y = -1 does.
    const float sock = Mathf::SmoothStep(0.0f, 1.0f, (-p.y - 0.55f) / 0.4f);
    return Color::Lerp(Color::Lerp(kOrange, kStripe, stripes * 0.7f), kCream, sock * 0.6f);
}

MaterialPtr Fur() {
    // Every caller gets this same instance, so changing it recolours all fur.
    static const MaterialPtr m = Make("cat_fur", Color::white(), 0.08f);
    return m;
}
MaterialPtr Eye() {
    static const MaterialPtr m = Make("cat_eye", kIris, 0.85f);
    return m;
}
MaterialPtr Pupil() {
    static const MaterialPtr m = Make("cat_pupil", kPupil, 0.9f);
    return m;
}
MaterialPtr Nose() {
    static const MaterialPtr m = Make("cat_nose", kPink, 0.4f);
    return m;
}
MaterialPtr Whisker() {
    static const MaterialPtr m = Make("cat_whisker", Color(0.97f, 0.96f, 0.92f), 0.3f);
    return m;
}

} // namespace CatFur
