// GLSL 3.30 sources of the forward renderer's programs.
#pragma once

#include <string>

namespace eng::gl {

/// A mesh vertex's attributes, the instance's model matrix in attributes 3-6, and the camera.
inline constexpr const char* kMeshVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;  // inverse transpose of the model's 3x3 part
uniform mat4 uViewProjection;
)";

/// Lit meshes, instanced, after kMeshVertexInputs. Preceded by
/// "#define SHADOWS q": with shadows it also finds the point in the sun's shadow map, slid along
/// the normal so that a surface does not shadow itself.
inline constexpr const char* kMeshVertexBody = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#if SHADOWS > 0
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;  // normal offset (m), fade start, fade end (m), texel size
out vec3 vShadow;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
#if SHADOWS > 0
    vShadow = (uShadowMatrix * vec4(vWorld + normalize(vNormal) * uShadowParams.x, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

inline std::string meshVertexSource(int shadows) {
    return "#version 330 core\n#define SHADOWS " + std::to_string(shadows) + "\n" +
           kMeshVertexInputs + kMeshVertexBody;
}

/// Preceded by "#define POINT_LIGHTS n", "#define SHADOWS q" (0 none, 1 one filtered tap, 2
/// nine) and "#define TEXTURED t": a loop with a constant bound unrolls, where one bounded by a
/// uniform costs as much again as the rest of the shader on software GL, and a branch on a
/// uniform is not skipped there but run under a mask, so an untextured material would still
/// pay for the texture fetch.
inline constexpr const char* kMeshFragmentDeclarations = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#if TEXTURED
uniform sampler2D uTexture;
#endif
)";

/// The material's and the pass's lighting, the same in the pixel tier's pixels and the vertex
/// tier's vertices.
inline constexpr const char* kLightingUniforms = R"(
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;               // end / (end - start), 1 / (end - start)
uniform vec4 uPointPositionRange[8];  // position, 1 / range
uniform vec3 uPointColor[8];
uniform vec3 uEye;
uniform float uExposure;
)";

inline constexpr const char* kMeshFragmentInputs = R"(
out vec4 outColor;
)";

/// The sun's filtered shadow-map lookup, with the inputs it reads.
inline constexpr const char* kSunVisibility = R"(
#if SHADOWS > 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;  // normal offset (m), fade start, fade end (m), texel size
// 1 where the sun reaches the point, 0 in full shadow; the depth comparison is filtered.
float sunVisibility(float eyeDistance) {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 1
    float seen = texture(uShadowMap, p);
#else
    float seen = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            seen += texture(uShadowMap, p + vec3(vec2(x, y) * uShadowParams.w, 0.0));
    seen *= 1.0 / 9.0;
#endif
    return mix(seen, 1.0, smoothstep(uShadowParams.y, uShadowParams.z, eyeDistance));
}
#endif

)";

/// The filmic tone curve, for a stage that has uExposure.
inline constexpr const char* kToneMap = R"(
// A filmic curve (the usual fit of the ACES one): soft shoulder, no hard clip of bright light.
vec3 toneMap(vec3 c) {
    c *= uExposure;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}
)";

inline constexpr const char* kMeshFragmentMain = R"(
void main() {
#if TEXTURED
    vec4 base = uColor * texture(uTexture, vUv);
#else
    vec4 base = uColor;
#endif
    vec3 colour = base.rgb + uEmissive;
    // Divisions and square roots are the dear operations per pixel on software GL (a uniform
    // expression is no cheaper there, it runs for every pixel too): distances come from one
    // inverse square root, and the lighting's divisors arrive inverted.
    vec3 eyeOffset = uEye - vWorld;
    float eyeDistance2 = dot(eyeOffset, eyeOffset);
    float eyeInverse = inversesqrt(max(eyeDistance2, 1e-8));
    float eyeDistance = eyeDistance2 * eyeInverse;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, -uLightDirection), 0.0);
        vec3 toEye = eyeOffset * eyeInverse;
        vec3 halfway = normalize(toEye - uLightDirection);
        float shine = max(dot(n, halfway), 0.0);
        shine *= shine;
        shine *= shine;
        shine *= shine;
        shine *= shine;  // ^16 without pow, which costs a lot on software GL
        shine *= 0.2 * step(0.0001, facing);
        vec3 sun = uLightColor * (facing * base.rgb + shine);
#if SHADOWS > 0
        if (facing > 0.0) sun *= sunVisibility(eyeDistance);
