// The GL backend: uploads meshes and textures on first use, draws instanced batches, the shadow map, the sky,
// streamed geometry and the overlay, and brings the cameras' picture into the window (resolving MSAA, scaling it up
// from the render scale).
#include "engine/render/GlBackend.h"

#include <SDL.h>
#include <malloc.h>  // mallopt
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// Draws a frame through OpenGL in a fixed order: BeginFrame, an optional shadow pass, camera
// passes, the overlay, EndFrame. GPU copies of meshes and textures are made when a draw first
// needs them and refreshed when their version number changes. Lit shaders are compiled per
// variant, and the current program, pass number and last material are remembered so that repeated
// state is not sent again. Code that changes GL state behind these records must restore it or
// reset them. Render targets keep one texture to draw into and another to sample, and multisampled
// drawing is resolved into the window before the overlay.
constexpr GLuint kInstanceAttrib = 3;
// Unit 0 is the active unit between calls; code that binds to another unit switches back to it
// afterwards, because the texture uploads and binds elsewhere act on whichever unit is active.
constexpr int kMainUnit = 0, kShadowUnit = 1, kBumpUnit = 2;

gl::TextureName SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  gl::TextureName t = gl::MakeTexture();
  const std::uint8_t px[4] = {r, g, b, a};
  glBindTexture(GL_TEXTURE_2D, t.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return t;
}

// The number goes into the shader variant as well as the fog uniform, with 0 for no fog, so the
// shaders have to use the same numbering.
int FogModeIndex(const FrameUniforms& f) {
  if (!f.fog) return 0;
  switch (f.fogMode) {
    case FogMode::Linear: return 1;
    case FogMode::Exponential: return 2;
    default: return 3;
  }
}

}  // namespace

GlBackend::GlBackend() {
  depth_ = gl::BuildProgram(gl::kDepthVertex, gl::kDepthFragment, error_);
  dynamic_ = gl::BuildProgram(gl::kDynamicVertex, gl::kDynamicFragment, error_);
  sky_ = gl::BuildProgram(gl::kSkyVertex, gl::kSkyFragment, error_);
  if (!error_.empty()) return;
  dynU_.Find(dynamic_.get());
  skyU_.Find(sky_.get());
  depthViewProj_ = glGetUniformLocation(depth_.get(), "uViewProj");
  // The plainest and the fullest variant now, so a shader that does not compile shows at start-up.
  Lit(gl::LitVariant{});
  Lit(gl::LitVariant{true, true, true, true, true, 3, kMaxPointLights});
  if (!error_.empty()) return;
  glUseProgram(dynamic_.get());
  glUniform1i(dynU_.mainTex, kMainUnit);
  glUseProgram(0);

  white_ = SolidTexture(255, 255, 255, 255);
  flatNormal_ = SolidTexture(128, 128, 255, 255);
  instanceBuffer_.Create(256 << 10);
  skyVao_ = gl::MakeVertexArray();

  streamVao_ = gl::MakeVertexArray();
  streamVertices_.Create(1 << 20);
  streamIndices_.Create(256 << 10);
  glBindVertexArray(streamVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_.get());
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  PointStreamVertices(0);
  glBindVertexArray(0);

  copyImage_ = gl::HasCopyImage();
#ifdef M_TOP_PAD
  if (rendererName().find("llvmpipe") != std::string::npos) {
    // llvmpipe allocates its per-frame bins (megabytes) and frees them when the frame is drawn; by default the C
    // library hands the freed top of the heap back to the system each time and the next frame faults it all in
    // again, page by page. Keeping some slack at the top of the heap makes that memory stay.
    mallopt(M_TOP_PAD, 32 << 20);
  }
#endif
  EnsureShadowMap(16);  // a shadow sampler always has a depth texture behind it
  shadowsReady_ = false;
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CW);  // our meshes wind clockwise on screen in the left-handed world
}

