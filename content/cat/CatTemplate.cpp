#include "content/cat/CatTemplate.h"
#include "content/art/GameArt.h"
#include "content/cat/CatBodyAnimator.h"
#include "content/cat/CatRig.h"
#include "content/shell/ShellArt.h"
#include "content/shell/ShellUi.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/CatDisplay.h"
#include "game/Cat/PathfindingHelper.h"
#include <string>

namespace {
constexpr int kStatusSize = 128;
constexpr int kBubbleSize = 160;

// The status pictures are shared by every cat and painted when first shown.
const std::vector<SpritePtr>& StatusSprites() {
    static const std::vector<SpritePtr> sprites = [] {
        std::vector<SpritePtr> out;
        for (int i = 0; i < GameArt::StatusCount; ++i)
            out.push_back(ShellArt::Cached("cat_status_" + std::to_string(i), kStatusSize, kStatusSize,
                                           [i] { return GameArt::StatusPicture(i, kStatusSize); }));
        return out;
    }();
    return sprites;
}

SpritePtr BubbleSprite() {
    return ShellArt::Cached("cat_bubble", kBubbleSize, kBubbleSize,
                            [] { return GameArt::StatusBubble(kBubbleSize); });
}

// The bubble stands on the point it is placed at (pivot at its bottom), so the
// anchored position the display computes is the tip of the bubble's tail.
GameObject* BuildBubble() {
    GameObject* bubble = GameObject::Create<RectTransform>("CatBubble");
    RectTransform* frame = RectTransformOf(bubble);
    frame->SetPivot({0.5f, 0.0f});
    frame->SetSizeDelta({150, 150});
    auto* back = bubble->AddComponent<Image>();
    back->sprite = BubbleSprite();
    back->raycastTarget = false; // a bubble over the stick must not swallow the finger
    GameObject* picture = GameObject::Create<RectTransform>("status", frame);
    RectTransform* pictureFrame = RectTransformOf(picture);
    pictureFrame->SetSizeDelta({104, 104});
    pictureFrame->SetAnchoredPosition({0, 10});
    auto* image = picture->AddComponent<Image>();
    image->sprite = StatusSprites().front();
    image->raycastTarget = false;
    return bubble;
}

void SetLayerRecursively(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* child : go->transform()->children())
        SetLayerRecursively(child->gameObject(), layer);
}