#endif
        vec3 light = uAmbient;
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float dist2 = dot(toLight, toLight);
            float inverse = inversesqrt(max(dist2, 1e-8));
            float fade = clamp(1.0 - dist2 * inverse * uPointPositionRange[i].w, 0.0, 1.0);
            light += uPointColor[i] * (max(dot(n, toLight), 0.0) * inverse * fade * fade);
        }
        colour = toneMap(base.rgb * light + sun + uEmissive);
        if (uFog) {
            float keep = clamp(uFogRange.x - eyeDistance * uFogRange.y, 0.0, 1.0);
            colour = mix(uFogColor, colour, keep);
        }
    }
    outColor = vec4(colour, base.a);
}
)";

/// The version line and the variant's defines that every lit mesh program starts with.
inline std::string meshDefines(int pointLights, int shadows, bool textured) {
    return "#version 330 core\n#define POINT_LIGHTS " + std::to_string(pointLights) +
           "\n#define SHADOWS " + std::to_string(shadows) + "\n#define TEXTURED " +
           (textured ? "1" : "0") + "\n";
}

inline std::string meshFragmentSource(int pointLights, int shadows, bool textured) {
    return meshDefines(pointLights, shadows, textured) + kMeshFragmentDeclarations +
           kLightingUniforms + kMeshFragmentInputs + kSunVisibility + kToneMap + kMeshFragmentMain;
}

/// The lighting tier for software GL: the lighting the pixel program works out per pixel is
/// worked out here per vertex and interpolated. Ambient and sun diffuse are constant across a
/// flat face and lose nothing; point lights follow distances, close to linear over the small
/// triangles (and subdivided boxes) they fall on; the highlight is smoothed out. The fog stays
/// exact: the offset from the eye is linear in position, so it interpolates without error, and
/// its length per pixel is cheap where a fog from interpolated distances would cloud the middle
/// of every large face. Preceded by "#define POINT_LIGHTS n", "#define SHADOWS q" and
/// "#define TEXTURED t". Untextured without shadows it hands on the tone-mapped lit colour;
/// otherwise the texel and the sun's visibility are still per pixel, so it hands on the linear
/// parts of the lit colour before the tone curve: texel * vScale + vOffset (+ visibility times
/// the sun's share).
inline constexpr const char* kMeshVertexLitDeclarations = R"(
#define PER_PIXEL_TONE (TEXTURED || SHADOWS > 0)
)";

inline constexpr const char* kMeshVertexLitOutputs = R"(
#if PER_PIXEL_TONE
out vec3 vScale;
out vec3 vOffset;
#else
out vec3 vColour;
#endif
out vec3 vEyeOffset;
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWS > 0
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;  // normal offset (m), fade start, fade end (m), texel size
out vec3 vShadow;
out vec3 vSunScale;
out vec3 vSunOffset;
#endif
)";

inline constexpr const char* kMeshVertexLitMain = R"(
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec3 eyeOffset = uEye - world.xyz;
    float eyeDistance = length(eyeOffset);
    float facing = max(dot(n, -uLightDirection), 0.0);
    vec3 halfway = normalize(eyeOffset / max(eyeDistance, 1e-4) - uLightDirection);
    float shine = max(dot(n, halfway), 0.0);
    shine *= shine;
    shine *= shine;
    shine *= shine;
    shine *= shine;
    shine *= 0.2 * step(0.0001, facing);
    vec3 light = uAmbient;
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - world.xyz;
        float dist = length(toLight);
        float fade = clamp(1.0 - dist * uPointPositionRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * (max(dot(n, toLight), 0.0) / max(dist, 1e-4) * fade * fade);
    }
    // The lit colour is texel * scale + offset + visibility * (texel * sunScale + sunOffset).
    vec3 scale = uColor.rgb * light;
    vec3 offset = uEmissive;
    vec3 sunScale = uColor.rgb * uLightColor * facing;
    vec3 sunOffset = uLightColor * shine;
    if (uUnlit) {
        scale = uColor.rgb;
        sunScale = sunOffset = vec3(0.0);
    }
    vEyeOffset = eyeOffset;
#if TEXTURED
    vUv = aUv;
#endif
#if SHADOWS > 0
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowParams.x, 1.0)).xyz;
    vSunScale = sunScale;
    vSunOffset = sunOffset;
#else
    scale += sunScale;
    offset += sunOffset;
#endif
#if PER_PIXEL_TONE
    vScale = scale;
    vOffset = offset;
#else
    vColour = uUnlit ? scale + offset : toneMap(scale + offset);
#endif
}
)";

inline std::string meshVertexLitSource(int pointLights, int shadows, bool textured) {
    return meshDefines(pointLights, shadows, textured) + kMeshVertexLitDeclarations +
           kMeshVertexInputs + kLightingUniforms + kMeshVertexLitOutputs + kToneMap +
           kMeshVertexLitMain;
}