GlBackend::~GlBackend() {
  // The members free their GL objects after this body; without a current context they must not try.
  gl::ContextGone() = SDL_GL_GetCurrentContext() == nullptr;
  meshes_.clear();
  textures_.clear();
  targets_.clear();
  litPrograms_.clear();
  white_.reset();
  flatNormal_.reset();
  instanceBuffer_.Reset();
  streamVao_.reset();
  skyVao_.reset();
  streamVertices_.Reset();
  streamIndices_.Reset();
  shadowFbo_.reset();
  shadowMap_.reset();
  msaaFbo_.reset();
  msaaColor_.reset();
  msaaDepth_.reset();
  scaledFbo_.reset();
  scaledColor_.reset();
  scaledDepth_.reset();
  depth_.reset();
  dynamic_.reset();
  sky_.reset();
  if (fragmentQuery_ != 0 && !gl::ContextGone()) glDeleteQueries(1, &fragmentQuery_);
  gl::ContextGone() = false;
}

// glGetString gives null when no context is current, and each missing part then reads "?".
std::string GlBackend::rendererName() const {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

// Skips the switch when the program is already in use. This relies on current_ matching GL, so
// code that calls glUseProgram directly has to put current_ back in use, as Lit does, or reset
// both, as BeginFrame does.
void GlBackend::Use(GLuint program) {
  if (current_ != program) {
    glUseProgram(program);
    current_ = program;
  }
}

// Finds or creates the GPU copy by mesh id and fills it again only when the version differs. The
// early return leaves the mesh's vertex array unbound, so callers bind it themselves. Locations 0
// to 2 hold the vertex data; those from kInstanceAttrib on are left to BindInstances.
GlBackend::MeshGpu& GlBackend::Upload(const Mesh& mesh) {
  MeshGpu& gpu = meshes_[mesh.id()];
  if (gpu.version == mesh.version()) return gpu;
  if (!gpu.vao) {
    gpu.vao = gl::MakeVertexArray();
    gpu.vertices = gl::MakeBuffer();
    gpu.indices = gl::MakeBuffer();
    glBindVertexArray(gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  } else {
    glBindVertexArray(gpu.vao.get());
    // Binding the vertex array brings its index buffer back, but GL_ARRAY_BUFFER is not part of
    // that state. Without this line the new vertices would go into whichever buffer was bound
    // last.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  gpu.version = mesh.version();
  return gpu;
}

// Drops the GPU copy only; a later draw of the mesh uploads it again. An id that was never
// uploaded is ignored.
void GlBackend::Forget(const Mesh& mesh) { meshes_.erase(mesh.id()); }

// Gives the GL name to sample: the fallback for null, the shown copy for a render target,
// otherwise the uploaded pixels. It may rebind the active unit's 2D texture on the way, so callers
// select the unit first and bind the result themselves. Wrap and filter are read only during an
// upload, so they reach GL together with a new version.
GLuint GlBackend::TextureOf(const Texture* texture, GLuint fallback) {
  if (!texture) return fallback;
  if (texture->isRenderTarget()) {
    TargetGpu& target = TargetOf(*texture);
    if (target.drawn) CopyToShown(target);  // drawn earlier this frame: the copy waits for that drawing
    return target.shown.get();
  }
  TextureGpu& gpu = textures_[texture->id()];
  if (gpu.version == texture->version()) return gpu.texture.get();
  if (!gpu.texture) gpu.texture = gl::MakeTexture();
  glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const bool mips = texture->filter == TextureFilter::Mipmapped;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  // Nearest mip level with linear texels: close to trilinear on screen at a fraction of its cost on llvmpipe.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mips ? GL_LINEAR_MIPMAP_NEAREST : texture->filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  texture->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
  gpu.version = texture->version();
  return gpu.texture.get();
}

// Finds the GPU side of a render texture, building all of it again when the size changes. Cameras
// draw into color while materials sample shown, because sampling a texture that is attached to the
// framebuffer being drawn is undefined in GL. A camera can therefore see its own target, with the
// picture from its last copy.
GlBackend::TargetGpu& GlBackend::TargetOf(const Texture& texture) {
  TargetGpu& t = targets_[texture.id()];
  if (t.fbo && t.width == texture.width() && t.height == texture.height()) return t;
  // A rebuilt target holds no picture yet. Letting go of it here stops EndCameraPass from marking
  // it as drawn.
  if (passTarget_ == &t) passTarget_ = nullptr;
  t.fbo = gl::MakeFramebuffer();
  t.color = gl::MakeTexture();
  t.shown = gl::MakeTexture();
  t.depth = gl::MakeRenderbuffer();
  t.width = texture.width();
  t.height = texture.height();
  t.drawn = false;
  for (GLuint name : {t.color.get(), t.shown.get()}) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  GLint previous = 0;
  // TextureOf can bring us here in the middle of a camera pass, so the framebuffer being drawn to
  // is remembered and bound again at the end. Otherwise the rest of the pass would land in the
  // wrong place.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth.get());
  if (!copyImage_) {
    t.shownFbo = gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t.shownFbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.shown.get(), 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return t;
}

void GlBackend::CopyToShown(TargetGpu& t) {
  t.drawn = false;
  if (copyImage_) {
    gl::CopyImage(t.color.get(), t.shown.get(), t.width, t.height);
    return;
  }
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.shownFbo.get());
  glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void GlBackend::EnsureShadowMap(int resolution) {
  if (shadowMap_ && shadowResolution_ == resolution) return;
  shadowMap_ = gl::MakeTexture();
  shadowFbo_ = gl::MakeFramebuffer();
  shadowResolution_ = resolution;
  glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.get(), 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// A framebuffer with a colour and a depth renderbuffer of one size, multisampled when `samples` > 0: the
// anti-aliased target and the smaller target of the render scale.
void MakeColorDepthTarget(int width, int height, int samples, gl::Framebuffer& fbo, gl::Renderbuffer& color,
                          gl::Renderbuffer& depth) {
  fbo = gl::MakeFramebuffer();
  color = gl::MakeRenderbuffer();
  depth = gl::MakeRenderbuffer();
  const auto storage = [&](GLenum format) {
    if (samples > 0) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
  };
  glBindRenderbuffer(GL_RENDERBUFFER, color.get());
  storage(GL_RGBA8);
  glBindRenderbuffer(GL_RENDERBUFFER, depth.get());
  storage(GL_DEPTH_COMPONENT24);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.get());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void GlBackend::EnsureMsaa(int width, int height, int samples) {
  msaaActive_ = samples > 1;
  if (!msaaActive_) return;
  if (msaaFbo_ && msaaWidth_ == width && msaaHeight_ == height && msaaSamples_ == samples) return;
  MakeColorDepthTarget(width, height, samples, msaaFbo_, msaaColor_, msaaDepth_);
  msaaWidth_ = width;
  msaaHeight_ = height;
  msaaSamples_ = samples;
}

void GlBackend::EnsureScaled(int width, int height) {
  scaledActive_ = width != frameWidth_ || height != frameHeight_;
  if (!scaledActive_) return;
  if (scaledFbo_ && scaledWidth_ == width && scaledHeight_ == height) return;
  MakeColorDepthTarget(width, height, 0, scaledFbo_, scaledColor_, scaledDepth_);
  scaledWidth_ = width;
  scaledHeight_ = height;
}

void GlBackend::BeginFrame(int width, int height, int msaaSamples, int sceneWidth, int sceneHeight) {
  for (std::uint32_t id : Mesh::TakeDestroyedIds()) meshes_.erase(id);
  for (std::uint32_t id : Texture::TakeDestroyedIds()) {
    textures_.erase(id);
    if (auto it = targets_.find(id); it != targets_.end() && passTarget_ == &it->second) passTarget_ = nullptr;
    targets_.erase(id);
  }
  // Pictures drawn at the end of the last frame: that drawing is done by now, so the copies cost no waiting.
  for (auto& [id, target] : targets_) {
    if (target.drawn) CopyToShown(target);
  }
  frameWidth_ = width;
  frameHeight_ = height;
  sceneWidth_ = std::clamp(sceneWidth, 1, std::max(width, 1));
  sceneHeight_ = std::clamp(sceneHeight, 1, std::max(height, 1));
  EnsureMsaa(sceneWidth_, sceneHeight_, msaaSamples);
  EnsureScaled(sceneWidth_, sceneHeight_);
  shadowsReady_ = false;
  current_ = 0;
  glUseProgram(0);
  if (countingFragments_) stats_.fragments = stats_.shadowFragments = stats_.sceneFragments = stats_.overlayFragments = 0;
}

GLuint GlBackend::SceneFramebuffer() const {
  if (msaaActive_) return msaaFbo_.get();
  return scaledActive_ ? scaledFbo_.get() : 0;
}

void GlBackend::PresentScene() {
  if (msaaActive_) {
    // Samples resolve only between pictures of one size: into the scaled picture first when there is one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledActive_ ? scaledFbo_.get() : 0);
    glBlitFramebuffer(0, 0, msaaWidth_, msaaHeight_, 0, 0, msaaWidth_, msaaHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    msaaActive_ = false;  // until the next frame: the overlay goes straight to the window
  }
  if (scaledActive_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, scaledWidth_, scaledHeight_, 0, 0, frameWidth_, frameHeight_, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    scaledActive_ = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::EndFrame() {
  PresentScene();
  glBindVertexArray(0);
}

void GlBackend::StartCounting() {
#ifndef __EMSCRIPTEN__
  if (countingFragments_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQuery_);
#endif
}

void GlBackend::StopCounting(std::int64_t& into) {
#ifndef __EMSCRIPTEN__
  if (!countingFragments_) return;
  glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
  GLuint64 count = 0;
  glGetQueryObjectui64v(fragmentQuery_, GL_QUERY_RESULT, &count);
  into += static_cast<std::int64_t>(count);
  stats_.fragments += static_cast<std::int64_t>(count);
#endif
}

bool GlBackend::CountFragments(bool on) {
#ifdef __EMSCRIPTEN__
  return false;  // WebGL has no pipeline statistics
#else
  if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return false;
  if (on && fragmentQuery_ == 0) glGenQueries(1, &fragmentQuery_);
  countingFragments_ = on;
  return true;
#endif
}

void GlBackend::BeginShadowPass(const Mat4& lightViewProjection, int resolution, int usedWidth, int usedHeight,
                                float depthBias) {
  StartCounting();
  EnsureShadowMap(resolution);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.get());
  glViewport(0, 0, resolution, resolution);
  // Only the used corner is cleared and drawn; the shaders never sample beyond it.
  glScissor(0, 0, std::clamp(usedWidth, 1, resolution), std::clamp(usedHeight, 1, resolution));
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f + depthBias * 100.0f);
  Use(depth_.get());
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
}

// Draws one submesh for all instances in the batch, depth only. Unlike DrawInstances it accepts a
// batch without a material, which counts as single-sided. Culling is turned on again after a
// double-sided batch because the next one expects it.
void GlBackend::DrawShadowCasters(const InstanceBatch& batch) {
  const MeshGpu& gpu = Upload(*batch.mesh);
  glBindVertexArray(gpu.vao.get());
  BindInstances(batch);
  const Submesh& s = batch.mesh->submeshes()[static_cast<std::size_t>(batch.submesh)];
  if (batch.material && batch.material->doubleSided) glDisable(GL_CULL_FACE);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.indexStart) * 4), batch.count);
  if (batch.material && batch.material->doubleSided) glEnable(GL_CULL_FACE);
  ++stats_.shadowDrawCalls;
}

void GlBackend::EndShadowPass() {
  StopCounting(stats_.shadowFragments);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  shadowsReady_ = true;
}

// Supplies the instance matrices as four vec4 attributes, one per column, at locations 3 to 6. The
// mesh's vertex array must be bound already, since enabled arrays, pointers and divisors are
// stored in it. Both paths set the enabled state because the same mesh may be drawn singly one
// time and in a batch the next.
void GlBackend::BindInstances(const InstanceBatch& batch) {
  if (batch.count == 1) {
    // A single object: constant attributes, the classic per-draw path with no buffer upload.
    for (GLuint i = 0; i < 4; ++i) {
      glDisableVertexAttribArray(kInstanceAttrib + i);
      glVertexAttrib4fv(kInstanceAttrib + i, glm::value_ptr((*batch.matrices)[static_cast<int>(i)]));
    }
    return;
  }
  const GLintptr at = instanceBuffer_.Push(GL_ARRAY_BUFFER, batch.matrices,
                                          static_cast<GLsizeiptr>(sizeof(Mat4)) * batch.count, sizeof(Vec4));
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kInstanceAttrib + i);
    // Each column starts 16 bytes after the one before: for a batch pushed at byte 320, column 2
    // is read from 352, then one matrix further for each instance.
    glVertexAttribPointer(kInstanceAttrib + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(at) + i * sizeof(Vec4)));
    // A divisor of 1 moves on once per instance; with 0 each vertex would get a different matrix.
    glVertexAttribDivisor(kInstanceAttrib + i, 1);
  }
}