GameObject* BuildCat() {
    GameObject* cat = GameObject::Create("cat");
    cat->tag = "block";
    const CatRigParts rig = BuildCatRig(cat);

    // A small upright capsule: the cat's middle, which walls and furniture stop.
    auto* mover = cat->AddComponent<CharacterController>();
    mover->SetRadius(0.12f);
    mover->SetHeight(0.3f);
    mover->SetCenter({0.0f, 0.16f, 0.0f});
    mover->skinWidth = 0.01f;
    mover->stepOffset = 0.06f;
    mover->slopeLimit = 50.0f;
    mover->pushPower = 0.5f;

    // The trigger volume along the body: level rules see the cat enter their zones
    // through it, and the laser finds the cat's back with it.
    GameObject* volume = GameObject::Create("catVolume", rig.body);
    auto* body = volume->AddComponent<CapsuleCollider>();
    body->isTrigger = true;
    body->SetDirection(2);
    body->SetRadius(0.085f);
    body->SetHeight(0.46f);
    body->SetCenter(Vector3::zero());

    auto* animator = cat->AddComponent<Animator>();
    animator->SetController(std::make_unique<CatBodyAnimator>());
    animator->applyRootMotion = true;
    Ref<CharacterController> moverRef = mover;
    animator->onAnimatorMove = [moverRef](const Vector3& delta, const Quaternion&) {
        if (CharacterController* m = moverRef.get()) m->Move(delta);
    };

    std::array<Ref<TwoBoneIKConstraint>, 4> legs;
    for (int leg = 0; leg < CatRig::kLegCount; ++leg) {
        const size_t i = static_cast<size_t>(leg);
        auto* ik = cat->AddComponent<TwoBoneIKConstraint>();
        ik->root = rig.upper[i];
        ik->mid = rig.lower[i];
        ik->tip = rig.paw[i];
        ik->target = rig.footGoal[i];
        ik->hint = rig.hint[i];
        ik->weight = 0.0f;
        legs[i] = ik;
        GameObject* shin = rig.lower[i]->gameObject();
        auto* collider = shin->AddComponent<CapsuleCollider>();
        collider->isTrigger = true;
        collider->SetRadius(0.02f);
        collider->SetHeight(CatRig::kLowerLength[i] + 0.02f);
        collider->SetCenter({0.0f, -CatRig::kLowerLength[i] * 0.5f, 0.0f});
        shin->tag = "catLeg";
    }

    auto* aim = cat->AddComponent<MultiAimConstraint>();
    aim->constrainedObject = rig.head;
    aim->aimAxis = Vector3::forward();
    aim->sourceObjects.push_back({rig.attentionPoint->transform(), 0.0f});
    aim->maxAngle = 80.0f; // a cat turns its head far, not all the way round
    aim->weight = 1.0f;

    cat->AddComponent<Cat::PathfindingHelper>();
    auto* driver = cat->AddComponent<Cat::CatAnimation>();
    driver->headConstraint = aim;
    driver->attentionObject = rig.attentionPoint;
    // The feet also see "Ignore Raycast": rooms lay the foot ground ("block") on it
    // so the climb and drop rays, which skip it, see the "Floor" and "High" beneath.
    driver->layerMask = ~LayerMask::GetMask({"Cat", "Dot", "UI", "SP2Wall"});
    driver->rayCastStart = rig.rayStart;
    driver->rayCastEnd = rig.rayEnd;
    driver->ikRig = rig.footTarget;
    driver->twoBoneIKConstraint = legs;

    auto* display = cat->AddComponent<Cat::CatDisplay>();
    display->uiTemplate = Prefabs::Load(CatTemplate::kBubblePath);
    display->catHead = rig.head;
    display->statusImages = StatusSprites();

    auto* attention = rig.eyes->gameObject()->AddComponent<Cat::CatAttention>();
    // The field of view, shown as a faint flat fan just above the floor so a
    // player can see what the cat can see.
    GameObject* cone = GameObject::Create("viewCone", cat->transform());
    cone->transform()->SetLocalPosition({0.0f, 0.035f, 0.12f});
    auto coneMaterial = std::make_shared<Material>("CatViewCone");
    coneMaterial->baseColor = Color(1.0f, 0.93f, 0.55f, 0.16f);
    coneMaterial->renderMode = Material::RenderMode::Transparent;
    coneMaterial->unlit = true;
    coneMaterial->doubleSided = true;
    attention->viewMaterial = coneMaterial;
    attention->viewObject = cone;
    auto* brain = cat->AddComponent<Cat::CatController>();
    brain->catAttention = attention;
    // An interest point calls the cats whose attention has a collider of its
    // own within its radius: a small one at the eyes.
    auto* ears = rig.eyes->gameObject()->AddComponent<SphereCollider>();
    ears->isTrigger = true;
    ears->SetRadius(0.02f);

    SetLayerRecursively(cat, LayerMask::NameToLayer("Cat"));
    // The cat's own probe rays, which start next to the eyes, must not meet them.
    rig.eyes->gameObject()->layer = LayerMask::NameToLayer("Ignore Raycast");
    return cat;
}

} // namespace

void RegisterCatTemplates() {
    Prefabs::Register(CatTemplate::kPath, BuildCat);
    Prefabs::Register(CatTemplate::kBubblePath, BuildBubble);
}

namespace {
// The bubble marks the cat in the room, so it is drawn beneath the screen's own
// controls and goal card, never over a line or a button, and beneath a full-screen
// camera picture laid just under them: a canvas of its own, two places below.
Canvas* BubbleCanvas(Canvas* screen) {
    if (!screen) return nullptr;
    GameObject* under = ShellUi::MakeCanvas("CatBubbleCanvas", screen->sortingOrder - 2);
    return under->GetComponent<Canvas>();
}
} // namespace

GameObject* PlaceCat(const Vector3& position, float yaw, Canvas* canvas) {
    RegisterCatTemplates();
    // The fields below are in place before the cat wakes, also outside a scene build.
    ConstructionScope scope;
    GameObject* cat = Prefabs::Instantiate(CatTemplate::kPath);
    if (!cat) return nullptr;
    cat->name = "cat";
    cat->transform()->SetPositionAndRotation(position, Quaternion::Euler(0.0f, yaw, 0.0f));
    if (auto* display = cat->GetComponent<Cat::CatDisplay>()) display->canvas = BubbleCanvas(canvas);
    return cat;
}
