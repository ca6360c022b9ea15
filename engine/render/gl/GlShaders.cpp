/*
 * Holds the GLSL text of the programs that draw surfaces, shadow depth, glows and UI. Each string
 * opens with #version directly after the bracket, because GLSL wants that directive before
 * anything else. A vertex and a fragment source are linked by the names and types of their
 * varyings, so vUV, vColor or vOffset must be changed on both sides together. The lit pair
 * converts colours to linear, shades, and converts back, while the glow, sprite and UI shaders
 * compute directly on sRGB values. The glow vertex source feeds vOffset to the sprite fragment
 * source as well.
 */
#include "engine/render/gl/GlShaders.h"

namespace GlShaders {
// Position stays in world space for the fragment stage, which needs it for shadows, contact pools
// and the highlight. The normal goes through its own matrix so that uneven scaling does not tilt
// it, and is normalised later, per fragment, because interpolation shortens it anyway. With a
// texture scale of 2 and an offset of 0.5, a uv of 0.25 becomes 1.0. Vertex alpha is coverage, not
// colour, so it skips the 2.2 curve.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform; // scale in xy, offset in zw
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUV = aUV * uTextureTransform.xy + uTextureTransform.zw;
    // Vertex colours are authored in sRGB like every other colour.
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

// The texel is divided by its alpha before the 2.2 curve, since the curve of a premultiplied value
// would be wrong. Faces turned from the light skip the nine shadow taps. With 5 of 9 taps lit and
// a strength of 0.8, Shadow returns 1 - 0.8 * 4/9, about 0.64. Smoothness 0.5 gives an exponent of
// 64, and smoothness 0 removes the highlight. Shoulder turns 1.0 into about 0.93. The colour
// written is not multiplied by alpha, unlike in the sprite and UI shaders, so blending has to
// apply the alpha itself.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform vec4 uBaseColor;   // linear
uniform vec3 uEmissive;    // linear, intensity applied
uniform sampler2D uAlbedo; // white when the material has none
uniform float uUnlit;
uniform float uSmoothness;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;     // linear, intensity applied; black without a light
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowStrength; // 0 when there is no shadow map
uniform float uShadowTexel;
uniform float uShadowNormalOffset;
uniform float uReceiveShadows;
// Contact shadows: soft dark pools under small objects standing on a surface,
// from their boxes (centre x, bottom y, centre z, reach; half x, half z, height).
uniform vec4 uBlobCenter[16];
uniform vec4 uBlobExtent[16];
uniform int uBlobCount;
out vec4 fragColor;

float Shadow(vec3 n) {
    if (uShadowStrength <= 0.0 || uReceiveShadows < 0.5) return 1.0;
    // Looked up a little off the surface, so a face does not shadow itself.
    vec4 s = uShadowMatrix * vec4(vWorldPosition + n * uShadowNormalOffset, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z <= 0.0) return 1.0;
    // Past the far plane counts as the far plane: still behind every caster.
    p.z = min(p.z, 0.9999);
    float sum = 0.0;
    // 3 x 3 taps of the filtered comparison, each already a 2 x 2 blend: soft
    // edges at a fixed cost a phone can pay.
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 o = vec2(float(x), float(y)) * uShadowTexel * 1.5;
            sum += texture(uShadowMap, vec3(p.xy + o, p.z));
        }
    }
    float lit = sum / 9.0;
    return 1.0 - uShadowStrength * (1.0 - lit);
}

float ContactOcclusion(vec3 n) {
    if (uReceiveShadows < 0.5 || n.y <= 0.0) return 0.0;
    float occlusion = 0.0;
    for (int i = 0; i < 16; ++i) {
        if (i >= uBlobCount) break;
        vec4 c = uBlobCenter[i];
        vec4 e = uBlobExtent[i];
        float h = vWorldPosition.y - c.y;
        // Only surfaces at the foot of the object, not its own top.
        if (h < -0.05 || h > e.z * 0.9) continue;
        float d = length(max(abs(vWorldPosition.xz - c.xz) - e.xy, 0.0));
        float o = (1.0 - smoothstep(0.0, c.w, d)) * (1.0 - smoothstep(0.0, c.w * 1.5, max(h, 0.0)));
        occlusion = max(occlusion, o);
    }
    return occlusion * n.y;
}