// Takes locations rather than a program, so the lit and the dynamic shaders can share it. The
// program that owns the locations must be in use, because glUniform calls go to the current one.
void GlBackend::SetFogUniforms(GLint mode, GLint color, GLint params, GLint cameraPos) {
  glUniform1i(mode, FogModeIndex(frame_));
  glUniform3fv(color, 1, glm::value_ptr(frame_.fogColor));
  glUniform3f(params, frame_.fogDensity, frame_.fogStart, frame_.fogEnd);
  glUniform3fv(cameraPos, 1, glm::value_ptr(frame_.cameraPosition));
}

// Sends what stays the same for a whole camera pass. UseLit calls it once per program and pass,
// after switching to the program.
void GlBackend::SetPassUniforms(const gl::LitUniforms& u) {
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(frame_.shadowMatrix));
  glUniform1f(u.normalBias, frame_.shadowNormalBias);
  glUniform2fv(u.shadowRect, 1, glm::value_ptr(frame_.shadowRect));
  glUniform3fv(u.sunDir, 1, glm::value_ptr(frame_.sunDirection));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(frame_.sunColor));
  glUniform3fv(u.ambSky, 1, glm::value_ptr(frame_.ambientSky));
  glUniform3fv(u.ambEq, 1, glm::value_ptr(frame_.ambientEquator));
  glUniform3fv(u.ambGround, 1, glm::value_ptr(frame_.ambientGround));
  SetFogUniforms(u.fogMode, u.fogColor, u.fogParams, u.cameraPos);
  // The arrays are fixed, so pointLightCount must not exceed kMaxPointLights. The range travels in
  // w beside the position, and entries past the count are neither filled nor sent.
  Vec4 pos[kMaxPointLights];
  Vec3 col[kMaxPointLights];
  for (int i = 0; i < frame_.pointLightCount; ++i) {
    pos[i] = Vec4(frame_.pointLights[i].position, frame_.pointLights[i].range);
    col[i] = frame_.pointLights[i].color;
  }
  if (frame_.pointLightCount > 0) {
    glUniform4fv(u.pointPos, frame_.pointLightCount, glm::value_ptr(pos[0]));
    glUniform3fv(u.pointColor, frame_.pointLightCount, glm::value_ptr(col[0]));
  }
}

