// GLSL 3.30 sources. The lit shader is kept lean because llvmpipe runs it for every pixel on the CPU: one sun
// with a hemisphere ambient, optional shadow taps and up to four point lights.
#include "engine/render/GlShaders.h"

#include <vector>

namespace engine::gl {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len) + 1, '\0');
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    error += log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                     const std::string& defines) {
  // The defines go right after the #version line, which must stay first.
  auto withDefines = [&](const char* source) {
    std::string s(source);
    const auto eol = s.find('\n');
    return s.substr(0, eol + 1) + defines + s.substr(eol + 1);
  };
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
  return (lit ? 1u : 0u) | (cutout ? 2u : 0u) | (normalMap ? 4u : 0u) | (shadows ? 8u : 0u) | (gloss ? 16u : 0u) |
         static_cast<std::uint32_t>(fogMode) << 5 | static_cast<std::uint32_t>(pointLights) << 7;
}

std::string LitVariant::Defines() const {
  std::string d;
  if (lit) d += "#define LIT\n";
  if (cutout) d += "#define CUTOUT\n";
  if (normalMap) d += "#define NORMALMAP\n";
  if (shadows) d += "#define SHADOWS\n";
  if (gloss) d += "#define GLOSS\n";
  d += "#define FOG_MODE " + std::to_string(fogMode) + "\n";
  d += "#define POINT_LIGHTS " + std::to_string(pointLights) + "\n";
  return d;
}

void LitUniforms::Find(GLuint p) {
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
}

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uTiling;
uniform float uNormalBias;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
void main() {
  vec4 wp = aModel * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(aModel) * aNormal);
  vWorldPos = wp.xyz;
  vNormal = n;
  vUv = aUv * uTiling.xy + uTiling.zw;
#ifdef SHADOWS
  vShadow = (uShadowMatrix * vec4(wp.xyz + n * uNormalBias, 1.0)).xyz;
#else
  vShadow = vec3(0.0);
#endif
  gl_Position = uViewProj * wp;
}
)";

// Every feature is a compile-time variant (LIT, SHADOWS, FOG_MODE, POINT_LIGHTS, GLOSS, CUTOUT, NORMALMAP):
// llvmpipe runs both sides of a branch on a uniform, so a feature switched off by a uniform still costs its full
// price in every pixel.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform sampler2D uBumpMap;
uniform sampler2DShadow uShadowMap;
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
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uGloss;
uniform vec2 uShadowRect;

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

void main() {
  vec4 albedo = texture(uMainTex, vUv) * uColor;
#ifdef CUTOUT
  // Only the cutout variant may discard: a discard anywhere in a program stops llvmpipe's early depth test.
  if (albedo.a < uCutoff) discard;
#endif
  vec3 color = albedo.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  n = gl_FrontFacing ? n : -n;
#ifdef NORMALMAP
  n = PerturbNormal(n);
#endif
  float ndl = max(dot(n, uSunDir), 0.0);
#ifdef SHADOWS
  // Soft and hard differ in the sampler's filter, set by the backend: linear filtering compares four texels and
  // blends them for the price of one lookup. Beyond the drawn part of the map (past the shadow distance) is lit.
  vec3 p = clamp(vShadow, vec3(0.0), vec3(uShadowRect, 1.0));
  float sh = texture(uShadowMap, p);
  sh = all(equal(p.xy, vShadow.xy)) ? sh : 1.0;
#else
  float sh = 1.0;
#endif
  vec3 ambient = mix(uAmbEq, n.y > 0.0 ? uAmbSky : uAmbGround, abs(n.y));
  vec3 light = ambient + uSunColor * (ndl * sh);
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 l = uPointPos[i].xyz - vWorldPos;
    float d = length(l);
    float att = clamp(1.0 - d / uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * (att * att * max(dot(n, l / max(d, 1e-4)), 0.0));
  }
#endif
  color = albedo.rgb * light;
#ifdef GLOSS
  vec3 h = normalize(uSunDir + normalize(uCameraPos - vWorldPos));
  float s = max(dot(n, h), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  color += uSunColor * (s16 * s16 * uGloss * sh * step(0.0, ndl));
#endif
#endif
  color += uEmission;
#if FOG_MODE == 1
  float f = clamp((uFogParams.z - distance(uCameraPos, vWorldPos)) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  color = mix(uFogColor, color, f);
#elif FOG_MODE == 2
  color = mix(uFogColor, color, exp(-uFogParams.x * distance(uCameraPos, vWorldPos)));
#elif FOG_MODE == 3
  float e = uFogParams.x * distance(uCameraPos, vWorldPos);
  color = mix(uFogColor, color, exp(-e * e));
#endif
  fragColor = vec4(color, albedo.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPos, 1.0)); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kDynamicVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorldPos = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kDynamicFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
void main() {
  vec4 c = texture(uMainTex, vUv) * vColor * uColor;
  if (uFogMode != 0) {
    float d = distance(uCameraPos, vWorldPos);
    float f = uFogMode == 1 ? clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0)
            : uFogMode == 2 ? exp(-uFogParams.x * d) : exp(-(uFogParams.x * d) * (uFogParams.x * d));
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  // Points of the far plane are linear in screen position, so the view direction interpolates exactly.
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = far.xyz / far.w - uCameraPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uExposure;
uniform int uFogMode;
uniform vec3 uFogColor;
void main() {
  vec3 dir = normalize(vDir);
  float y = dir.y;
  // sqrt and repeated squaring stand in for pow: llvmpipe evaluates this for every sky pixel.
  vec3 c = y > 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, min(-y * 4.0, 1.0));
  float s = max(dot(dir, uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  c += uSunColor * (clamp((s - 1.0 + uSunSize * 0.08) / (uSunSize * 0.02), 0.0, 1.0) * 4.0 + s16 * s8 * 0.35);
  if (uFogMode != 0) c = mix(c, uFogColor, clamp(1.0 - abs(y) * 3.0, 0.0, 1.0));
  fragColor = vec4(c * uExposure, 1.0);
}
)";

}  // namespace engine::gl
