// The OpenGL 3.3 core backend (through libepoxy). It needs a current context, made by the platform's window or
// by a test; every GL call of the renderer lives here.
#pragma once

#include "engine/render/GlObjects.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <unordered_map>

namespace engine {

class GlBackend final : public RenderBackend {
 public:
  // Compiles the programs; on failure `ok()` is false and `error()` says why.
  GlBackend();
  ~GlBackend() override;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  std::string rendererName() const override;
  void BeginFrame(int width, int height, int msaaSamples, int sceneWidth, int sceneHeight) override;
  void EndFrame() override;
  void BeginShadowPass(const Mat4& lightViewProjection, int resolution, int usedWidth, int usedHeight,
                       float depthBias) override;
  void DrawShadowCasters(const InstanceBatch& batch) override;
  void EndShadowPass() override;
  void BeginCameraPass(const PassTarget& target, const FrameUniforms& uniforms) override;
  void DrawInstances(const InstanceBatch& batch) override;
  void DrawSky(const SkyParams& sky) override;
  void DrawDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices,
                   const Material& material) override;
  void EndCameraPass() override;
  void BeginOverlay(int width, int height) override;
  void DrawOverlay(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices,
                   const Texture* texture, BlendMode blend) override;
  void EndOverlay() override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  void Forget(const Mesh& mesh) override;
  bool CountFragments(bool on) override;

 private:
  struct MeshGpu {
    gl::VertexArray vao;
    gl::Buffer vertices, indices;
    std::uint32_t version = 0;
  };
  struct TextureGpu {
    gl::TextureName texture;
    std::uint32_t version = 0;
  };
  // A camera draws into `color`; materials sample `shown`, a copy taken once the drawing is done. llvmpipe makes
  // every draw that samples a texture it has ever drawn into wait until all queued drawing is finished; a copy it
  // has never drawn into is sampled without stopping.
  struct TargetGpu {
    gl::Framebuffer fbo, shownFbo;
    gl::TextureName color, shown;
    gl::Renderbuffer depth;
    int width = 0, height = 0;
    bool drawn = false;  // drawn into since `shown` was last copied
  };

  MeshGpu& Upload(const Mesh& mesh);
  GLuint TextureOf(const Texture* texture, GLuint fallback);
  TargetGpu& TargetOf(const Texture& texture);
  void CopyToShown(TargetGpu& target);
  void BindInstances(const InstanceBatch& batch);
  bool ApplyMaterial(const Material& material, bool receiveShadows);
  void ApplyBlend(BlendMode blend, bool depthWrite);
  void SetFogUniforms(GLint mode, GLint color, GLint params, GLint cameraPos);
  // Points the stream vertex array's attributes at vertices starting `base` bytes into the stream buffer.
  void PointStreamVertices(GLintptr base);
  void DrawStream(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices);
  void EnsureShadowMap(int resolution);
  void EnsureMsaa(int width, int height, int samples);
  void EnsureScaled(int width, int height);
  void Use(GLuint program);
  // Switches to the lit variant a material needs, giving it this pass's uniforms if it has not got them.
  const gl::LitUniforms* UseLit(const Material& material, bool receiveShadows);
  void SetPassUniforms(const gl::LitUniforms& u);
  // The framebuffer that camera passes onto the screen draw into: the multisampled one, the one at the render
  // scale, or the window's.
  GLuint SceneFramebuffer() const;
  // Brings the cameras' picture into the window (resolving the samples, stretching it to the window's size) so
  // the overlay or a read finds it there; does nothing when they drew into the window itself.
  void PresentScene();
  // A pass's fragment count while counting is on: started at the pass's beginning, added up at its end.
  void StartCounting();
  void StopCounting(std::int64_t& into);

  std::string error_;
  struct LitProgram {
    gl::Program program;
    gl::LitUniforms uniforms{};
    int pass = 0;  // the camera pass whose uniforms it holds
  };
  // Null (and error_ set) when the variant does not compile.
  LitProgram* Lit(const gl::LitVariant& variant);
  std::unordered_map<std::uint32_t, LitProgram> litPrograms_;
  std::uint32_t currentLit_ = ~0u;
  int pass_ = 0;
  gl::Program depth_, dynamic_, sky_;
  gl::DynamicUniforms dynU_{};
  gl::SkyUniforms skyU_{};
  GLint depthViewProj_ = -1;

  std::unordered_map<std::uint32_t, MeshGpu> meshes_;
  std::unordered_map<std::uint32_t, TextureGpu> textures_;
  std::unordered_map<std::uint32_t, TargetGpu> targets_;
  TargetGpu* passTarget_ = nullptr;  // the render target of the camera pass being drawn
  bool copyImage_ = false;           // glCopyImageSubData is there (GL 4.3)
  gl::TextureName white_, flatNormal_;
  gl::StreamBuffer instanceBuffer_;
  gl::VertexArray streamVao_, skyVao_;
  gl::StreamBuffer streamVertices_, streamIndices_;

  gl::Framebuffer shadowFbo_;
  gl::TextureName shadowMap_;
  int shadowResolution_ = 0;
  bool shadowsReady_ = false;

  gl::Framebuffer msaaFbo_;
  gl::Renderbuffer msaaColor_, msaaDepth_;
  int msaaWidth_ = 0, msaaHeight_ = 0, msaaSamples_ = 0;
  bool msaaActive_ = false;

  // The picture at the render scale, stretched over the window once the cameras are done.
  gl::Framebuffer scaledFbo_;
  gl::Renderbuffer scaledColor_, scaledDepth_;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  bool scaledActive_ = false;

  GLuint fragmentQuery_ = 0;  // counts fragment shader runs over a frame while counting is on
  bool countingFragments_ = false;

  int frameWidth_ = 0, frameHeight_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  FrameUniforms frame_{};
  GLuint current_ = 0;
  std::uint32_t lastMaterial_ = 0;
  bool lastReceive_ = true;
};

}  // namespace engine