// Returns the program for a variant, compiling it on first request, or null when it did not
// compile. A failed variant keeps its empty entry, so it is not compiled again at every draw.
GlBackend::LitProgram* GlBackend::Lit(const gl::LitVariant& variant) {
  const std::uint32_t key = variant.Key();
  auto it = litPrograms_.find(key);
  if (it != litPrograms_.end()) return it->second.program ? &it->second : nullptr;
  LitProgram& p = litPrograms_[key];
  p.program = gl::BuildProgram(gl::kLitVertex, gl::kLitFragment, error_, variant.Defines());
  if (!p.program) return nullptr;
  p.uniforms.Find(p.program.get());
  // Texture units never change for a program, so they are set once here. This goes around Use, and
  // binding current_ afterwards keeps its record true.
  glUseProgram(p.program.get());
  glUniform1i(p.uniforms.mainTex, kMainUnit);
  glUniform1i(p.uniforms.shadowMap, kShadowUnit);
  glUniform1i(p.uniforms.bumpMap, kBumpUnit);
  glUseProgram(current_);
  return &p;
}

// Picks the cheapest shader variant that covers the material, the shadow state, the fog and the
// number of point lights, then makes it current with its pass uniforms in place. Unlit materials
// drop normal maps, shadows, gloss and lights, so they share fewer programs.
const gl::LitUniforms* GlBackend::UseLit(const Material& m, bool receiveShadows) {
  gl::LitVariant v;
  v.lit = m.shader().lit;
  v.cutout = m.shader().blend == BlendMode::Cutout;
  v.normalMap = v.lit && m.IsKeywordEnabled("_NORMALMAP") && m.GetTexture("_BumpMap");
  v.shadows = v.lit && receiveShadows && shadowsReady_ && frame_.shadows != ShadowQuality::None;
  v.gloss = v.lit && m.GetFloat("_Glossiness", 0.0f) > 0;
  v.fogMode = FogModeIndex(frame_);
  v.pointLights = v.lit ? frame_.pointLightCount : 0;
  LitProgram* p = Lit(v);
  if (!p) return nullptr;
  Use(p->program.get());
  const std::uint32_t key = v.Key();
  if (key != currentLit_) {
    currentLit_ = key;
    lastMaterial_ = 0;  // material uniforms live in the program
  }
  // Each program remembers the pass it was last set up for. If fifty draws in one pass use the
  // same program, the pass uniforms are sent for the first only; the next pass has a new number,
  // and they are sent again.
  if (p->pass != pass_) {
    SetPassUniforms(p->uniforms);
    p->pass = pass_;
    lastMaterial_ = 0;
  }
  return &p->uniforms;
}

