#pragma once
// A beginner guide panel on a canvas of its own above the level's screen: a
// card with a title, the page's picture and text, a close button ("backBtn",
// which also hides the panel) and, for two pages, the page buttons "left" and
// "right". BeginnerGuide decides whether it shows.
//
//   BuildBeginnerGuide("激光笔", {"点击右下角的按钮打开激光……", LevelArt::LaserGuide()});
//   BuildBeginnerGuide("禁止事项", {Level::BeginnerGuide::kPageOneText, LevelArt::BanGuide()},
//                      GuidePage{Level::BeginnerGuide::kPageTwoText, LevelArt::QuietGuide()});
#include "engine/ui/Sprite.h"
#include <optional>
#include <string>

namespace Level {
class BeginnerGuide;
}

struct GuidePage {
    std::string text;
    SpritePtr picture;
};

Level::BeginnerGuide* BuildBeginnerGuide(const std::string& title, const GuidePage& first,
                                         const std::optional<GuidePage>& second = std::nullopt);
