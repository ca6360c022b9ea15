#pragma once
// What the script steps that play with the cat see of it: where it stands, where
// its eyes look, how far the floor before them is clear, and what has its attention.
//
//   CatView cat;
//   if (!cat.Find(error)) ...;
//   const Vector3 spot = cat.Eye() + cat.Gaze() * ScriptCatView::ClearReach(cat.Eye(), cat.Gaze(), 0.8f);
#include "engine/math/Vector3.h"
#include <string>

class GameObject;
class Transform;
namespace Cat {
class CatAttention;
}

struct CatView {
    Transform* root = nullptr;         // the object named "cat"
    Cat::CatAttention* eyes = nullptr; // below it, where it looks from

    // False with `error` when the scene has no active cat with eyes.
    bool Find(std::string& error);
    Vector3 Eye() const;
    // Where the eyes look, level with the floor (the body's way if they look straight down).
    Vector3 Gaze() const;
    // How far over the floor the cat looks, up to `ahead`: where the eyes' line meets
    // the floor when they look down more steeply than that, but never nearer than
    // the floor just before the paws.
    float LookReach(float ahead) const;
    // Whether `thing` has the cat's attention.
    bool Watches(const GameObject* thing) const;
};

namespace ScriptCatView {
// How far along the level direction `way` from `eye` the dot may go, up to
// `ahead`: short of the first wall or piece of furniture in the way, but never
// nearer than the floor just before the paws.
float ClearReach(const Vector3& eye, const Vector3& way, float ahead);
} // namespace ScriptCatView
