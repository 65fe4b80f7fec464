// The shaders, written in the common part of GLSL 3.30 and GLSL ES 3.00 (their version line is put in front when
// they are built). The lit shader is kept lean because llvmpipe runs it for every pixel on the CPU: one sun with a
// hemisphere ambient, optional shadow taps and up to four point lights.
#include "engine/render/GlShaders.h"

#include <vector>

namespace engine::gl {

namespace {

// Turns the GLSL sources at the end of the file into linked GL programs. A lit variant's switches
// become a block of defines, which BuildProgram splices into both stages before each goes through
// Compile, and a Find method then looks up the uniform locations in the linked program. Failures
// travel as values: a failed stage gives 0 and a failed build an empty Program, with the driver's
// log appended to the caller's error string. Feature names and uniform names are matched as plain
// text, so a rename must be made in the shader source and in the C++ strings together.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminating zero and is 0 when the driver has no log. The
    // extra zeroed byte means the buffer is never empty and always ends in a zero, so appending it
    // as a C string works in both cases.
    std::vector<char> log(static_cast<std::size_t>(len) + 1, '\0');
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    error += log.data();
    // A shader object that failed to compile still exists, so it has to be deleted before 0 is
    // returned in its place.
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                     const std::string& defines) {
  // The version line (GLSL 3.30 or GLSL ES 3.00, whichever the context speaks) must come first, the defines next.
  auto withDefines = [&](const char* source) { return kShaderHeader + defines + source; };
  const std::string vsText = withDefines(vertexSource), fsText = withDefines(fragmentSource);
  const GLuint vs = Compile(GL_VERTEX_SHADER, vsText.c_str(), error);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fsText.c_str(), error);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return Program();
  }
  Program program(glCreateProgram());
  glAttachShader(program.get(), vs);
  glAttachShader(program.get(), fs);
  glLinkProgram(program.get());
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
    error += log;
    return Program();
  }
  return program;
}

std::uint32_t LitVariant::Key() const {
  // Packs the variant into one number: the five switches in bits 0 to 4, the fog mode in bits 5
  // and 6, the light count from bit 7 up. Lit with shadows, fog mode 2 and 3 lights gives 1 + 8 +
  // 64 + 384 = 457. The fog mode must stay within 0..3: a 4 would add 128, the same as one more
  // light, and two different variants would share a key. The largest key in range is 639, so none
  // equals the ~0u that the backend's currentLit_ starts with.
  return (lit ? 1u : 0u) | (cutout ? 2u : 0u) | (normalMap ? 4u : 0u) | (shadows ? 8u : 0u) | (gloss ? 16u : 0u) |
         static_cast<std::uint32_t>(fogMode) << 5 | static_cast<std::uint32_t>(pointLights) << 7;
}

// Must cover the same members as Key. A member that changed the text but not the key would let two
// different programs share one key.
std::string LitVariant::Defines() const {
  std::string d;
  // The shader tests the switches with #ifdef, so a switch that is off must be left out
  // altogether; defining it as 0 would still turn it on.
  if (lit) d += "#define LIT\n";
  if (cutout) d += "#define CUTOUT\n";
  if (normalMap) d += "#define NORMALMAP\n";
  if (shadows) d += "#define SHADOWS\n";
  if (gloss) d += "#define GLOSS\n";
  // These two are written even when 0, because the shader compares their values in #if lines and
  // GLSL does not accept an undefined name there.
  d += "#define FOG_MODE " + std::to_string(fogMode) + "\n";
  d += "#define POINT_LIGHTS " + std::to_string(pointLights) + "\n";
  return d;
}

