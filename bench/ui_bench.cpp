// Cost of the UI per frame: the layout and event pass over a screen of controls,
// a pointer ray cast, and laying out a paragraph of Chinese text and a shared level text.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include <benchmark/benchmark.h>

namespace {
// A level grid like the selection screen: tiles with an image, a label and stars.
GameObject* BuildScreen(int tiles) {
    GameObject* root = GameObject::Create<RectTransform>("UICanvas");
    root->AddComponent<Canvas>();
    RectTransform* grid = RectTransformOf(GameObject::Create<RectTransform>("content", root->transform()));
    grid->SetSizeDelta({2400, 1100});
    grid->gameObject()->AddComponent<GridLayoutGroup>()->cellSize = {200, 200};
    for (int i = 0; i < tiles; ++i) {
        GameObject* tile = GameObject::Create<RectTransform>("Level", grid);
        tile->AddComponent<Image>();
        tile->AddComponent<Button>();
        auto* label = GameObject::Create<RectTransform>("name", tile->transform())->AddComponent<Text>();
        label->text = "房间";
        label->raycastTarget = false;
        for (int s = 0; s < 3; ++s)
            GameObject::Create<RectTransform>("star", tile->transform())
                ->AddComponent<Image>()
                ->raycastTarget = false;
    }
    return root;
}

void BM_UIFrameWithAFinger(benchmark::State& state) {
    Engine engine;
    BuildScreen(static_cast<int>(state.range(0)));
    Input::Instance().PointerDown(0, {1300, 600});
    engine.Frame(1.0f / 60.0f);
    float x = 1300;
    for (auto _ : state) {
        x = x > 1400 ? 1300 : x + 1;
        Input::Instance().PointerMove(0, {x, 600});
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UIFrameWithAFinger)->Arg(60)->Arg(240);

void BM_RaycastTop(benchmark::State& state) {
    Engine engine;
    BuildScreen(240);
    EventSystem::Get().UpdateLayout();
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::Get().RaycastTop({1300, 600}));
}
BENCHMARK(BM_RaycastTop);

void BM_TextLayoutParagraph(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "猫对激光聚精会神，也许会错过什么。<color=#FF0000>试试看</color>关闭激光！\r\n";
    TextSettings settings;
    settings.fontSize = 25;
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(text, settings, Rect(0, -1000, 600, 1000)));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextLayoutParagraph);

// A shared level text is one long line without spaces: the paste box and the
// details panel wrap a 1000-object level's hundred thousand symbols.
void BM_TextLayoutSharedLevel(benchmark::State& state) {
    const std::string symbols[] = {"喵", "呜", "嗷", "『", "】", "(", "·", "、"};
    std::string text = "小窝:";
    for (int i = 0; i < state.range(0); ++i)
        text += symbols[static_cast<size_t>(i * 7 + i / 3) % 8];
    TextSettings settings;
    settings.fontSize = 34;
    settings.verticalOverflow = VerticalWrapMode::Truncate;
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(text, settings, Rect(0, 0, 860, 230)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextLayoutSharedLevel)->Arg(114)->Arg(113600)->Unit(benchmark::kMillisecond);
} // namespace
