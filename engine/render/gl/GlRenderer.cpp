/*
 * Draws a frame with OpenGL: cameras with a render texture first, then the cameras on the surface,
 * then the UI, and last the render textures' pixels are read back. DrawCamera does the work for
 * one camera: it sorts renderers into lists, fills the shadow map, then draws the opaque,
 * transparent, glow and sprite passes in that order, with later passes relying on GL state left by
 * earlier ones. Initialise must succeed before anything is drawn. A frame counter stamps cache
 * entries with their last use, and FrameEnd uses it to free stale ones.
 */
#include "engine/render/gl/GlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlowSprite.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiRenderer.h"
#include <algorithm>
#include <vector>

namespace {
// Shadows reach this far from the camera; beyond it a large level would
// spread the map's texels too thin to be worth drawing.
constexpr float kShadowDistance = 30.0f;
// Contact shadows go under objects up to this footprint (not under the floor
// or a wall), the nearest few to the camera.
constexpr float kBlobMaxFootprint = 2.5f;
// Also the length of the blob arrays sent to the lit shader, so the two have to change together.
constexpr int kMaxBlobs = 16;

// The distance is squared, which is enough for picking the nearest and saves a square root.
struct Blob {
    Bounds bounds;
    float distance;
};

// One submesh drawn with one material. The mesh and material pointers are borrowed, so items must
// not outlive the DrawCamera call that made them.
struct DrawItem {
    const GlMesh* mesh;
    int subMesh;
    const Material* material;
    Matrix4x4 model;
    bool mirrored;
    bool receiveShadows;
    // Depth along the camera's forward axis, not straight-line distance; the transparent pass
    // sorts by it.
    float distance;
    int triangles;
};

// Determinant of the upper 3x3, so translation plays no part. Its sign tells whether the transform
// mirrors: scale (-1, 1, 1) gives -1, while (-1, -1, 1) gives +1 because two flips amount to a
// rotation.
float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// Matrices are stored column by column as GL expects, hence no transpose.
void SetMatrix(GLint location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}

void SetVector(GLint location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

void SetColor3(GLint location, const Color& c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// Boxes that merely touch count as overlapping. `out` is written only when the result is true.
bool Intersect(const Bounds& a, const Bounds& b, Bounds& out) {
    const Vector3 lo = Vector3::Max(a.min(), b.min()), hi = Vector3::Min(a.max(), b.max());
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    out = Bounds::FromMinMax(lo, hi);
    return true;
}

// A camera-facing disc moved `pull` toward the camera (no closer than the near
// plane) and shrunk by as much, so it keeps its size on the screen.
struct Billboard {
    bool visible;
    Vector3 center;
    float radius;
};
// Radius and distance shrink by the same factor: a disc of radius 1 at distance 10, pulled by 2,
// ends at distance 8 with radius 0.8. The pull is capped so the centre stops at 1.01 times the
// near distance. A centre already within the near distance is reported as not visible, which also
// keeps the division below away from zero.
Billboard PullTowardEye(const Camera& camera, const Vector3& center, float radius, float pull) {
    const Vector3 toCenter = center - camera.transform()->position();
    const float distance = toCenter.magnitude();
    if (distance <= camera.nearClipPlane) return {false, center, radius};
    pull = std::min(pull, distance - camera.nearClipPlane * 1.01f);
    return {true, center - toCenter / distance * pull, radius * (distance - pull) / distance};
}

// The brightest enabled directional light, or null.
const Light* Sun() {
    // The comparison is strict, so of equally bright lights the first registered one wins.
    const Light* best = nullptr;
    for (const Light* l : RenderRegistry::Get().lights())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}
} // namespace

// Everything the renderer owns on the GPU apart from the UI. Deleting GL objects needs the context
// to be current when this is destroyed.
struct GlRenderer::Resources {
    GlProgram lit, shadow, glow, sprite;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlShadowMap shadowMap;
    GLuint white = 0;
    GLuint noShadow = 0;
    GLuint quadVao = 0, quadVbo = 0;
    // Surfaces tile their textures; the UI's own textures stay clamped.
    GLuint repeatSampler = 0;
    // The map is keyed by raw address, which a new texture may reuse after the old one dies. The
    // weak pointer tells the two apart without keeping the texture alive.
    struct Target {
        std::weak_ptr<RenderTexture> texture;
        std::unique_ptr<GlFramebuffer> framebuffer;
    };
    std::unordered_map<const RenderTexture*, Target> targets;
    // Holds strong references so that a texture drawn this frame survives until its pixels are
    // read back.
    std::vector<RenderTexturePtr> drawnTargets;

    ~Resources() {
        // Handles still at zero were not created, which happens when Initialise gives up halfway.
        if (white) glDeleteTextures(1, &white);
        if (noShadow) glDeleteTextures(1, &noShadow);
        if (quadVao) glDeleteVertexArrays(1, &quadVao);
        if (quadVbo) glDeleteBuffers(1, &quadVbo);
        if (repeatSampler) glDeleteSamplers(1, &repeatSampler);
    }

    // Returns the framebuffer for a render texture, building a new one when the texture is new,
    // has changed size or sits at a reused address. On failure the empty entry stays in the map,
    // so the next request tries again.
    GlFramebuffer* TargetFor(const RenderTexturePtr& texture, int samples) {
        Target& t = targets[texture.get()];
        if (t.texture.lock() != texture || !t.framebuffer || t.framebuffer->width() != texture->width ||
            t.framebuffer->height() != texture->height) {
            t.texture = texture;
            t.framebuffer = std::make_unique<GlFramebuffer>();
            std::string error;
            if (!t.framebuffer->Create(texture->width, texture->height, samples, error)) {
                Log::Warning(Str("render texture ", texture->width, "x", texture->height, ": ", error));
                t.framebuffer.reset();
                return nullptr;
            }
        }
        return t.framebuffer.get();
    }
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The installed backend captures `this`, so it must be removed before the object goes away.
    if (_ready) Graphics::ResetBackend();
}

GlRenderer* GlRenderer::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindService<GlRenderer>() : nullptr;
}

// Builds everything in locals and moves them into the members only at the end. A failure on the
// way therefore frees what was made and leaves the renderer not ready, and a later call can start
// afresh. Calling it again after success does nothing.
bool GlRenderer::Initialise(std::string& error) {
    if (_ready) return true;
    auto gl = std::make_unique<Resources>();
    if (!gl->lit.Build("lit", GlShaders::kLitVertex, GlShaders::kLitFragment, error) ||
        !gl->shadow.Build("shadow", GlShaders::kShadowVertex, GlShaders::kShadowFragment, error) ||
        !gl->glow.Build("glow", GlShaders::kGlowVertex, GlShaders::kGlowFragment, error) ||
        !gl->sprite.Build("sprite", GlShaders::kGlowVertex, GlShaders::kSpriteFragment, error))
        return false;
    // Sampler units are stored in the program itself, so setting them once after linking is
    // enough. glUniform writes to the program in use, which is why Use comes first.
    gl->lit.Use();
    glUniform1i(gl->lit.Uniform("uAlbedo"), GlShaders::kAlbedoUnit);
    glUniform1i(gl->lit.Uniform("uShadowMap"), GlShaders::kShadowUnit);

    const uint8_t white[4] = {255, 255, 255, 255};
    GlTextureCache::UploadRgba(gl->white, 1, 1, white, false);
    // Every sampler must always see a texture of its kind, even with shadows
    // off (WebGL refuses the draw otherwise); it is never read then.
    glGenTextures(1, &gl->noShadow);
    glBindTexture(GL_TEXTURE_2D, gl->noShadow);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // The default minifying filter expects mipmaps. This texture has only one level and would
    // count as incomplete without a plain filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    // Not fatal: DrawCamera checks for a shadow texture and uses the placeholder when there is
    // none.
    if (!gl->shadowMap.Create(shadowMapSize)) Log::Warning("shadow map unavailable; drawing without shadows");

    glGenSamplers(1, &gl->repeatSampler);
    glSamplerParameteri(gl->repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(gl->repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(gl->repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(gl->repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Four corners in triangle strip order spanning -1 to 1. Glows and sprites share this quad and
    // scale it by their radius uniform.
    const float quad[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    glGenVertexArrays(1, &gl->quadVao);
    glGenBuffers(1, &gl->quadVbo);
    glBindVertexArray(gl->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(GlShaders::kPosition);
    glVertexAttribPointer(GlShaders::kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    auto ui = std::make_unique<GlUiRenderer>();
    if (!ui->Initialise(error)) return false;

    _gl = std::move(gl);
    _ui = std::move(ui);
    _ready = true;
    Graphics::InstallBackend({[this](Camera& camera, int width, int height, Bitmap& out) {
        return RenderCameraToBitmap(camera, width, height, out);
    }});
    return true;
}

// Sizes are raised to at least 1, so a zero-sized window does not produce an empty viewport.
void GlRenderer::SetSurface(GLuint framebuffer, int width, int height) {
    _surface = framebuffer;
    _surfaceWidth = std::max(1, width);
    _surfaceHeight = std::max(1, height);
}

void GlRenderer::Render() {
    RenderFrame();
}

void GlRenderer::RenderFrame() {
    if (!_ready) return;
    // Advances before any drawing, so every cache lookup in this frame carries the new number.
    ++_frame;
    _stats = Stats();
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (Camera* camera : cameras) {
        if (!camera->targetTexture) continue;
        GlFramebuffer* target = _gl->TargetFor(camera->targetTexture, offscreenSamples);
        // A target that could not be created skips its camera for this frame; the others still
        // draw.
        if (!target) continue;
        DrawCamera(*camera, target->drawFramebuffer(), target->width(), target->height());
        _gl->drawnTargets.push_back(camera->targetTexture);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _surface);
    glViewport(0, 0, _surfaceWidth, _surfaceHeight);
    // Clears obey the scissor box and the write masks, so leftover state from earlier drawing
    // would leave parts of the surface uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Whatever no camera covers is black, not last frame's leftovers.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : cameras)
        if (!camera->targetTexture) DrawCamera(*camera, _surface, _surfaceWidth, _surfaceHeight);
    _stats.uiDrawCalls = _ui->Draw(_surface, _surfaceWidth, _surfaceHeight, _gl->textures, _frame);
    // Render texture pixels change only here, after the UI, so code that reads them while the
    // frame is being drawn sees the previous contents.
    ReadBackTargets();
}

void GlRenderer::ReadBackTargets() {
    for (const RenderTexturePtr& texture : _gl->drawnTargets) {
        auto it = _gl->targets.find(texture.get());
        if (it == _gl->targets.end() || !it->second.framebuffer) continue;
        // The version moves only when the read succeeded, so a failed read does not announce new
        // pixels.
        if (it->second.framebuffer->ReadPixels(texture->pixels)) ++texture->version;
    }
    _gl->drawnTargets.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, _surface);
}

// Draws one camera into a temporary framebuffer outside the normal frame. It does not advance the
// frame counter, and its draw calls add to the current statistics.
bool GlRenderer::RenderCameraToBitmap(Camera& camera, int width, int height, Bitmap& out) {
    if (!_ready || width <= 0 || height <= 0) return false;
    GlFramebuffer target;
    std::string error;
    if (!target.Create(width, height, offscreenSamples, error)) {
        Log::Warning(Str("camera picture ", width, "x", height, ": ", error));
        return false;
    }
    // The camera measures its pixels from its target, so lend it one of this size.
    RenderTexturePtr previous = camera.targetTexture;
    camera.targetTexture = std::make_shared<RenderTexture>(width, height);
    DrawCamera(camera, target.drawFramebuffer(), width, height);
    // Put back before the pixels are read, so the camera regains its own target even if reading
    // fails.
    camera.targetTexture = previous;
    const bool ok = target.ReadPixels(out);
    glBindFramebuffer(GL_FRAMEBUFFER, _surface);
    return ok;
}

// Meant to run after drawing: the sweeps may free meshes and textures that a DrawItem would still
// point to. Targets whose render texture has died are dropped as well.
void GlRenderer::FrameEnd() {
    if (!_ready) return;
    _gl->meshes.Sweep(_frame);
    _gl->textures.Sweep(_frame);
    for (auto it = _gl->targets.begin(); it != _gl->targets.end();)
        it = it->second.texture.expired() ? _gl->targets.erase(it) : std::next(it);
}

void GlRenderer::DrawCamera(Camera& camera, GLuint framebuffer, int surfaceWidth, int surfaceHeight) {
    Resources& gl = *_gl;
    ++_stats.cameras;
    const Rect pr = camera.pixelRect();
    const int vx = static_cast<int>(std::lround(pr.x)), vy = static_cast<int>(std::lround(pr.y));
    // Cuts the viewport off at the surface's far edge: x 600 and width 400 on a surface 800 wide
    // leave 200. Nothing is drawn when no pixel remains.
    const int vw = std::min(static_cast<int>(std::lround(pr.width)), surfaceWidth - vx);
    const int vh = std::min(static_cast<int>(std::lround(pr.height)), surfaceHeight - vy);
    if (vw <= 0 || vh <= 0) return;

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * view;
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();

    // --- what this camera sees, and what casts shadows into it
    std::vector<DrawItem> opaque, transparent;
    std::vector<std::pair<const MeshRenderer*, const Material*>> glows;
    // Filled before the frustum test, because an object outside the view can still throw a shadow
    // into it. Blobs are gathered at the same point.
    std::vector<DrawItem> casters;
    std::vector<Blob> blobs;
    bool haveCasters = false;
    Bounds casterBounds;
    std::vector<const GlowSprite*> sprites;
    for (Renderer* base : RenderRegistry::Get().renderers()) {
        if (auto* sprite = dynamic_cast<const GlowSprite*>(base)) {
            // Masking with 31 keeps the shift within the 32 bits of the culling mask.
            if (camera.cullingMask & (1u << (sprite->gameObject()->layer & 31))) sprites.push_back(sprite);
            continue;
        }
        auto* renderer = dynamic_cast<MeshRenderer*>(base);
        if (!renderer || renderer->materials.empty()) continue;
        if (!(camera.cullingMask & (1u << (renderer->gameObject()->layer & 31)))) continue;
        const Mesh* mesh = renderer->mesh();
        if (!mesh) continue;
        // The pointer stays valid while more meshes are added, since unordered_map does not move
        // its elements.
        const GlMesh* glMesh = gl.meshes.Get(*mesh, _frame);
        if (!glMesh) continue;
        const Bounds bounds = renderer->bounds();
        const Matrix4x4& model = renderer->transform()->localToWorldMatrix();
        const bool mirrored = Determinant3(model) < 0.0f;
        const int subMeshes = mesh->subMeshCount();
        auto itemFor = [&](size_t slot) {
            // Materials beyond the last submesh draw that submesh again, as an extra layer. With 2
            // submeshes and 3 materials, slots 0, 1 and 2 draw submeshes 0, 1 and 1.
            const int subMesh = std::min(static_cast<int>(slot), subMeshes - 1);
            const int triangles = static_cast<int>(mesh->indices(subMesh).size() / 3);
            return DrawItem{glMesh,
                            subMesh,
                            renderer->materials[slot].get(),
                            model,
                            mirrored,
                            renderer->receiveShadows,
                            Vector3::Dot(bounds.center - eye, forward),
                            triangles};
        };
        if (renderer->castShadows) {
            // Stops at the submesh count: an extra layer would only write the same depth again.
            // Transparent materials are left out of the shadow map.
            for (size_t slot = 0; slot < renderer->materials.size() && slot < static_cast<size_t>(subMeshes);
                 ++slot)
                if (renderer->materials[slot] && !renderer->materials[slot]->isTransparent())
                    casters.push_back(itemFor(slot));
            const Vector3 size = bounds.size();
            // The height test drops nearly flat objects, such as a decal lying on the ground.
            if (size.x <= kBlobMaxFootprint && size.z <= kBlobMaxFootprint && size.y > 0.02f)
                blobs.push_back({bounds, (bounds.center - eye).sqrMagnitude()});
            if (!haveCasters)
                casterBounds = bounds;
            else
                casterBounds.Encapsulate(bounds);
            haveCasters = true;
        }
        if (!frustum.Intersects(bounds)) continue;
        for (size_t slot = 0; slot < renderer->materials.size(); ++slot) {
            const Material* material = renderer->materials[slot].get();
            if (!material) continue;
            (material->isTransparent() ? transparent : opaque).push_back(itemFor(slot));
            if (material->glowRadius > 0.0f && material->isEmissive()) glows.emplace_back(renderer, material);
        }
    }

    // --- shadow map
    const Light* sun = Sun();
    bool shadows = false;
    if (sun && sun->shadows && RenderSettings::shadowStrength > 0.0f && haveCasters &&
        gl.shadowMap.texture()) {
        // The box begins as a point at the eye and grows to the four viewport corners at `reach`.
        // The two low bits of i give the corners (0,0), (1,0), (0,1) and (1,1).
        Bounds region(eye, Vector3::zero());
        const float reach = std::min(camera.farClipPlane, kShadowDistance);
        for (int i = 0; i < 4; ++i) {
            const Vector3 corner{static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), reach};
            region.Encapsulate(camera.ViewportToWorldPoint(corner));
        }
        region.Expand(4.0f);
        Bounds focus;
        // Fitting only the overlap of casters and view spends the map's texels where shadows can
        // appear. Without an overlap the pass is skipped and shadows stay off.
        if (Intersect(casterBounds, region, focus)) {
            gl.shadowMap.Fit(focus, sun->direction());
            glBindFramebuffer(GL_FRAMEBUFFER, gl.shadowMap.framebuffer());
            glViewport(0, 0, gl.shadowMap.size(), gl.shadowMap.size());
            glDisable(GL_SCISSOR_TEST);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            // Depth writes must be on before the clear, since glClear leaves the depth buffer
            // untouched while they are masked off.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            // Both faces, so open shapes (a plane, the view cone) cast too; the
            // offset keeps lit faces from shadowing themselves.
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            gl.shadow.Use();
            SetMatrix(gl.shadow.Uniform("uLightViewProjection"), gl.shadowMap.lightViewProjection());
            const GLint modelLocation = gl.shadow.Uniform("uModel");
            for (const DrawItem& item : casters) {
                SetMatrix(modelLocation, item.model);
                item.mesh->Draw(item.subMesh);
                ++_stats.drawCalls;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            shadows = true;
        }
    }

    // --- the camera's own pass
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear, but the scissor does. Without it, a camera covering
    // half the surface would wipe the other half too.
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Other clear flags erase nothing, so the camera draws over the colour and depth already
    // there.
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    GlProgram& lit = gl.lit;
    lit.Use();
    SetMatrix(lit.Uniform("uViewProjection"), viewProjection);
    SetVector(lit.Uniform("uCameraPosition"), eye);
    const float ambient = RenderSettings::ambientIntensity;
    SetColor3(lit.Uniform("uSkyColor"), ColorSpace::ToLinear(RenderSettings::ambientSkyColor), ambient);
    SetColor3(lit.Uniform("uGroundColor"), ColorSpace::ToLinear(RenderSettings::ambientGroundColor), ambient);
    if (sun) {
        SetVector(lit.Uniform("uLightDirection"), sun->direction().normalized());
        SetColor3(lit.Uniform("uLightColor"), ColorSpace::ToLinear(sun->color), sun->intensity);
    } else {
        // Without a sun the light is black, and the direction still gets a unit vector so the
        // shader has a valid one to work with.
        SetVector(lit.Uniform("uLightDirection"), Vector3::down());
        SetColor3(lit.Uniform("uLightColor"), Color::black());
    }
    glActiveTexture(GL_TEXTURE0 + GlShaders::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? gl.shadowMap.texture() : gl.noShadow);
    glUniform1f(lit.Uniform("uShadowStrength"),
                shadows ? Mathf::Clamp01(RenderSettings::shadowStrength) : 0.0f);
    if (shadows) {
        SetMatrix(lit.Uniform("uShadowMatrix"), gl.shadowMap.shadowMatrix());
        glUniform1f(lit.Uniform("uShadowTexel"), 1.0f / static_cast<float>(gl.shadowMap.size()));
        glUniform1f(lit.Uniform("uShadowNormalOffset"), gl.shadowMap.texelWorldSize() * 1.5f);
    }

    if (blobs.size() > static_cast<size_t>(kMaxBlobs)) {
        // Only the nearest kMaxBlobs need to come first; the order of the rest does not matter
        // because they are cut off.
        std::partial_sort(blobs.begin(), blobs.begin() + kMaxBlobs, blobs.end(),
                          [](const Blob& a, const Blob& b) { return a.distance < b.distance; });
        blobs.resize(kMaxBlobs);
    }
    float blobCenters[kMaxBlobs * 4] = {}, blobExtents[kMaxBlobs * 4] = {};
    for (size_t i = 0; i < blobs.size(); ++i) {
        const Bounds& b = blobs[i].bounds;
        // The pool reaches out about a third of the object's footprint.
        const float reach = Mathf::Clamp(0.35f * std::max(b.size().x, b.size().z), 0.05f, 0.4f);
        // Packed as ground position: centre x, bottom y, centre z, then the reach. A footprint 1
        // wide reaches 0.35, one 2 wide would reach 0.7 but is held to 0.4, and one 0.1 wide is
        // raised to 0.05.
        const float center[4] = {b.center.x, b.min().y, b.center.z, reach};
        // Half sizes across the ground, but the full height.
        const float extent[4] = {b.extents.x, b.extents.z, b.size().y, 0.0f};
        std::copy(center, center + 4, blobCenters + i * 4);
        std::copy(extent, extent + 4, blobExtents + i * 4);
    }
    glUniform4fv(lit.Uniform("uBlobCenter"), kMaxBlobs, blobCenters);
    glUniform4fv(lit.Uniform("uBlobExtent"), kMaxBlobs, blobExtents);
    glUniform1i(lit.Uniform("uBlobCount"), static_cast<int>(blobs.size()));

    const GLint uModel = lit.Uniform("uModel"), uNormalMatrix = lit.Uniform("uNormalMatrix");
    const GLint uBaseColor = lit.Uniform("uBaseColor"), uEmissive = lit.Uniform("uEmissive");
    const GLint uUnlit = lit.Uniform("uUnlit"), uSmoothness = lit.Uniform("uSmoothness");
    const GLint uReceive = lit.Uniform("uReceiveShadows");
    const GLint uTextureTransform = lit.Uniform("uTextureTransform");
    // A sampler object overrides the texture's own wrap and filter settings on this unit. It is
    // unbound at the end of DrawCamera so that later users of the unit get their texture's
    // settings back.
    glBindSampler(GlShaders::kAlbedoUnit, gl.repeatSampler);
    // Sets all per-item state each time, so items can be drawn in any order without inheriting
    // values from the one before.
    auto drawItem = [&](const DrawItem& item) {
        const Material& m = *item.material;
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            // A mirrored object turns its triangles inside out.
            glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        }
        SetMatrix(uModel, item.model);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling,
        // where the model matrix alone would tilt them.
        SetMatrix(uNormalMatrix, item.model.inverse().transpose());
        const Color base = ColorSpace::ToLinear(m.baseColor);
        // Alpha is coverage rather than a colour, so it skips the conversion to linear.
        glUniform4f(uBaseColor, base.r, base.g, base.b, m.baseColor.a);
        SetColor3(uEmissive, ColorSpace::ToLinear(m.emissiveColor), std::max(0.0f, m.emissiveIntensity));
        glUniform1f(uUnlit, m.unlit ? 1.0f : 0.0f);
        glUniform1f(uSmoothness, Mathf::Clamp01(m.smoothness));
        glUniform1f(uReceive, item.receiveShadows ? 1.0f : 0.0f);
        glUniform4f(uTextureTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                    m.textureOffset.y);
        glActiveTexture(GL_TEXTURE0 + GlShaders::kAlbedoUnit);
        const GlTexture* texture = m.mainTexture ? gl.textures.Get(m.mainTexture, _frame) : nullptr;
        glBindTexture(GL_TEXTURE_2D, texture ? texture->id : gl.white);
        item.mesh->Draw(item.subMesh);
        ++_stats.drawCalls;
        _stats.triangles += item.triangles;
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // extra materials redraw the same triangles
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque)
        drawItem(item);

    if (!transparent.empty()) {
        // Far to near, because blending needs what lies behind to be drawn already. The stable
        // sort keeps material slots of one object, which share a distance, in their order.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so an opaque target stays opaque: drawing alpha 0.5 over 1
        // gives 0.5 + 1 * 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so solid objects hide transparent ones, but transparent surfaces
        // do not block each other.
        glDepthMask(GL_FALSE);
        for (const DrawItem& item : transparent)
            drawItem(item);
        glDepthMask(GL_TRUE);
    }

    if (!glows.empty()) {
        GlProgram& glow = gl.glow;
        glow.Use();
        SetMatrix(glow.Uniform("uViewProjection"), viewProjection);
        SetVector(glow.Uniform("uRight"), camera.transform()->right());
        SetVector(glow.Uniform("uUp"), camera.transform()->up());
        glEnable(GL_BLEND);
        // Plain addition gives the same result in any order, so glows need no sorting.
        glBlendFunc(GL_ONE, GL_ONE);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(gl.quadVao);
        for (const auto& [renderer, material] : glows) {
            // Pulled toward the camera so the surface the dot lies on does not
            // cut the halo in half.
            const Billboard b =
                PullTowardEye(camera, renderer->bounds().center, material->glowRadius, material->glowRadius);
            if (!b.visible) continue;
            SetVector(glow.Uniform("uCenter"), b.center);
            glUniform1f(glow.Uniform("uRadius"), b.radius);
            const Color c = material->emissiveColor;
            // Intensity counts up to 2, which caps the factor at 1.2; an intensity of 1 gives 0.6.
            const float k = std::min(material->emissiveIntensity, 2.0f) * 0.6f;
            glUniform3f(glow.Uniform("uColor"), c.r * k, c.g * k, c.b * k);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ++_stats.drawCalls;
        }
        glDepthMask(GL_TRUE);
    }

    if (!sprites.empty()) DrawSprites(camera, viewProjection, sprites);

    // Restores the state the passes above may have left on, so the next camera or the UI does not
    // start with blending, a scissor box or the repeat sampler.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(GlShaders::kAlbedoUnit, 0);
    glBindVertexArray(0);
}

// Runs as the last pass of DrawCamera and relies on its framebuffer, viewport, scissor box and
// depth test. Blending is left on for the caller to turn off.
void GlRenderer::DrawSprites(Camera& camera, const Matrix4x4& viewProjection,
                             const std::vector<const GlowSprite*>& sprites) {
    GlProgram& program = _gl->sprite;
    program.Use();
    SetMatrix(program.Uniform("uViewProjection"), viewProjection);
    SetVector(program.Uniform("uRight"), camera.transform()->right());
    SetVector(program.Uniform("uUp"), camera.transform()->up());
    const GLint uCenter = program.Uniform("uCenter"), uRadius = program.Uniform("uRadius");
    const GLint uColor = program.Uniform("uColor"), uRim = program.Uniform("uRim");
    const GLint uDisc = program.Uniform("uDisc");
    const Vector3 eye = camera.transform()->position();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_gl->quadVao);

    // One camera-facing disc, drawn toward the camera by twice its radius, so the
    // surface it lies on does not cut it even seen at a slant.
    enum class Part { Halo, Core, Trail };
    auto quad = [&](const Vector3& at, float radius, Color color, float strength, Part part) {
        const Billboard b = PullTowardEye(camera, at, radius, 2.0f * radius);
        if (!b.visible) return;
        SetVector(uCenter, b.center);
        glUniform1f(uRadius, b.radius);
        glUniform4f(uColor, color.r, color.g, color.b, strength);
        // One shader draws all three parts and picks by this number: 0 for the halo, 1 for the
        // core, 2 for the trail.
        glUniform1f(uDisc, part == Part::Halo ? 0.0f : part == Part::Core ? 1.0f : 2.0f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++_stats.drawCalls;
    };

    const double now = Time::unscaledTime;
    for (const GlowSprite* sprite : sprites) {
        const Vector3 center = sprite->transform()->position();
        // The radius is asked for at this sprite's distance and the camera's field of view, so it
        // can differ between cameras.
        const float radius = sprite->CoreRadiusAt((center - eye).magnitude(), camera.fieldOfView);
        SetColor3(uRim, sprite->rimColor);

        // Premultiplied colours throughout. The trail: discs along the recent
        // path, closer than half a radius apart, thinning and fading with age;
        // drawn first, under the dot.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const auto& trail = sprite->trail();
        // Starts at 1 because each step joins a point to the one before it; fewer than two points
        // draw no trail. The trailSeconds test also protects the division below.
        for (size_t i = 1; i < trail.size() && sprite->trailSeconds > 0.0f; ++i) {
            const GlowSprite::TrailPoint &from = trail[i - 1], &to = trail[i];
            const float length = (to.position - from.position).magnitude();
            // With radius 0.5 and a segment 1 long, 1 + 1 / 0.25 gives 5 steps, 0.2 apart. The cap
            // of 64 bounds the cost of a long jump, whose discs then lie further apart.
            const int steps = std::min(64, 1 + static_cast<int>(length / (0.5f * radius)));
            for (int k = 0; k < steps; ++k) {
                // Stays below 1, so a segment leaves its end point to the next one and no disc is
                // drawn twice there.
                const float t = static_cast<float>(k) / static_cast<float>(steps);
                const double time = from.time + (to.time - from.time) * t;
                const float age = Mathf::Clamp01(static_cast<float>((now - time) / sprite->trailSeconds));
                if (age >= 1.0f) continue;
                const Vector3 at = Vector3::Lerp(from.position, to.position, t);
                // Halfway through its life a disc has 0.725 of the radius and a strength of 0.3.
                quad(at, radius * (1.0f - 0.55f * age), sprite->coreColor, 0.6f * (1.0f - age), Part::Trail);
            }
        }
        // The halo goes before the core, so the core blends on top of it.
        quad(center, radius * sprite->haloScale, sprite->haloColor, 0.8f, Part::Halo);
        quad(center, radius, sprite->coreColor, 1.0f, Part::Core);
    }
    glDepthMask(GL_TRUE);
}
