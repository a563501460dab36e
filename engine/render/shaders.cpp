// GLSL ES 3.00 sources of the renderer. Lighting and fog are per vertex (the sun's part kept apart so shadows
// dim only the sun) and the fragment stage does only the shadow lookup and one multiply-add: the software
// rasteriser the game must run on pays per pixel, and per interpolated component of every triangle.

#include "engine/render/gl_program.h"

namespace engine::render_detail {

#define VANTER_SKY_COLOR                                               \
  "uniform vec3 uZenith;\n"                                            \
  "uniform vec3 uHorizon;\n"                                           \
  "uniform vec3 uGroundSky;\n"                                         \
  "vec3 SkyColor(vec3 d) {\n"                                          \
  "  if (d.y >= 0.0) return mix(uHorizon, uZenith, pow(d.y, 0.55));\n" \
  "  return mix(uHorizon, uGroundSky, clamp(-d.y * 4.0, 0.0, 1.0));\n" \
  "}\n"

#define VANTER_INSTANCE_INPUTS                \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aNormal;\n"   \
  "layout(location = 2) in vec4 aColor;\n"    \
  "layout(location = 3) in vec4 iRow0;\n"     \
  "layout(location = 4) in vec4 iRow1;\n"     \
  "layout(location = 5) in vec4 iRow2;\n"     \
  "layout(location = 6) in vec4 iTint;\n"     \
  "layout(location = 7) in vec4 iParams;\n"

// The lighting of a vertex: its fogged colour in full sun, the part of it a shadow takes away, and its shadow
// map coordinates. It places the vertex too.
#define VANTER_LIGHT_VERTEX \
  VANTER_INSTANCE_INPUTS VANTER_SKY_COLOR                                                                        \
  "uniform mat4 uViewProjection;\n" /* camera-relative: the camera sits at the origin */                        \
  "uniform mat4 uShadowMatrix;\n"   /* camera-relative position to shadow map coordinates 0..1 */               \
  "uniform vec3 uSunDirection;\n"   /* towards the sun */                                                       \
  "uniform vec3 uSunColor;\n"                                                                                    \
  "uniform vec3 uAmbientSky;\n"                                                                                  \
  "uniform vec3 uAmbientGround;\n"                                                                               \
  "uniform vec3 uFog;\n" /* start, 1 / (end - start), strength */                                               \
  "uniform float uShadowNormalOffset;\n"                                                                         \
  "uniform vec2 uShadowParams;\n" /* tap offset in texels of the map, strength (0 when there is no map) */      \
  "void Light(out vec4 lit, out vec3 sunPart, out vec3 shadow) {\n"                                              \
  "  vec4 p4 = vec4(aPosition, 1.0);\n"                                                                          \
  "  vec3 p = vec3(dot(iRow0, p4), dot(iRow1, p4), dot(iRow2, p4));\n"                                           \
  "  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);\n"                                                               \
  "  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);\n"                                                               \
  "  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);\n"                                                               \
  /* The cofactor matrix turns normals right under any scale; its sign follows mirroring. */                    \
  "  vec3 x12 = cross(c1, c2);\n"                                                                                \
  "  vec3 n = normalize(x12 * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z);\n"             \
  "  n *= sign(dot(c0, x12));\n"                                                                                 \
  "  float ndl = dot(n, uSunDirection);\n"                                                                       \
  "  vec3 sun = uSunColor * clamp(ndl * 0.85 + 0.15, 0.0, 1.0);\n"                                               \
  "  float dist = length(p);\n"                                                                                  \
  "  vec3 view = p / max(dist, 1e-4);\n"                                                                         \
  "  float rim = 1.0 - clamp(-dot(n, view), 0.0, 1.0);\n"                                                        \
  "  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uAmbientSky * (rim * rim * rim * 0.3);\n" \
  "  vec4 color = aColor * iTint;\n"                                                                             \
  "  float f = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;\n"                                            \
  "  f *= 2.0 - f;\n"                                                                                            \
  /* colour * (ambient + sun * lit) mixed with the fog by f, as A - S * (1 - lit): the shadow's part is one */  \
  /* multiply-add after the lookup. */                                                                          \
  "  vec3 unfogged = color.rgb * (1.0 - f);\n"                                                                   \
  "  vec3 sunLit = unfogged * sun;\n"                                                                            \
  "  lit = vec4(unfogged * ambient + sunLit + SkyColor(view) * f, color.a);\n"                                   \
  "  sunPart = sunLit * (iParams.x * uShadowParams.y);\n"                                                        \
  "  shadow = (uShadowMatrix * vec4(p + n * uShadowNormalOffset, 1.0)).xyz;\n"                                   \
  "  gl_Position = uViewProjection * vec4(p, 1.0);\n"                                                            \
  "}\n"

// How much of the sun a shadow takes away at map coordinates s, 0 to 1. No branch: the software rasteriser runs
// both sides of one anyway. Outside the map the fade is zero; beyond its far plane nothing was drawn, and nearer
// than its near plane the compare's reference clamps to 0 (lit).
#define VANTER_SHADOW_LOOKUP \
  "precision highp sampler2DShadow;\n"                                                                           \
  "uniform sampler2DShadow uShadowMap;\n"                                                                        \
  "uniform vec3 uShadowWindow;\n" /* map coordinates to the reach around the camera's own focus: s * z + xy */  \
  "float Shade(vec3 s) {\n"                                                                                      \
  "  vec3 t = vec3(uShadowParams.x, uShadowParams.x, 0.0);\n"                                                    \
  "  float lit = 0.5 * (texture(uShadowMap, s - t) + texture(uShadowMap, s + t));\n"                             \
  /* Fade out towards the border of the reach around the camera's own focus, which moves smoothly and lies */   \
  /* inside the map wherever its stepping focus is: no hard line, and no jump when the focus steps. */          \
  "  vec2 v = s.xy * uShadowWindow.z + uShadowWindow.xy;\n"                                                      \
  "  vec2 edge = min(v, 1.0 - v);\n"                                                                             \
  "  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * step(s.z, 1.0);\n"                               \
  "  return fade * (1.0 - lit);\n"                                                                               \
  "}\n"

const char* const kLitVertex =
    "#version 300 es\n"
    "precision highp float;\n" VANTER_LIGHT_VERTEX
    "out vec4 vLit;\n"     // the fogged colour in full sun; alpha
    "out vec3 vSun;\n"     // the part of it a shadow takes away
    "out vec3 vShadow;\n"  // shadow map coordinates
    "void main() {\n"
    "  Light(vLit, vSun, vShadow);\n"
    "}\n";

const char* const kLitFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform vec2 uShadowParams;\n" VANTER_SHADOW_LOOKUP
    "in vec4 vLit;\n"
    "in vec3 vSun;\n"
    "in vec3 vShadow;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = vec4(vLit.rgb - vSun * Shade(vShadow), vLit.a);\n"
    "}\n";

// A model small on screen, lit with its shadow per vertex: its triangles cover a few pixels each, and the
// rasteriser shades whole blocks of four by four pixels for each, so a lookup per pixel would be paid many times
// over for every pixel it shows.
const char* const kVertexLitVertex =
    "#version 300 es\n"
    "precision highp float;\n" VANTER_LIGHT_VERTEX VANTER_SHADOW_LOOKUP
    "out vec4 vColor;\n"
    "void main() {\n"
    "  vec4 lit;\n"
    "  vec3 sunPart, shadow;\n"
    "  Light(lit, sunPart, shadow);\n"
    "  vColor = vec4(lit.rgb - sunPart * Shade(shadow), lit.a);\n"
    "}\n";

const char* const kVertexLitFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = vColor;\n"
    "}\n";

const char* const kShadowVertex =
    "#version 300 es\n"
    "precision highp float;\n" VANTER_INSTANCE_INPUTS
    "uniform mat4 uLightMatrix;\n"
    "void main() {\n"
    "  vec4 p4 = vec4(aPosition, 1.0);\n"
    "  gl_Position = uLightMatrix * vec4(dot(iRow0, p4), dot(iRow1, p4), dot(iRow2, p4), 1.0);\n"
    "}\n";

const char* const kShadowFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "void main() {}\n";

const char* const kScreenVertex =
    "#version 300 es\n"
    "precision highp float;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

// The point on the far plane under each corner of the screen's triangle. The view is a rotation and the far
// plane lies at one depth, so that point is affine in the screen position and is interpolated exactly.
const char* const kSkyVertex =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform mat4 uInverseViewProjection;\n"  // rotation-only view
    "out vec3 vFar;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);\n"
    "  vFar = far.xyz / far.w;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"  // on the far plane: drawn only where nothing else is
    "}\n";

// A helper context's share of the opaque models merged into the window by depth: its colour where it drew
// something nearer than what the window holds.
const char* const kMergeFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform highp sampler2D uColor;\n"
    "uniform highp sampler2D uDepth;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  ivec2 p = ivec2(gl_FragCoord.xy);\n"
    "  float depth = texelFetch(uDepth, p, 0).r;\n"
    "  if (depth >= 1.0) discard;\n"  // nothing drawn there
    "  fragColor = texelFetch(uColor, p, 0);\n"
    "  gl_FragDepth = depth;\n"
    "}\n";

// The helper's depth of shadow casters, its corner at map texel uCorner, into the map: the depth test keeps the
// nearer of the two.
const char* const kShadowMergeFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform highp sampler2D uDepth;\n"
    "uniform ivec2 uCorner;\n"
    "void main() {\n"
    "  gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy) - uCorner, 0).r;\n"
    "}\n";

const char* const kSkyFragment =
    "#version 300 es\n"
    "precision highp float;\n" VANTER_SKY_COLOR
    "uniform vec3 uSunDirection;\n"
    "uniform vec3 uSunColor;\n"
    "uniform vec2 uStarsGlow;\n"  // star amount 0..1, sun glow
    "in vec3 vFar;\n"
    "out vec4 fragColor;\n"
    "float Hash(vec3 p) {\n"
    "  p = fract(p * 0.3183099 + 0.1);\n"
    "  p *= 17.0;\n"
    "  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));\n"
    "}\n"
    "void main() {\n"
    "  vec3 d = normalize(vFar);\n"
    "  vec3 c = SkyColor(d);\n"
    // The glow's powers by squaring: a dozen multiplies cost the rasteriser less than a logarithm and two exponentials.
    "  float x = max(dot(d, uSunDirection), 0.0);\n"
    "  float x4 = x * x; x4 *= x4;\n"
    "  float x8 = x4 * x4, x16 = x8 * x8, x128 = x16 * x16; x128 *= x128; x128 *= x128;\n"
    "  float x256 = x128 * x128, x512 = x256 * x256;\n"
    "  c += uSunColor * uStarsGlow.y * (x512 * x256 * x128 * x4 * 1.5 + x16 * x8 * 0.18);\n"  // x^900, x^24
    // Stars fade out towards the horizon, so below it they add nothing.
    "  if (uStarsGlow.x > 0.0) {\n"
    "    vec3 cell = floor(d * 320.0);\n"
    "    float h = Hash(cell);\n"
    "    float star = step(0.9965, h) * (0.5 + 0.5 * fract(h * 931.0));\n"
    "    c += vec3(star) * uStarsGlow.x * clamp(d.y * 6.0, 0.0, 1.0);\n"
    "  }\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

const char* const kParticleVertex =
    "#version 300 es\n"
    "precision highp float;\n"
    "layout(location = 0) in vec2 aCorner;\n"
    "layout(location = 1) in vec4 iCenterSize;\n"  // camera-relative centre, size
    "layout(location = 2) in vec4 iColor;\n"
    "layout(location = 3) in vec4 iStreak;\n"  // streak vector (zero: round), adds light
    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uRight;\n"
    "uniform vec3 uUp;\n"
    "out vec2 vCorner;\n"
    "out vec4 vColor;\n"
    "out float vAdditive;\n"
    "void main() {\n"
    "  float half_ = iCenterSize.w * 0.5;\n"
    "  vec3 right = uRight * half_;\n"
    "  vec3 up = uUp * half_;\n"
    "  vec3 forward = cross(uRight, uUp);\n"
    "  vec3 along = iStreak.xyz - forward * dot(iStreak.xyz, forward);\n"  // the streak as seen on screen
    "  float len = length(along);\n"
    "  if (len > 1e-4) {\n"
    "    up = along / len * (half_ + 0.5 * len);\n"
    "    right = normalize(cross(forward, along)) * half_;\n"
    "  }\n"
    "  vec3 p = iCenterSize.xyz + right * aCorner.x + up * aCorner.y;\n"
    "  vCorner = aCorner;\n"
    "  vColor = iColor;\n"
    "  vAdditive = iStreak.w;\n"
    "  gl_Position = uViewProjection * vec4(p, 1.0);\n"
    "}\n";

const char* const kParticleFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec2 vCorner;\n"
    "in vec4 vColor;\n"
    "in float vAdditive;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float d = dot(vCorner, vCorner);\n"
    "  float a = vColor.a * clamp((1.0 - d) * 3.0, 0.0, 1.0);\n"
    "  if (a <= 0.003) discard;\n"
    "  fragColor = vec4(vColor.rgb * a, a * (1.0 - vAdditive));\n"  // premultiplied; no cover when adding
    "}\n";

const char* const kRibbonVertex =
    "#version 300 es\n"
    "precision highp float;\n"
    "layout(location = 0) in vec3 aPosition;\n"  // camera-relative
    "layout(location = 1) in vec4 aColor;\n"
    "uniform mat4 uViewProjection;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "  vColor = vec4(aColor.rgb * aColor.a, aColor.a);\n"  // premultiplied
    "  gl_Position = uViewProjection * vec4(aPosition, 1.0);\n"
    "}\n";

const char* const kRibbonFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vColor; }\n";