// Linear up to 0.8, then a soft shoulder toward 1, so a bright sun on a white
// wall keeps its shading instead of clipping flat.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
    vec4 texel = texture(uAlbedo, vUV);
    // Textures are stored premultiplied (for the UI's filtering); undo it here.
    texel.rgb /= max(texel.a, 1.0 / 255.0);
    vec4 albedo = uBaseColor * vColor * vec4(pow(texel.rgb, vec3(2.2)), texel.a);
    vec3 color;
    if (uUnlit > 0.5) {
        color = albedo.rgb;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = -uLightDirection;
        float ndl = max(dot(n, l), 0.0);
        float contact = ContactOcclusion(n);
        float direct = ndl > 0.0 ? ndl * Shadow(n) * (1.0 - 0.35 * contact) : 0.0;
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * (1.0 - 0.75 * contact);
        vec3 v = normalize(uCameraPosition - vWorldPosition);
        vec3 h = normalize(l + v);
        float power = exp2(2.0 + 8.0 * uSmoothness);
        float highlight = pow(max(dot(n, h), 0.0), power) * uSmoothness * (power + 2.0) / 32.0;
        color = albedo.rgb * (ambient + uLightColor * direct) + uLightColor * highlight * direct;
    }
    color += uEmissive;
    // Unlit surfaces (overlays, marks) show their colour exactly as authored.
    if (uUnlit < 0.5) color = Shoulder(color);
    fragColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), albedo.a);
}
)";

// Reads nothing but the position, so meshes with the full vertex layout can be drawn unchanged.
// The light matrix has to be the one from which the lit shader's uShadowMatrix was derived,
// otherwise the look-ups compare depths from two different projections.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
uniform mat4 uModel;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// The body is empty because the rasteriser writes depth by itself, and the shadow framebuffer has
// no colour attachment to fill.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Builds the quad in world space from two axes, which must be the camera's right and up for it to
// face the viewer. With a radius of 0.5, corner (1, 1) lies half a unit along each axis. vOffset
// keeps the unscaled corner, so the fragment stage sees the rim at length 1 whatever the radius.
const char* const kGlowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition; // quad corner, -1..1 in x and y
uniform vec3 uCenter;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uRadius;
uniform mat4 uViewProjection;
out vec2 vOffset;
void main() {
    vOffset = aPosition.xy;
    vec3 world = uCenter + (uRight * aPosition.x + uUp * aPosition.y) * uRadius;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The factor 1 - d2 brings the falloff to exactly zero at the rim, where the exponential alone
// would leave a faint visible edge. Halfway out, d2 is 0.25 and the strength about 0.21. The
// quad's corners lie beyond length 1 and are discarded. The colour is already scaled by the
// strength, so the blend should not multiply it by alpha again.
const char* const kGlowFragment = R"(#version 300 es
precision mediump float;
in vec2 vOffset;
uniform vec3 uColor; // sRGB, added to what is there
out vec4 fragColor;
void main() {
    float d2 = dot(vOffset, vOffset);
    if (d2 >= 1.0) discard;
    // A bright core fading smoothly to nothing at the rim.
    float a = exp(-5.0 * d2) * (1.0 - d2);
    fragColor = vec4(uColor * a, a);
}
)";

// The glow sprite, on the glow's camera-facing quad. uDisc 0: the halo, a soft
// falloff; 2: a trail disc; 1: the core, a disc with a hot centre and
// a darker rim, blended over what is there (premultiplied), so it keeps its hue
// on surfaces of any colour.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vOffset;
uniform vec4 uColor; // sRGB; a is the strength
uniform vec3 uRim;
uniform float uDisc;
out vec4 fragColor;
void main() {
    float d = length(vOffset);
    if (d >= 1.0) discard;
    if (uDisc < 0.5) {
        // Partly added, partly laid over: it glows on dark surfaces and still
        // tints light ones, where adding red changes nothing.
        float d2 = d * d;
        float a = exp(-4.0 * d2) * (1.0 - d2) * uColor.a;
        fragColor = vec4(uColor.rgb * a, 0.55 * a);
        return;
    }
    if (uDisc > 1.5) {
        // A trail disc: plain colour, soft edge, so overlapping discs read as one stroke.
        float a = (1.0 - smoothstep(0.5, 1.0, d)) * uColor.a;
        fragColor = vec4(uColor.rgb * a, a);
        return;
    }
    float coverage = 1.0 - smoothstep(0.86, 1.0, d);
    vec3 hot = mix(uColor.rgb, vec3(1.0, 0.62, 0.55), 1.0 - smoothstep(0.0, 0.38, d));
    vec3 c = mix(hot, uRim, smoothstep(0.58, 0.86, d));
    float a = coverage * uColor.a;
    fragColor = vec4(c * a, a);
}
)";

// Locations 0, 2 and 3 match kPosition, kUV and kColor, and UI vertices carry no normal. The z
// value is replaced by 0, so stacking comes from draw order alone.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition; // screen pixels
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition.xy, 0.0, 1.0);
}
)";

// Texture and tint are both premultiplied before they are combined, so the result suits a blend of
// one and one minus source alpha. Copying the red channel into all four components turns glyph
// coverage into premultiplied white. Coverage 0.5 with pure red at alpha 0.5 gives (0.25, 0, 0,
// 0.25).
const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture; // premultiplied alpha
uniform float uAlphaOnly;   // glyph pages keep coverage in the red channel
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    if (uAlphaOnly > 0.5) t = vec4(t.r);
    fragColor = t * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";
} // namespace GlShaders
