// Shader bodies of the OpenGL renderer (GLSL ES 3.00 subset; see gl_shader.h).
#pragma once

namespace zorv::glsl {

// At quality 2 the scene is drawn into an 8-bit frame with its bright end rolled off:
// values up to 0.8 stay exactly as drawn (the sky keeps the colour the game gave it),
// values above approach 1 softly instead of clipping. The glow's bright pass undoes the
// curve, so the glow still sees how far beyond white a neon line goes (up to ~1.9).
#define ZORV_GLSL_SHOULDER                                              \
    "vec3 shoulder(vec3 c) {\n"                                         \
    "    vec3 over = max(c - 0.8, 0.0);\n"                              \
    "    return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over * 5.0));\n"  \
    "}\n"                                                               \
    "vec3 unshoulder(vec3 y) {\n"                                       \
    "    vec3 t = clamp((y - 0.8) * 5.0, 0.0, 0.995);\n"                \
    "    return min(y, vec3(0.8)) - log(1.0 - t) * 0.2;\n"              \
    "}\n"

// ---- meshes: instanced, one world matrix and normal matrix per instance ----
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec3 aN0;
layout(location = 7) in vec3 aN1;
layout(location = 8) in vec3 aN2;
layout(location = 9) in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vScale;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(aN0, aN1, aN2) * aNormal;
    vLocal = aPos;
    vLocalNormal = aNormal;
    vUv = aUv;
    vScale = vec3(length(aM0.xyz), length(aM1.xyz), length(aM2.xyz));
    gl_Position = uViewProj * w;
}
)";

// uMode: 0 lit, 1 unlit, 2 additive (premultiplied, blended ONE + ONE).
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vScale;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uAlbedo;
uniform int uTextured;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform int uMode;
uniform int uBoxEdges;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;            // start, end (world units), on
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz, range
uniform vec4 uLightColor[8];  // rgb * intensity
// Quality 2: 0 off; 1 values above 0.8 roll off (ZORV_GLSL_SHOULDER); 2 as 1, and the alpha
// written is the brightest channel before the roll-off over 8 (opaque meshes only: the
// glow reads it back, as the colour alone no longer tells 2 from 4).
uniform int uToneMap;
layout(location = 0) out vec4 fragColor;
)" ZORV_GLSL_SHOULDER R"(
// World distance from this point of a box face to the nearest edge of the face.
float edgeDistance() {
    vec3 n = abs(vLocalNormal);
    vec3 d = (0.5 - abs(vLocal)) * vScale;
    float far = 1e6;
    float dx = n.x > 0.5 ? far : d.x;
    float dy = n.y > 0.5 ? far : d.y;
    float dz = n.z > 0.5 ? far : d.z;
    return min(dx, min(dy, dz));
}

void main() {
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) N = -N;
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 V = toEye / max(dist, 1e-4);
    vec4 base = uColor;
    vec3 emission = uEmission;
    if (uTextured == 1) {
        vec4 texel = texture(uAlbedo, vUv);
        base *= texel;
        // The pattern tints the glow too, so a glowing skin still shows its pattern.
        emission *= texel.rgb;
    }
    vec3 albedo = base.rgb;
    vec3 col;
    if (uMode == 0) {
        vec3 diffuse = mix(uAmbientGround, uAmbientSky, N.y * 0.5 + 0.5);
        vec3 specular = vec3(0.0);
        float shininess = exp2(3.0 + 8.0 * uSmoothness);
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec3 L = uLightPos[i].xyz - vWorld;
            float d = length(L);
            float range = uLightPos[i].w;
            if (d >= range) continue;
            L /= max(d, 1e-4);
            float x = d / range;
            float att = 1.0 - x * x;
            att *= att;
            float ndl = max(dot(N, L), 0.0);
            diffuse += uLightColor[i].rgb * (ndl * att);
            vec3 H = normalize(L + V);
            specular += uLightColor[i].rgb * (pow(max(dot(N, H), 0.0), shininess) * att * uSmoothness * step(0.0, ndl));
        }
        col = albedo * diffuse + specular;
        // A thin fresnel rim keeps silhouettes readable against the dark sky.
        float rim = pow(1.0 - max(dot(N, V), 0.0), 3.0);
        col += (emission * 0.5 + albedo * 0.12) * rim;
        float glow = 1.0;
        if (uBoxEdges == 1) {
            // Neon boxes: bright edge lines, a soft halo inside them, faint cross lines every
            // world unit on tops and bottoms (they show speed), a dimmer body. Tied to the base
            // colour, so a material faded to black shows its emission flat, like the sky.
            float e = edgeDistance();
            float fw = max(fwidth(e), 1e-4);
            float line = 1.0 - smoothstep(0.035, 0.035 + fw * 1.5, e);
            float halo = exp(-e * 5.0);
            float grid = 0.0;
            if (abs(vLocalNormal.y) > 0.5) {
                float gx = abs(fract(vWorld.x + 0.5) - 0.5);
                float gfw = max(fwidth(vWorld.x), 1e-4);
                grid = (1.0 - smoothstep(0.02, 0.02 + gfw * 1.5, gx)) * clamp(1.0 - gfw * 4.0, 0.0, 1.0);
            }
            float neon = 0.45 + line * 1.8 + halo * 0.55 + grid * 0.6;
            float k = clamp(max(albedo.r, max(albedo.g, albedo.b)) * 5.0, 0.0, 1.0);
            glow = mix(1.0, neon, k);
        }
        col += emission * glow;
    } else {
        col = albedo + emission;
    }
    float fog = uFog.z > 0.5 ? clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) : 0.0;
    if (uMode == 2) {
        fragColor = vec4(col * clamp(base.a, 0.0, 1.0) * (1.0 - fog), 1.0);
    } else {
        col = mix(col, uFogColor, fog);
        float a = clamp(base.a, 0.0, 1.0);
        if (uToneMap == 2) a = clamp(max(col.r, max(col.g, col.b)) * 0.125, 0.0, 1.0);
        if (uToneMap != 0) col = shoulder(col);
        fragColor = vec4(col, a);
    }
}
)";