void GlBackend::BeginCameraPass(const PassTarget& target, const FrameUniforms& u) {
  StartCounting();
  frame_ = u;
  passTarget_ = nullptr;
  if (target.target) {
    passTarget_ = &TargetOf(*target.target);
    glBindFramebuffer(GL_FRAMEBUFFER, passTarget_->fbo.get());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, SceneFramebuffer());
  }
  glViewport(target.x, target.y, target.width, target.height);
  glScissor(target.x, target.y, target.width, target.height);
  glEnable(GL_SCISSOR_TEST);
  GLbitfield clear = 0;
  if (target.clearColor) {
    const Color& c = target.clearColorValue;
    glClearColor(c.r, c.g, c.b, c.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (target.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
  glDepthMask(GL_TRUE);
  if (clear) glClear(clear);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  ++pass_;
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
  const bool soft = u.shadows == ShadowQuality::Soft;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, soft ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, soft ? GL_LINEAR : GL_NEAREST);
  glActiveTexture(GL_TEXTURE0);
  lastMaterial_ = 0;
  ++stats_.cameraPasses;
}

// Alpha blending mixes: 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5. Additive only adds: the
// same input gives 0.2 + 0.4 = 0.6. Opaque and cutout surfaces replace what is behind them.
void GlBackend::ApplyBlend(BlendMode blend, bool depthWrite) {
  if (blend == BlendMode::AlphaBlend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else if (blend == BlendMode::Additive) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

bool GlBackend::ApplyMaterial(const Material& m, bool receiveShadows) {
  const gl::LitUniforms* lit = UseLit(m, receiveShadows);
  if (!lit) return false;
  const gl::LitUniforms& u = *lit;
  if (m.id() == lastMaterial_ && receiveShadows == lastReceive_) return true;
  lastMaterial_ = m.id();
  lastReceive_ = receiveShadows;
  const Color c = m.color();
  glUniform4f(u.color, c.r, c.g, c.b, c.a);
  const Color e = m.GetColor("_EmissionColor");
  glUniform3f(u.emission, e.r, e.g, e.b);
  glUniform4f(u.tiling, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
              m.mainTextureOffset.y);
  glUniform1f(u.cutoff, m.shader().blend == BlendMode::Cutout ? m.GetFloat("_Cutoff", 0.5f) : -1.0f);
  glUniform1f(u.gloss, m.GetFloat("_Glossiness", 0.0f));
  glActiveTexture(GL_TEXTURE0 + kMainUnit);
  glBindTexture(GL_TEXTURE_2D, TextureOf(m.mainTexture().get(), white_.get()));
  const TexturePtr bump = m.IsKeywordEnabled("_NORMALMAP") ? m.GetTexture("_BumpMap") : nullptr;
  if (bump) {
    glActiveTexture(GL_TEXTURE0 + kBumpUnit);
    glBindTexture(GL_TEXTURE_2D, TextureOf(bump.get(), flatNormal_.get()));
    glActiveTexture(GL_TEXTURE0);
  }
  ApplyBlend(m.blend(), !m.transparent());
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  return true;
}

// Draws all instances of a batch in one call; the batch must have a material. The material comes
// first so that a failed shader costs no mesh upload and does not enter the statistics.
void GlBackend::DrawInstances(const InstanceBatch& batch) {
  if (!ApplyMaterial(*batch.material, batch.receiveShadows)) return;  // its shader variant did not compile
  const MeshGpu& gpu = Upload(*batch.mesh);
  glBindVertexArray(gpu.vao.get());
  BindInstances(batch);
  const Submesh& s = batch.mesh->submeshes()[static_cast<std::size_t>(batch.submesh)];
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.indexStart) * 4), batch.count);
  ++stats_.drawCalls;
  stats_.instances += batch.count;
  // Counts what is drawn, not what is stored: 36 indices in 10 instances make 120 triangles, in a
  // single draw call.
  stats_.triangles += static_cast<std::int64_t>(s.indexCount / 3) * batch.count;
}

