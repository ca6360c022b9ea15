/*
 * Turns a camera's transform, lens settings and viewport into matrices, and moves points between
 * world, viewport and screen space. Screen conversions go through the viewport ones, which work in
 * view space with the same clamped field of view and aspect as the projection matrix, so picking
 * agrees with the picture. Enabling and disabling keep the render registry's list current, and the
 * static lookups read that list.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderRegistry.h"
#include <algorithm>

Camera* Camera::main() {
    RenderRegistry* registry = RenderRegistry::Find();
    if (!registry) return nullptr;
    for (Camera* c : registry->cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderRegistry* registry = RenderRegistry::Find();
    if (!registry) return {};
    // Sorting a copy leaves the registry's own order alone, which main() depends on for its first
    // match.
    std::vector<Camera*> out = registry->cameras();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::allCamerasCount() {
    RenderRegistry* registry = RenderRegistry::Find();
    return registry ? static_cast<int>(registry->cameras().size()) : 0;
}

void Camera::OnEnable() {
    RenderRegistry::Get().Add(this);
}

void Camera::OnDisable() {
    RenderRegistry::Get().Remove(this);
}

int Camera::SurfaceWidth() const {
    return std::max(1, targetTexture ? targetTexture->width : Screen::width);
}

// At least 1, so a surface reporting zero height still gives aspect() something to divide by.
int Camera::SurfaceHeight() const {
    return std::max(1, targetTexture ? targetTexture->height : Screen::height);
}

Rect Camera::pixelRect() const {
    // The viewport is clipped to the surface, as drawing clips it.
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // An edge past the surface is cut off: x 0.5 with width 1 ends at 1.5, clamps to 1, and on an
    // 800-pixel surface leaves 400 pixels starting at 400.
    const float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    const float w = static_cast<float>(SurfaceWidth()), h = static_cast<float>(SurfaceHeight());
    return Rect(x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h));
}

int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    // Zero or a negative value counts as unset, which is how ResetAspect returns to the viewport's
    // own shape.
    if (_aspectOverride > 0.0f) return _aspectOverride;
    Rect r = pixelRect();
    return r.width / r.height;
}

Matrix4x4 Camera::projectionMatrix() const {
    // Guard the inputs a scene could get wrong so the matrix stays invertible.
    const float fov = Mathf::Clamp(fieldOfView, 0.01f, 179.0f);
    const float zNear = std::max(nearClipPlane, 1e-4f);
    // Far must stay beyond near or the depth range collapses: near 0.3 with far 0.1 gives far
    // 0.3003.
    const float zFar = std::max(farClipPlane, zNear * 1.001f);
    return Matrix4x4::Perspective(fov, aspect(), zNear, zFar);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Scale of the camera's object does not stretch the view.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Caching on the pose works because the inverse depends on position and rotation alone; a
    // further input to cameraToWorldMatrix would not refresh it.
    return _worldToCamera.Get(*transform(), [this] { return cameraToWorldMatrix().inverse(); });
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const float tanHalf = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    // Straight from view space rather than through the clip matrix, so a point
    // on the camera's plane (depth 0) maps to the centre instead of dividing by zero.
    const float depth = view.z;
    if (std::fabs(depth) < 1e-12f) return {0.5f, 0.5f, depth};
    // Half the view's height at this depth is depth * tanHalf: about 5.77 for 60 degrees at depth
    // 10, so view.y = 5.77 gives ndcY 1 and viewport y 1. Behind the camera the negative depth
    // mirrors x and y, so callers must check z first.
    const float ndcX = view.x / (depth * tanHalf * aspect());
    const float ndcY = view.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, depth};
}

// Undoes WorldToViewportPoint, taking z as the depth; at depth 0 every x and y gives the camera's
// position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    const float depth = viewport.z;
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    const Vector3 view{ndcX * depth * tanHalf * aspect(), ndcY * depth * tanHalf, depth};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The same floor as in projectionMatrix, so the ray starts where drawing starts. The z passed
    // in is ignored.
    const float zNear = std::max(nearClipPlane, 1e-4f);
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, zNear});
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}