// Fast approximate anti-aliasing over the scene's colour: where the luma changes sharply, blend along the
// edge. Used when the window has no multisampling (the software rasteriser shades every sample of a
// multisampled pixel, which costs more than this pass). It runs in two passes because the rasteriser runs
// both sides of every branch but skips a block of pixels whose stencil test fails: the first marks the
// edges in the stencil with the cheap test alone, the second blends only there. Elsewhere the window keeps
// the scene as drawn.
#define VANTER_FXAA_EDGE_TEST                                                                                         \
  "uniform sampler2D uScene;\n"                                                                                       \
  "uniform vec2 uTexel;\n" /* 1 / size */                                                                             \
  "float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"                                                \
  "vec3 Texel(ivec2 p, ivec2 hi) { return texelFetch(uScene, clamp(p, ivec2(0), hi), 0).rgb; }\n"                     \
  "float lNW, lNE, lSW, lSE, lMin, lMax;\n" /* The five taps of the test fall on texel centres: fetched, not filtered \
                                               (a filtered tap reads four). */                                        \
  "bool Flat() {\n"                                                                                                   \
  "  ivec2 p = ivec2(gl_FragCoord.xy);\n"                                                                             \
  "  ivec2 hi = textureSize(uScene, 0) - 1;\n"                                                                        \
  "  float lM = Luma(texelFetch(uScene, p, 0).rgb);\n"                                                                \
  "  lNW = Luma(Texel(p + ivec2(-1, -1), hi));\n"                                                                     \
  "  lNE = Luma(Texel(p + ivec2(1, -1), hi));\n"                                                                      \
  "  lSW = Luma(Texel(p + ivec2(-1, 1), hi));\n"                                                                      \
  "  lSE = Luma(Texel(p + ivec2(1, 1), hi));\n"                                                                       \
  "  lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));\n"                                                            \
  "  lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));\n"                                                            \
  "  return lMax - lMin < max(0.05, lMax * 0.125);\n"                                                                 \
  "}\n"

