#include "content/level/AttentionGauge.h"
#include "content/art/Palette.h"
#include "content/level/LevelArt.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace ShellUi;

namespace {
GameObject* BuildGauge() {
    GameObject* gauge = GameObject::Create<RectTransform>("AttentionGauge");
    RectTransform* frame = Rt(gauge);
    frame->SetSizeDelta({110, 110});
    // The rule puts the point 50 units under the cat's feet on the screen, where
    // the dot usually is; the pivot lifts the ring to beside the cat's head,
    // clear of the dot and of the status bubble above the head.
    frame->SetPivot({-0.7f, -1.25f});
    AddImage(gauge, LevelArt::RingTrack(), Color::white());
    Image* fill = AddImage(Fill("fill", gauge), LevelArt::Ring(), Palette::apricot);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = Image::Top360;
    fill->fillClockwise = true;
    fill->SetFillAmount(0.0f);
    AddImage(Node("Eye", gauge, {0, 0}, {58, 58}), LevelArt::Eye(), Color::white());
    return gauge;
}
} // namespace

void RegisterAttentionGaugeTemplate() {
    Prefabs::Register(AttentionGaugeTemplate::kPath, BuildGauge);
}
