// Owning wrappers for GL object names, so buffers, textures and programs are freed exactly once.
#pragma once

#include "engine/render/GlApi.h"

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

// Data written fresh for each draw (instance matrices, lines, particles, the UI) goes into one growing stretch of
// a buffer, each draw's part after the last, mapped without waiting. Rewriting one buffer in place (glBufferData
// of the same size, glBufferSubData) would make the driver wait until every queued draw that reads it is done; on
// llvmpipe that is a wait for the whole frame so far to be rasterised, at every such draw. When the stretch is
// used up the buffer gets fresh storage (orphaned), so nothing a queued draw may still read is written over.
class StreamBuffer {
 public:
  void Create(GLsizeiptr capacity) {
    buffer_ = MakeBuffer();
    capacity_ = 0;
    initial_ = capacity;
  }
  void Reset() { buffer_.reset(); }
  GLuint get() const { return buffer_.get(); }

  // Binds the buffer to `target`, copies `bytes` of `data` into it at an offset that is a multiple of `align`
  // and returns that offset.
  GLintptr Push(GLenum target, const void* data, GLsizeiptr bytes, GLsizeiptr align) {
    glBindBuffer(target, buffer_.get());
    GLsizeiptr at = (offset_ + align - 1) / align * align;
    if (at + bytes > capacity_) {
      while (capacity_ < bytes || capacity_ < initial_) capacity_ = capacity_ ? capacity_ * 2 : initial_;
      glBufferData(target, capacity_, nullptr, GL_STREAM_DRAW);
      at = 0;
    }
    WriteUnread(target, at, bytes, data);
    offset_ = at + bytes;
    return at;
  }

 private:
  Buffer buffer_;
  GLsizeiptr capacity_ = 0, initial_ = 0, offset_ = 0;
};

}  // namespace engine::gl
