#pragma once
// GLSL for the 3D pass. Colours arrive as authored (sRGB), lighting happens in
// linear light and the result goes back to sRGB for the screen. Gamma is taken
// as 2 (squares and square roots): close to sRGB's curve and far cheaper per
// pixel on a software renderer.
//
// Meshes are drawn instanced: every object of one shape and look goes in one
// draw call, its pose, colour and gloss read per instance, because each draw
// call has a fixed cost that adds up quickly on a software renderer.
//
// No source carries a #version line: GlProgram puts the target's in front
// (GLSL 3.30 on the desktop, GLSL ES 3.00 in the browser), so every source
// keeps to what the two languages share.
namespace Platform::SceneShaders {

// The surface looks, chosen when a program is built (MODE is defined in front):
// 0 lit and glossy, 1 glass, 2 unlit, 3 matte. Glossy balls are lit per pixel
// for a crisp highlight; glass and matte surfaces per vertex, because their
// large areas would otherwise cost most of the frame on the CPU and their light
// changes slowly across them.
inline constexpr const char* kLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;

const vec3 kToLight = vec3(-0.3522, 0.7924, -0.4843);
const vec3 kLight = vec3(1.0, 0.97, 0.92);

// Linear colour and alpha of a surface point; gloss is (smoothness, shininess).
vec4 Shade(vec3 world, vec3 n, vec4 color, vec2 gloss) {
    vec3 base = color.rgb * color.rgb;
    vec3 v = normalize(uCameraPosition - world);
    if (dot(n, v) < 0.0) n = -n; // seen from behind: its other side
    float halfLambert = dot(n, kToLight) * 0.5 + 0.5;
    vec3 ambient = mix(uSkyBottom * 1.2 + 0.04, uSkyTop * 1.4 + 0.10, n.y * 0.5 + 0.5);
#if MODE == 3
    return vec4(base * (ambient * 0.55 + halfLambert * halfLambert * kLight * 0.85), color.a);
#else
    // Schlick's stand-in for pow(x, n): one division instead of a log and an exp.
    float nh = max(dot(n, normalize(kToLight + v)), 0.0);
    float specular = nh / (gloss.y - gloss.y * nh + nh) * (0.04 + 1.36 * gloss.x * gloss.x);
    float rim = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    rim *= rim;
    float fresnel = rim * rim;
#if MODE == 1
    // Glass: mostly the sky it reflects at grazing angles, plus the highlight.
    vec3 c = base * ambient * 0.5 + uSkyTop * (0.5 + 2.0 * fresnel) + 0.1 * fresnel + specular * kLight;
    return vec4(c, clamp(color.a * 0.55 + fresnel * 0.6 + specular, 0.0, 1.0));
#else
    float up = clamp(reflect(-v, n).y * 0.8 + 0.4, 0.0, 1.0);
    vec3 environment = mix(uSkyBottom, uSkyTop * 2.2 + 0.15, up);
    vec3 c = base * (ambient * 0.55 + halfLambert * halfLambert * kLight * 0.85) + specular * kLight
           + environment * fresnel * gloss.x * 0.45;
    return vec4(c, color.a);
#endif
#endif
}
)";

inline constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;      // locations 2 to 5
layout(location = 6) in vec3 iNormal0;    // the normal matrix, by columns
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec2 iGloss;
uniform mat4 uViewProjection;
)";

// The gloss rides in the spare fourth components of the position and the normal:
// the same on every vertex of an instance, so interpolating it changes nothing,
// and a software renderer stores and sets up one input fewer per triangle.
inline constexpr const char* kPixelLitVertex = R"(
out vec4 vWorld;  // xyz: position, w: smoothness
out vec4 vNormal; // xyz: normal, w: shininess
flat out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = vec4(world.xyz, iGloss.x);
    vNormal = vec4(mat3(iNormal0, iNormal1, iNormal2) * aNormal, iGloss.y);
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kPixelLitFragment = R"(
in vec4 vWorld;
in vec4 vNormal;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
#if MODE == 2
    fragColor = vColor;
#else
    vec4 c = Shade(vWorld.xyz, normalize(vNormal.xyz), vColor, vec2(vWorld.w, vNormal.w));
    fragColor = vec4(sqrt(clamp(c.rgb, 0.0, 1.0)), c.a);
#endif
}
)";

inline constexpr const char* kVertexLitVertex = R"(
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec4 c = Shade(world.xyz, normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal), iColor, iGloss);
    vColor = vec4(sqrt(clamp(c.rgb, 0.0, 1.0)), c.a);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kVertexLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A soft round shadow on the board under a ball or a container. Per instance:
// the centre (x, z), the radius and the strength.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 9) in vec4 iShadow;
uniform mat4 uViewProjection;
out vec2 vOffset;
flat out float vStrength;
void main() {
    vOffset = aPosition.xz * 2.0;
    vStrength = iShadow.w;
    vec3 world = vec3(iShadow.x + aPosition.x * 2.0 * iShadow.z, 0.004, iShadow.y + aPosition.z * 2.0 * iShadow.z);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
in vec2 vOffset;
flat in float vStrength;
out vec4 fragColor;
void main() {
    float a = vStrength * (1.0 - smoothstep(0.0, 1.0, length(vOffset)));
    fragColor = vec4(0.0, 0.0, 0.02, a * a);
}
)";

// Full-screen background: a calm vertical gradient with a soft glow behind the
// board, worked out per vertex of a coarse grid so each pixel only interpolates.
inline constexpr const char* kBackgroundVertex = R"(
layout(location = 0) in vec2 aUv;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec2 uAspect;
out vec4 vColor;
void main() {
    vec3 color = mix(uBottom, uTop, smoothstep(0.0, 1.0, aUv.y));
    vec2 d = (aUv - vec2(0.5, 0.55)) * uAspect;
    vColor = vec4(color + vec3(0.06, 0.07, 0.10) * exp(-dot(d, d) * 5.0), 1.0);
    gl_Position = vec4(aUv * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* kBackgroundFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";


// Emblems: a flat mark facing the viewer on the front of an object, its shape
// worked out per pixel from a distance field so that it stays crisp at any size.
// Per instance: the centre and radius of the object, the ink colour and the
// emblem's index (Platform::Emblem).
inline constexpr const char* kEmblemVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 9) in vec4 iCentre;
layout(location = 10) in vec4 iInk;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vSymbol;
flat out vec3 vInk;
flat out int vEmblem;
void main() {
    vSymbol = aPosition.xy * 2.0;
    vInk = iInk.rgb;
    vEmblem = int(iInk.a + 0.5);
    vec3 toEye = normalize(uCameraPosition - iCentre.xyz);
    // On the plane that touches the front of the object, square to the line of
    // sight, so it is in front of the surface everywhere; upright as the camera.
    vec3 right = normalize(uCameraRight - toEye * dot(uCameraRight, toEye));
    vec3 up = uCameraUp - toEye * dot(uCameraUp, toEye);
    up = normalize(up - right * dot(up, right));
    float size = iCentre.w * 1.3;
    vec3 world = iCentre.xyz + toEye * iCentre.w * 1.02 + (right * aPosition.x + up * aPosition.y) * size;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kEmblemFragment = R"(
in vec2 vSymbol;
flat in vec3 vInk;
flat in int vEmblem;
out vec4 fragColor;

float Box(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float Star(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Heart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - 0.35355339;
    vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
float Triangle(vec2 p, float r) {
    const float k = 1.7320508;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}

// Signed distance to the emblem's edge, negative inside; the emblem spans about -0.9 to 0.9.
float Emblem(vec2 p) {
    if (vEmblem == 0) return Star(p * vec2(1.0, 1.0) + vec2(0.0, 0.08), 0.95, 0.45);
    if (vEmblem == 1) return Heart(p * 0.62 + vec2(0.0, 0.56)) / 0.62;
    if (vEmblem == 2) return abs(length(p) - 0.6) - 0.22;
    if (vEmblem == 3) return Triangle(p + vec2(0.0, 0.22), 0.92) - 0.04;
    if (vEmblem == 4) return min(Box(p, vec2(0.85, 0.26)), Box(p, vec2(0.26, 0.85)));
    vec2 q = vec2(p.x + p.y, p.y - p.x) * 0.70710678;
    return Box(q, vec2(0.58)) - 0.04;
}

void main() {
    float d = Emblem(vSymbol);
    float aa = max(fwidth(d), 1e-4);
    float ink = 1.0 - smoothstep(-aa, aa, d);
    // A thin halo of the opposite tone keeps the edge readable where the light is strong.
    float halo = 1.0 - smoothstep(0.12 - aa, 0.12 + aa, d);
    vec3 haloColor = vec3(1.0) - vInk;
    float alpha = max(ink, halo * 0.45);
    if (alpha <= 0.0) discard;
    fragColor = vec4(mix(haloColor, vInk, ink / max(alpha, 1e-4)), alpha);
}
)";

} // namespace Platform::SceneShaders
