// Owning wrappers for GL object names, so buffers, textures and programs are freed exactly once.
#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace engine::gl {

template <void (*Free)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  Name(Name&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Name& operator=(Name&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;
  ~Name() { reset(); }

  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Free(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

// Set while the context is already gone (its window closed first): its objects died with it, and a GL call
// without a context would abort.
inline bool& ContextGone() {
  static bool gone = false;
  return gone;
}

inline void FreeBuffer(GLuint id) {
  if (!ContextGone()) glDeleteBuffers(1, &id);
}
inline void FreeVertexArray(GLuint id) {
  if (!ContextGone()) glDeleteVertexArrays(1, &id);
}
inline void FreeTexture(GLuint id) {
  if (!ContextGone()) glDeleteTextures(1, &id);
}
inline void FreeFramebuffer(GLuint id) {
  if (!ContextGone()) glDeleteFramebuffers(1, &id);
}
inline void FreeRenderbuffer(GLuint id) {
  if (!ContextGone()) glDeleteRenderbuffers(1, &id);
}
inline void FreeProgram(GLuint id) {
  if (!ContextGone()) glDeleteProgram(id);
}

using Buffer = Name<FreeBuffer>;
using VertexArray = Name<FreeVertexArray>;
using TextureName = Name<FreeTexture>;
using Framebuffer = Name<FreeFramebuffer>;
using Renderbuffer = Name<FreeRenderbuffer>;
using Program = Name<FreeProgram>;

inline Buffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
inline VertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}
inline TextureName MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return TextureName(id);
}
inline Framebuffer MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return Framebuffer(id);
}
inline Renderbuffer MakeRenderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return Renderbuffer(id);
}

}  // namespace engine::gl