void GlBackend::DrawSky(const SkyParams& sky) {
  Use(sky_.get());
  lastMaterial_ = 0;
  const Mat4 inv = glm::inverse(frame_.viewProjection);
  glUniformMatrix4fv(skyU_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(skyU_.cameraPos, 1, glm::value_ptr(frame_.cameraPosition));
  glUniform3fv(skyU_.top, 1, glm::value_ptr(sky.top));
  glUniform3fv(skyU_.horizon, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(skyU_.ground, 1, glm::value_ptr(sky.ground));
  glUniform3fv(skyU_.sunDir, 1, glm::value_ptr(sky.sunDirection));
  glUniform3fv(skyU_.sunColor, 1, glm::value_ptr(sky.sunColor));
  glUniform1f(skyU_.sunSize, sky.sunSize);
  glUniform1f(skyU_.exposure, sky.exposure);
  glUniform1i(skyU_.fogMode, FogModeIndex(frame_));
  glUniform3fv(skyU_.fogColor, 1, glm::value_ptr(frame_.fogColor));
  glUniform1f(skyU_.cut, sky.cut);
  // No outline: one triangle over the whole screen.
  static constexpr std::array<Vec2, 3> kWholeScreen = {Vec2(-1, -1), Vec2(3, -1), Vec2(-1, 3)};
  const int corners = sky.outlineCount >= 3 ? std::min(sky.outlineCount, 5) : 3;
  glUniform2fv(skyU_.outline, corners, glm::value_ptr(sky.outlineCount >= 3 ? sky.outline[0] : kWholeScreen[0]));
  glDepthFunc(GL_LEQUAL);  // the sky lies on the far plane: it only fills what nothing covered
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3 * (corners - 2));
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  ++stats_.drawCalls;
}

void GlBackend::PointStreamVertices(GLintptr base) {
  const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
  auto at = [base](std::size_t field) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(base) + field); };
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DynamicVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DynamicVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DynamicVertex, color)));
}

