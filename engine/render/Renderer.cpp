/*
 * Keeps the registry's renderer list in step with enabling and disabling.
 */
#include "engine/render/Renderer.h"
#include "engine/render/RenderRegistry.h"

void Renderer::OnEnable() {
    RenderRegistry::Get().Add(this);
}

void Renderer::OnDisable() {
    RenderRegistry::Get().Remove(this);
}