const char* const kFxaaEdgeFragment =
    "#version 300 es\n"
    "precision highp float;\n" VANTER_FXAA_EDGE_TEST
    "void main() {\n"
    "  if (Flat()) discard;\n"
    "}\n";

const char* const kFxaaFragment =
    "#version 300 es\n"
    "precision highp float;\n" VANTER_FXAA_EDGE_TEST
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec2 uv = gl_FragCoord.xy * uTexel;\n"
    "  if (Flat()) { fragColor = vec4(texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb, 1.0); return; }\n"
    "  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));\n"
    "  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);\n"
    "  float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);\n"
    "  dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;\n"
    "  vec3 a = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, uv + dir * (2.0 / 3.0 - "
    "0.5)).rgb);\n"
    "  vec3 b = a * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);\n"
    "  float lB = Luma(b);\n"
    "  fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);\n"
    "}\n";

const char* const kWipeFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform float uCoverage;\n"  // 0 open .. 1 closed
    "uniform vec4 uColor;\n"
    "uniform vec3 uCell;\n"  // cell size in pixels, cells across, cells up
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec2 cell = gl_FragCoord.xy / uCell.x;\n"
    "  vec2 local = fract(cell) - 0.5;\n"
    "  float diagonal = clamp((floor(cell.x) + floor(cell.y)) / max(uCell.y + uCell.z, 1.0), 0.0, 1.0);\n"
    "  float t = clamp(uCoverage * 1.6 - diagonal * 0.6, 0.0, 1.0) * 1.1;\n"
    "  float d = abs(local.x) + abs(local.y);\n"  // a diamond that grows to fill its cell
    "  float a = clamp((t - d) * uCell.x * 0.5, 0.0, 1.0) * uColor.a;\n"
    "  if (a <= 0.0) discard;\n"
    "  fragColor = vec4(uColor.rgb * a, a);\n"
    "}\n";

}  // namespace engine::render_detail