void GlBackend::DrawStream(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  glBindVertexArray(streamVao_.get());
  constexpr auto kStride = static_cast<GLsizeiptr>(sizeof(DynamicVertex));
  const GLintptr vertexAt = streamVertices_.Push(
      GL_ARRAY_BUFFER, vertices.data(), static_cast<GLsizeiptr>(vertices.size()) * kStride, kStride);
  const GLintptr indexAt =
      streamIndices_.Push(GL_ELEMENT_ARRAY_BUFFER, indices.data(),
                          static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), sizeof(std::uint32_t));
  void* const firstIndex = reinterpret_cast<void*>(static_cast<std::uintptr_t>(indexAt));
#ifdef __EMSCRIPTEN__
  // WebGL2 has no base vertex: the attributes start at this draw's vertices instead.
  PointStreamVertices(vertexAt);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, firstIndex);
#else
  glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, firstIndex,
                           static_cast<GLint>(vertexAt / kStride));
#endif
  ++stats_.drawCalls;
  stats_.triangles += static_cast<std::int64_t>(indices.size() / 3);
}

// Draws camera-facing geometry in world space. The overlay uses the same program with another
// matrix, colour and fog setting, so all of these are sent on each call.
void GlBackend::DrawDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices,
                            const Material& material) {
  if (indices.empty()) return;
  Use(dynamic_.get());
  lastMaterial_ = 0;
  glUniformMatrix4fv(dynU_.viewProj, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
  const Color c = material.color();
  glUniform4f(dynU_.color, c.r, c.g, c.b, c.a);
  SetFogUniforms(dynU_.fogMode, dynU_.fogColor, dynU_.fogParams, dynU_.cameraPos);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureOf(material.mainTexture().get(), white_.get()));
  // Only opaque materials write depth here. Blending is left as set, since the forgotten material
  // makes the next ApplyMaterial choose it again, but the depth mask is restored below for later
  // clears.
  ApplyBlend(material.shader().blend, material.shader().blend == BlendMode::Opaque);
  glDisable(GL_CULL_FACE);
  DrawStream(vertices, indices);
  glDepthMask(GL_TRUE);
}

