#pragma once
// A perspective camera looking along its transform's forward axis (+z), y up.
// Besides drawing, it converts between three spaces the game logic uses:
//   world     metres in the scene
//   viewport  x, y in 0..1 across the camera's view (0, 0 lower left),
//             z the depth in front of the camera in world units
//   screen    pixels of the surface, (0, 0) lower left, z as for the viewport
//
//   Camera* cam = Camera::main();
//   Vector3 v = cam->WorldToViewportPoint(head->position());
//   if (v.z > 0) bubble->anchoredPosition = {(v.x - 0.5f) * w, (v.y - 0.5f) * h};
//   Ray ray = cam->ScreenPointToRay({touch.x, touch.y, 0});
//
// A camera with a targetTexture draws into it and measures its pixels from it
// instead of the screen.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/PoseMemo.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include <cstdint>
#include <vector>

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The part of the surface drawn into, in 0..1 of its width and height.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras draw in increasing depth, later ones over earlier ones.
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = LayerMask::Everything;
    RenderTexturePtr targetTexture;

    // The first enabled camera on an active object tagged "MainCamera", in the
    // order they were enabled; null when there is none.
    static Camera* main();
    // Every enabled camera, in drawing order (depth, then enabling order).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    // Width over height of what the camera draws; follows the surface unless set.
    float aspect() const;
    void SetAspect(float value) { _aspectOverride = value; }
    void ResetAspect() { _aspectOverride = 0.0f; }

    // Size of the drawn area in pixels (at least 1 each way).
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Rays start on the near plane and point away from the camera through the
    // given point, so nothing behind the near plane is hit.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Surface size in pixels: the target texture's, else the screen's.
    int SurfaceWidth() const;
    int SurfaceHeight() const;
    float _aspectOverride = 0.0f;
    // The inverse of cameraToWorldMatrix, made again only after the camera moved.
    mutable PoseMemo<Matrix4x4> _worldToCamera;
};
