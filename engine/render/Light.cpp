/*
 * Keeps the light in the render registry while it is enabled and takes its direction from the
 * transform.
 */
#include "engine/render/Light.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

Vector3 Light::direction() const {
    return transform()->forward();
}

void Light::OnEnable() {
    RenderRegistry::Get().Add(this);
}

void Light::OnDisable() {
    RenderRegistry::Get().Remove(this);
}
