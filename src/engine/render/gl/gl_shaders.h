// GLSL 3.30 sources of the forward renderer's programs.
#pragma once

#include <string>

namespace eng::gl {

/// Lit meshes, instanced: per-instance model matrix in attributes 3-6.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;  // inverse transpose of the model's 3x3 part
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

/// Preceded by "#define POINT_LIGHTS n": a loop with a constant bound unrolls, where one bounded by
/// a uniform costs as much again as the rest of the shader on software GL.
inline constexpr const char* kMeshFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uEye;
out vec4 outColor;
void main() {
    // Sampling is costly on software GL; untextured materials skip it.
    vec4 base = uTextured ? uColor * texture(uTexture, vUv) : uColor;
    vec3 colour = base.rgb;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float dist = length(toLight);
            float fade = clamp(1.0 - dist / max(uPointPositionRange[i].w, 0.001), 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, toLight / max(dist, 0.0001)), 0.0) * fade * fade;
        }
        vec3 toEye = normalize(uEye - vWorld);
        vec3 halfway = normalize(toEye - uLightDirection);
        float shine = max(dot(n, halfway), 0.0);
        shine *= shine;
        shine *= shine;
        shine *= shine;
        shine *= shine;  // ^16 without pow, which costs a lot on software GL
        shine *= 0.2;
        colour = base.rgb * light + uLightColor * shine;
    }
    colour += uEmissive;
    if (uFog && !uUnlit) {
        float d = length(uEye - vWorld);
        float keep = clamp((uFogRange.y - d) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        colour = mix(uFogColor, colour, keep);
    }
    outColor = vec4(colour, base.a);
}
)";

inline std::string meshFragmentSource(int pointLights) {
    return "#version 330 core\n#define POINT_LIGHTS " + std::to_string(pointLights) + "\n" +
           kMeshFragmentBody;
}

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
out vec4 outColor;
void main() {
    float h = normalize(vRay).y;
    // Brightest near the horizon above it; below it the ground colour comes in slowly, so a
    // strip of sky under a distant ground edge still reads as haze.
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uBottom, -h);
    outColor = vec4(c, 1.0);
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