/// The lighting tier's pixels: the interpolated colour, or the texel and the sun's visibility
/// put into the interpolated parts and the tone curve; then the fog.
inline constexpr const char* kMeshFragmentLitDeclarations = R"(
#define PER_PIXEL_TONE (TEXTURED || SHADOWS > 0)
uniform vec4 uColor;
uniform bool uUnlit;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // end / (end - start), 1 / (end - start)
in vec3 vEyeOffset;
#if PER_PIXEL_TONE
in vec3 vScale;
in vec3 vOffset;
uniform float uExposure;
#else
in vec3 vColour;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if SHADOWS > 0
in vec3 vSunScale;
in vec3 vSunOffset;
#endif
out vec4 outColor;
)";

inline constexpr const char* kMeshFragmentLitMain = R"(
void main() {
    float eyeDistance2 = dot(vEyeOffset, vEyeOffset);
    float eyeDistance = eyeDistance2 * inversesqrt(max(eyeDistance2, 1e-8));
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
#else
    vec4 texel = vec4(1.0);
#endif
#if PER_PIXEL_TONE
    vec3 lit = texel.rgb * vScale + vOffset;
#if SHADOWS > 0
    lit += sunVisibility(eyeDistance) * (texel.rgb * vSunScale + vSunOffset);
#endif
    vec3 colour = uUnlit ? lit : toneMap(lit);
#else
    vec3 colour = vColour;
#endif
    float keep = clamp(uFogRange.x - eyeDistance * uFogRange.y, 0.0, 1.0);
    if (uFog && !uUnlit) colour = mix(uFogColor, colour, keep);
    outColor = vec4(colour, uColor.a * texel.a);
}
)";

inline std::string meshFragmentLitSource(int pointLights, int shadows, bool textured) {
    const bool tone = textured || shadows > 0;
    return meshDefines(pointLights, shadows, textured) + kMeshFragmentLitDeclarations +
           kSunVisibility + (tone ? kToneMap : "") + kMeshFragmentLitMain;
}

/// Depth only, for the sun's shadow map: the lit program's instanced layout.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

/// The sky: one triangle over the viewport at the far plane, drawn after the opaque objects so
/// that the depth test skips every pixel they cover; coloured by the height of the view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The far-plane point is projective in screen space; its direction from the eye, taken
    // before the divide, interpolates linearly.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = (far.xyz - uEye * far.w) * sign(far.w);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSunDisc;  // cos of the disc's outer and inner edge radius; 1 when there is a sun
uniform vec4 uClouds;   // rgb colour, cover
out vec4 outColor;

// Arithmetic only: sin() is dear on software GL.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
float clouds(vec2 p) {
    float v = 0.0;
    float a = 0.5;
    for (int i = 0; i < 3; ++i) {
        v += a * noise(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        a *= 0.5;
    }
    return v;
}

void main() {
    vec3 d = normalize(vRay);
    float h = d.y;
    // Brightest near the horizon above it; below it the ground colour comes in slowly, so a
    // strip of sky under a distant ground edge still reads as haze.
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uBottom, -h);
    float towardsSun = dot(d, uSunDirection) * uSunDisc.z;
    float haze = max(towardsSun, 0.0);
    float haze2 = haze * haze;
    float haze8 = haze2 * haze2;
    haze8 *= haze8;
    // haze^400 as haze^256 * haze^128 * haze^16: squarings are a few multiplies where pow()
    // is a logarithm and an exponential on software GL.
    float haze16 = haze8 * haze8;
    float haze128 = haze16 * haze16;
    haze128 *= haze128;
    haze128 *= haze128;
    c += uSunColor * (0.12 * haze8 + 0.35 * haze16 * haze128 * (haze128 * haze128));
    float cover = 0.0;
    if (h > 0.0 && uClouds.a > 0.0) {
        // A flat layer overhead: the view ray meets it at xz / y; the offset keeps the far
        // layer from shrinking to noise at the horizon.
        float n = clouds(d.xz / (h + 0.12) * 1.3);
        float lo = 0.72 - 0.45 * uClouds.a;
        cover = smoothstep(lo, lo + 0.25, n) * smoothstep(0.0, 0.22, h);
        vec3 cloud = uClouds.rgb * (0.78 + 0.22 * n + 0.18 * haze8);
        c = mix(c, cloud, cover * 0.92);
    }
    float disc = smoothstep(uSunDisc.x, uSunDisc.y, towardsSun) * (1.0 - 0.85 * cover);
    c = mix(c, mix(vec3(1.0), uSunColor, 0.25) * 1.15, disc);
    outColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

/// Coloured, textured triangles: UI, trails and particles.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace eng::gl