// ---- particles: camera-facing soft discs, one instance per particle ----
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;   // -0.5 .. 0.5
layout(location = 1) in vec4 aPosSize;  // world position, size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
    vec3 w = aPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * aPosSize.w;
    vUv = aCorner * 2.0;
    vColor = aColor;
    vDist = length(w - uEye);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDist;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vUv, vUv);
    if (r2 >= 1.0) discard;
    float a = (1.0 - r2);
    a *= a;
    vec3 c = vColor.rgb * (0.7 + 0.9 * exp(-r2 * 8.0));
    float alpha = clamp(vColor.a, 0.0, 1.0) * a;
    float fog = uFog.z > 0.5 ? clamp((vDist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) : 0.0;
    if (uAdditive == 1)
        fragColor = vec4(c * alpha * (1.0 - fog), 1.0);
    else
        fragColor = vec4(mix(c, uFogColor, fog), alpha);
}
)";

// ---- trails: ribbons built on the CPU, soft across their width ----
inline constexpr const char* kTrailVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSide;  // -1 .. 1 across the ribbon
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec4 vColor;
out float vSide;
out float vDist;
void main() {
    vColor = aColor;
    vSide = aSide;
    vDist = length(aPos - uEye);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kTrailFragment = R"(
in vec4 vColor;
in float vSide;
in float vDist;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    float a = 1.0 - vSide * vSide;
    float alpha = clamp(vColor.a, 0.0, 1.0) * a;
    vec3 c = vColor.rgb * (0.8 + 0.6 * a * a);
    float fog = uFog.z > 0.5 ? clamp((vDist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) : 0.0;
    if (uAdditive == 1)
        fragColor = vec4(c * alpha * (1.0 - fog), 1.0);
    else
        fragColor = vec4(mix(c, uFogColor, fog), alpha);
}
)";

// ---- world text: glyph quads from the font atlas (coverage in the red channel) ----
inline constexpr const char* kTextVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vUv;
out float vDist;
void main() {
    vUv = aUv;
    vDist = length(aPos - uEye);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kTextFragment = R"(
in vec2 vUv;
in float vDist;
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform vec3 uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float cov = texture(uAtlas, vUv).r;
    float fog = uFog.z > 0.5 ? clamp((vDist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(uColor.rgb, uFogColor, fog), clamp(uColor.a, 0.0, 1.0) * cov);
}
)";

// ---- UI: pixel-space quads (y up from the bottom) ----
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// uMode: 0 colour times an RGBA texture (a white texel for plain quads), 1 font coverage.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (uMode == 1)
        fragColor = vec4(vColor.rgb, vColor.a * t.r);
    else
        fragColor = vColor * t;
}
)";

// ---- full-screen passes: one triangle covering the viewport, no vertex buffer ----
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vNdc;
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The sky's triangle lies on the far plane: drawn after the opaque meshes with the depth
// test on, it shades only the pixels that nothing covers. The near and far points of each
// pixel's view ray are linear in the screen position (the triangle's w is 1 everywhere), so
// they are found at the three corners and interpolated.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNear = uInvViewProj * vec4(p, -1.0, 1.0);
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky (quality 2 only, so always rolled off): the camera's background colour at the horizon (where the fog meets it),
// darker overhead, a faint glow along the horizon line.
inline constexpr const char* kSkyFragment = R"(
in vec4 vNear;
in vec4 vFar;
uniform vec3 uSky;
layout(location = 0) out vec4 fragColor;
)" ZORV_GLSL_SHOULDER R"(
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float up = dir.y;
    vec3 c = mix(uSky, uSky * 0.45, smoothstep(0.0, 0.8, up));
    c = mix(c, uSky * 0.7, smoothstep(0.0, -0.6, up));
    c += uSky * 0.35 * exp(-abs(up) * 12.0);
    fragColor = vec4(shoulder(c), 0.0);
}
)";

