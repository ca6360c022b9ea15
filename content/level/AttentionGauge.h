#pragma once
// The tutorial's attention gauge as a template, "Prefabs/AttentionGauge": a ring
// that fills clockwise from the top with the cat's watching time, an eye in its
// middle. It hangs from its top edge, just under the cat's feet on the screen,
// where it never covers the cat or its status bubble.
namespace AttentionGaugeTemplate {
inline constexpr const char* kPath = "Prefabs/AttentionGauge";
}

void RegisterAttentionGaugeTemplate();