void LitUniforms::Find(GLuint p) {
  // The program must be linked, but need not be the one in use. A uniform that this variant
  // compiles out, such as uBumpMap without NORMALMAP, gets location -1, and GL silently ignores
  // values set there, so callers can set the same uniforms for every variant.
  auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
  viewProj = u("uViewProj");
  shadowMatrix = u("uShadowMatrix");
  tiling = u("uTiling");
  normalBias = u("uNormalBias");
  mainTex = u("uMainTex");
  color = u("uColor");
  emission = u("uEmission");
  cutoff = u("uCutoff");
  shadowMap = u("uShadowMap");
  sunDir = u("uSunDir");
  sunColor = u("uSunColor");
  ambSky = u("uAmbSky");
  ambEq = u("uAmbEq");
  ambGround = u("uAmbGround");
  cameraPos = u("uCameraPos");
  fogMode = u("uFogMode");
  fogColor = u("uFogColor");
  fogParams = u("uFogParams");
  // The plain array name gives the location of element 0, from which several elements can be set
  // in one call.
  pointPos = u("uPointPos");
  pointColor = u("uPointColor");
  gloss = u("uGloss");
  bumpMap = u("uBumpMap");
  shadowRect = u("uShadowRect");
}

void DynamicUniforms::Find(GLuint p) {
  auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
  viewProj = u("uViewProj");
  mainTex = u("uMainTex");
  color = u("uColor");
  // Here the fog mode is a real uniform read at run time, so one dynamic program serves all four
  // modes, unlike the lit program with its compiled variants.
  fogMode = u("uFogMode");
  fogColor = u("uFogColor");
  fogParams = u("uFogParams");
  cameraPos = u("uCameraPos");
}

void SkyUniforms::Find(GLuint p) {
  auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
  invViewProj = u("uInvViewProj");
  cameraPos = u("uCameraPos");
  top = u("uTop");
  horizon = u("uHorizon");
  ground = u("uGround");
  sunDir = u("uSunDir");
  sunColor = u("uSunColor");
  sunSize = u("uSunSize");
  exposure = u("uExposure");
  fogMode = u("uFogMode");
  fogColor = u("uFogColor");
  outline = u("uOutline");
  cut = u("uCut");
}

// llvmpipe reads a uniform in a fragment shader anew for every block of pixels it shades, at about the cost of a
// texture lookup per vec3, while a flat varying costs nearly nothing. So the vertex shader hands the fragment
// shader every per-draw value it needs as a flat varying, worked out once per vertex.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uTiling;
uniform float uNormalBias;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEq;
uniform vec3 uAmbGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform float uGloss;
uniform vec2 uShadowRect;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
out vec3 vWorldPos;
out vec3 vToCamera;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
flat out vec4 fColor;
flat out vec4 fEmissionGloss;
flat out vec4 fSunDirCutoff;
flat out vec3 fSunColor;
flat out vec3 fAmbEq;
flat out vec3 fAmbUp;
flat out vec3 fAmbDown;
flat out vec4 fFog;              // colour, density
flat out vec4 fFogEndShadowRect;  // linear fog's end and 1 / (end - start), the drawn part of the shadow map
#if POINT_LIGHTS > 0
flat out vec4 fPoint0;  // the nearest point light's position and range; the others stay uniforms
flat out vec3 fPoint0Color;
#endif
void main() {
  vec4 wp = aModel * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(aModel) * aNormal);
  vWorldPos = wp.xyz;
  vToCamera = uCameraPos - wp.xyz;
  vNormal = n;
  vUv = aUv * uTiling.xy + uTiling.zw;
#ifdef SHADOWS
  vShadow = (uShadowMatrix * vec4(wp.xyz + n * uNormalBias, 1.0)).xyz;
#else
  vShadow = vec3(0.0);
#endif
  fColor = uColor;
  fEmissionGloss = vec4(uEmission, uGloss);
  fSunDirCutoff = vec4(uSunDir, uCutoff);
  fSunColor = uSunColor;
  // The hemisphere ambient, mix(equator, n.y > 0 ? sky : ground, |n.y|), as equator + up * max(n.y, 0) +
  // down * max(-n.y, 0).
  fAmbEq = uAmbEq;
  fAmbUp = uAmbSky - uAmbEq;
  fAmbDown = uAmbGround - uAmbEq;
  fFog = vec4(uFogColor, uFogParams.x);
  fFogEndShadowRect = vec4(uFogParams.z, 1.0 / max(uFogParams.z - uFogParams.y, 1e-4), uShadowRect);
