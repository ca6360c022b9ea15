#pragma once
// The tutorial's attention gauge as a template, "Prefabs/AttentionGauge": a ring
// that fills clockwise from the top with the cat's watching time, an eye in its
// middle. It sits beside the cat's head on the screen, where it covers neither
// the dot the cat is watching nor the status bubble.
namespace AttentionGaugeTemplate {
inline constexpr const char* kPath = "Prefabs/AttentionGauge";
}

void RegisterAttentionGaugeTemplate();
