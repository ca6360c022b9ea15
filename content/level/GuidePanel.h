#pragma once
// A beginner guide panel on a canvas of its own above the level's screen: a
// card with a title, the page's picture and text, a close button ("backBtn",
// which also hides the panel) and, for two pages, the page buttons "left" and
// "right". BeginnerGuide decides whether it shows.
//
//   BuildBeginnerGuide("激光笔", {"点击右下角的按钮打开激光……", LevelArt::LaserGuide()});
//   BuildBeginnerGuide("禁止事项", {Level::BeginnerGuide::kPageOneText, LevelArt::BanGuide()},
//                      GuidePage{Level::BeginnerGuide::kPageTwoText, LevelArt::QuietGuide()});
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"
#include <optional>
#include <string>

namespace Level {
class BeginnerGuide;
}

// The card, in canvas units from the screen's centre: clear of the display's
// goal panel (with its fold button) in the top right, its buttons in the top
// left, the stick in the bottom left and the laser button in the bottom right.
inline constexpr Vector2 kGuideCardCentre{-165.0f, -20.0f};
inline constexpr Vector2 kGuideCardSize{1200.0f, 700.0f};

struct GuidePage {
    std::string text;
    SpritePtr picture;
};

Level::BeginnerGuide* BuildBeginnerGuide(const std::string& title, const GuidePage& first,
                                         const std::optional<GuidePage>& second = std::nullopt);