#if POINT_LIGHTS > 0
  fPoint0 = uPointPos[0];
  fPoint0Color = uPointColor[0];
#endif
  gl_Position = uViewProj * wp;
}
)";

// Every feature is a compile-time variant (LIT, SHADOWS, FOG_MODE, POINT_LIGHTS, GLOSS, CUTOUT, NORMALMAP):
// llvmpipe runs both sides of a branch on a uniform, so a feature switched off by a uniform still costs its full
// price in every pixel.
const char* const kLitFragment = R"(in vec3 vWorldPos;
in vec3 vToCamera;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
flat in vec4 fColor;
flat in vec4 fEmissionGloss;
flat in vec4 fSunDirCutoff;
flat in vec3 fSunColor;
flat in vec3 fAmbEq;
flat in vec3 fAmbUp;
flat in vec3 fAmbDown;
flat in vec4 fFog;
flat in vec4 fFogEndShadowRect;
#if POINT_LIGHTS > 0
flat in vec4 fPoint0;
flat in vec3 fPoint0Color;
#endif
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform sampler2D uBumpMap;
uniform sampler2DShadow uShadowMap;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];

#ifdef NORMALMAP
vec3 PerturbNormal(vec3 n) {
  // A tangent frame from screen derivatives, so meshes need no tangents.
  vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float invmax = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
  vec3 m = texture(uBumpMap, vUv).xyz * 2.0 - 1.0;
  return normalize(mat3(t * invmax, b * invmax, n) * m);
}
#endif

#if POINT_LIGHTS > 0
vec3 PointLight(vec3 n, vec4 positionRange, vec3 color) {
  vec3 l = positionRange.xyz - vWorldPos;
  float d = length(l);
  float att = clamp(1.0 - d / positionRange.w, 0.0, 1.0);
  return color * (att * att * max(dot(n, l / max(d, 1e-4)), 0.0));
}
#endif

void main() {
  vec4 albedo = texture(uMainTex, vUv) * fColor;
#ifdef CUTOUT
  // Only the cutout variant may discard: a discard anywhere in a program stops llvmpipe's early depth test.
  if (albedo.a < fSunDirCutoff.w) discard;
#endif
  vec3 color = albedo.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  n = gl_FrontFacing ? n : -n;
#ifdef NORMALMAP
  n = PerturbNormal(n);
#endif
  vec3 sunDir = fSunDirCutoff.xyz;
  float ndl = max(dot(n, sunDir), 0.0);
#ifdef SHADOWS
  // Soft and hard differ in the sampler's filter, set by the backend: linear filtering compares four texels and
  // blends them for the price of one lookup. Beyond the drawn part of the map (past the shadow distance) is lit.
  vec3 p = clamp(vShadow, vec3(0.0), vec3(fFogEndShadowRect.zw, 1.0));
  float sh = texture(uShadowMap, p);
  sh = all(equal(p.xy, vShadow.xy)) ? sh : 1.0;
#else
  float sh = 1.0;
#endif
  vec3 ambient = fAmbEq + fAmbUp * max(n.y, 0.0) + fAmbDown * max(-n.y, 0.0);
  vec3 light = ambient + fSunColor * (ndl * sh);
#if POINT_LIGHTS > 0
  light += PointLight(n, fPoint0, fPoint0Color);
  for (int i = 1; i < POINT_LIGHTS; ++i) light += PointLight(n, uPointPos[i], uPointColor[i]);
#endif
  color = albedo.rgb * light;
#ifdef GLOSS
  vec3 h = normalize(sunDir + normalize(vToCamera));
  float s = max(dot(n, h), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  color += fSunColor * (s16 * s16 * fEmissionGloss.w * sh * step(0.0, ndl));
#endif
#endif
  color += fEmissionGloss.xyz;
#if FOG_MODE == 1
  float f = clamp((fFogEndShadowRect.x - length(vToCamera)) * fFogEndShadowRect.y, 0.0, 1.0);
  color = mix(fFog.rgb, color, f);
#elif FOG_MODE == 2
  color = mix(fFog.rgb, color, exp(-fFog.w * length(vToCamera)));
#elif FOG_MODE == 3
  float e = fFog.w * length(vToCamera);
  color = mix(fFog.rgb, color, exp(-e * e));
#endif
  fragColor = vec4(color, albedo.a);
}
)";