void GlBackend::EndCameraPass() {
  StopCounting(stats_.sceneFragments);
  if (passTarget_) passTarget_->drawn = true;
  passTarget_ = nullptr;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlBackend::BeginOverlay(int width, int height) {
  PresentScene();
  StartCounting();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  Use(dynamic_.get());
  lastMaterial_ = 0;
  const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
  glUniformMatrix4fv(dynU_.viewProj, 1, GL_FALSE, glm::value_ptr(ortho));
  glUniform4f(dynU_.color, 1, 1, 1, 1);
  glUniform1i(dynU_.fogMode, 0);
}

// Pieces cover one another in call order, since the depth test is off. A null texture samples as
// white and leaves just the vertex colours.
void GlBackend::DrawOverlay(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices,
                            const Texture* texture, BlendMode blend) {
  if (indices.empty()) return;
  Use(dynamic_.get());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureOf(texture, white_.get()));
  // Opaque is treated as alpha blending, so transparent parts of an overlay picture do not come
  // out as solid blocks.
  ApplyBlend(blend == BlendMode::Opaque ? BlendMode::AlphaBlend : blend, false);
  DrawStream(vertices, indices);
}

void GlBackend::EndOverlay() {
  StopCounting(stats_.overlayFragments);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

bool GlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  PresentScene();
  width = frameWidth_;
  height = frameHeight_;
  if (width <= 0 || height <= 0) return false;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &raw[static_cast<std::size_t>(height - 1 - y) * row], row);
  }
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