// Bright parts of the frame (soft threshold), the input of the glow; four bilinear taps at
// uTexel * (+-0.5, +-0.5) average a block of 2x2 (uTexel one source texel) or 4x4 source
// texels (uTexel two), so one pass both thresholds and shrinks the frame. The frame holds
// rolled-off values (see ZORV_GLSL_SHOULDER); each tap is brought back to its linear value.
inline constexpr const char* kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uTexel;      // source texel size
uniform float uThreshold;
uniform float uKnee;
layout(location = 0) out vec4 fragColor;
)" ZORV_GLSL_SHOULDER R"(
// The linear colour of one tap: the colour with the roll-off undone, or, where the alpha
// (the brightest channel over 8) says more, that colour scaled up to it.
vec3 linear(vec2 uv) {
    vec4 t = texture(uSrc, uv);
    vec3 c = unshoulder(t.rgb);
    float m = max(c.r, max(c.g, c.b));
    return c * (max(t.a * 8.0, m) / max(m, 1e-3));
}
void main() {
    vec3 c = linear(vUv + uTexel * vec2(-0.5, -0.5));
    c += linear(vUv + uTexel * vec2(0.5, -0.5));
    c += linear(vUv + uTexel * vec2(-0.5, 0.5));
    c += linear(vUv + uTexel * vec2(0.5, 0.5));
    c *= 0.25;
    float br = max(c.r, max(c.g, c.b));
    float soft = clamp(br - uThreshold + uKnee, 0.0, 2.0 * uKnee);
    soft = soft * soft / (4.0 * uKnee + 1e-4);
    float k = max(soft, br - uThreshold) / max(br, 1e-4);
    fragColor = vec4(c * k, 1.0);
}
)";

// The glow at 1/4 size, two outputs: the halo, a Gaussian of sigma 1.4 texels over the 5x5
// texels of this frame's bright parts around each one, in 3x3 bilinear fetches (the outer
// fetch of each row and column lands between the first and second neighbour with their
// summed weight); and, added to it in the first output, the haze: a wide, soft blur of the
// previous frame's halo, 25 bilinear taps on a 5x5 grid spaced 4 texels apart (each tap set
// half a texel off so that it averages 2x2 texels), weighted by a Gaussian of the distance
// (sigma 8 texels): a reach of some 16 texels, 64 screen pixels, to every side. The second
// output is the halo alone at half its value (8 bits, up to 2), for the next frame's haze.
inline constexpr const char* kHaloFragment = R"(
in vec2 vUv;
uniform sampler2D uSrc;       // this frame's bright parts
uniform sampler2D uPrevHalo;  // the previous frame's halo at half its value, the same size
uniform vec2 uTexel;          // texel size of both
uniform float uHaze;          // weight of the haze; 0: none (uPrevHalo not read)
uniform float uGlow;          // strength of the whole glow
layout(location = 0) out vec4 glowColor;
layout(location = 1) out vec4 haloColor;
void main() {
    const float o[3] = float[3](-1.3174954, 0.0, 1.3174954);
    const float w[3] = float[3](0.3471215, 0.3057571, 0.3471215);
    vec3 halo = vec3(0.0);
    for (int y = 0; y < 3; ++y) {
        vec3 row = vec3(0.0);
        for (int x = 0; x < 3; ++x) row += texture(uSrc, vUv + vec2(o[x], o[y]) * uTexel).rgb * w[x];
        halo += row * w[y];
    }
    vec3 haze = vec3(0.0);
    if (uHaze > 0.0) {
        float total = 0.0;
        for (int y = -2; y <= 2; ++y) {
            for (int x = -2; x <= 2; ++x) {
                vec2 d = vec2(float(x), float(y)) * 4.0;
                float k = exp(-dot(d, d) / 128.0);
                haze += texture(uPrevHalo, vUv + (d + 0.5) * uTexel).rgb * k;
                total += k;
            }
        }
        haze *= 2.0 * uHaze / total;
    }
    glowColor = vec4((halo + haze) * uGlow, 1.0);
    haloColor = vec4(halo * 0.5, 1.0);
}
)";

// The glow of kFinishFragment laid into the frame itself by the same screen blend, for a
// capture.
inline constexpr const char* kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uGlow;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uGlow, vUv).rgb, 1.0);
}
)";

// The frame onto the window (the same size, or stretched to it): as it is, or with the glow
// (kHaloFragment's halo and haze) laid over it by a screen blend, frame + glow * (1 - frame):
// exactly additive over the dark parts, rolling off towards white over bright ones, never
// clipping.
inline constexpr const char* kFinishFragment = R"(
in vec2 vUv;
uniform sampler2D uSrc;
uniform sampler2D uGlow;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 f = texture(uSrc, vUv).rgb;
    vec3 g = texture(uGlow, vUv).rgb;
    fragColor = vec4(f + g * (1.0 - f), 1.0);
}
)";

inline constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSrc;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSrc, vUv).rgb, 1.0);
}
)";

}  // namespace zorv::glsl