const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPos, 1.0)); }
)";

const char* const kDepthFragment = R"(void main() {}
)";

const char* const kDynamicVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out vec3 vToCamera;
flat out vec4 fFog;      // colour, density
flat out vec3 fFogMode;  // mode (0 none, 1 linear, 2 exponential, 3 squared), linear fog's end, 1 / (end - start)
void main() {
  vUv = aUv;
  vColor = aColor * uColor;
  vToCamera = uCameraPos - aPos;
  fFog = vec4(uFogColor, uFogParams.x);
  fFogMode = vec3(float(uFogMode), uFogParams.z, 1.0 / max(uFogParams.z - uFogParams.y, 1e-4));
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kDynamicFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec3 vToCamera;
flat in vec4 fFog;
flat in vec3 fFogMode;
out vec4 fragColor;
uniform sampler2D uMainTex;
void main() {
  vec4 c = texture(uMainTex, vUv) * vColor;
  if (fFogMode.x > 0.5) {
    float d = length(vToCamera);
    float e = fFog.w * d;
    float f = fFogMode.x < 1.5 ? clamp((fFogMode.y - d) * fFogMode.z, 0.0, 1.0) : fFogMode.x < 2.5 ? exp(-e) : exp(-e * e);
    c.rgb = mix(fFog.rgb, c.rgb, f);
  }
  fragColor = c;
}
)";

const char* const kSkyVertex = R"(uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uExposure;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec2 uOutline[5];  // the polygon drawn over, as a fan of triangles from its first corner
uniform float uCut;
out vec3 vDir;
flat out float fCut;
flat out vec3 fTop;
flat out vec3 fHorizon;
flat out vec3 fGround;
flat out vec4 fSunDirSize;  // direction, size
flat out vec4 fSunColorFog;  // colour, fog on (1) or off (0)
flat out vec4 fFogColorExposure;
void main() {
  int corner = gl_VertexID % 3;
  vec2 p = uOutline[corner == 0 ? 0 : gl_VertexID / 3 + corner];
  fCut = uCut;
  // Points of the far plane are linear in screen position, so the view direction interpolates exactly.
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = far.xyz / far.w - uCameraPos;
  fTop = uTop;
  fHorizon = uHorizon;
  fGround = uGround;
  fSunDirSize = vec4(uSunDir, uSunSize);
  fSunColorFog = vec4(uSunColor, uFogMode != 0 ? 1.0 : 0.0);
  fFogColorExposure = vec4(uFogColor, uExposure);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vDir;
flat in float fCut;
flat in vec3 fTop;
flat in vec3 fHorizon;
flat in vec3 fGround;
flat in vec4 fSunDirSize;
flat in vec4 fSunColorFog;
flat in vec4 fFogColorExposure;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDir);
  float y = max(dir.y, -fCut);  // below the cut the colour of the picture's clear
  // sqrt and repeated squaring stand in for pow: llvmpipe evaluates this for every sky pixel.
  vec3 c = y > 0.0 ? mix(fHorizon, fTop, sqrt(y)) : mix(fHorizon, fGround, min(-y * 4.0, 1.0));
  float s = max(dot(dir, fSunDirSize.xyz), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  float size = fSunDirSize.w;
  c += fSunColorFog.rgb * (clamp((s - 1.0 + size * 0.08) / (size * 0.02), 0.0, 1.0) * 4.0 + s16 * s8 * 0.35);
  c = mix(c, fFogColorExposure.rgb, fSunColorFog.w * clamp(1.0 - abs(y) * 3.0, 0.0, 1.0));
  fragColor = vec4(c * fFogColorExposure.w, 1.0);
}
)";

}  // namespace engine::gl
