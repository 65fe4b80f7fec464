// The GL backend's one door to OpenGL: GL 3.3 core through epoxy on the desktop, OpenGL ES 3.0 (WebGL2) in the
// browser. The few calls and shader lines that differ between the two are settled here, so the drawing code is
// the same for both.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <cstring>

namespace engine::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kEs = true;
// GLSL ES has no default precision for floats in fragment shaders nor for shadow samplers.
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr bool kEs = false;
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

// glCopyImageSubData (GL 4.3 or ARB_copy_image; never in ES 3.0).
inline bool HasCopyImage() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
#endif
}

inline void CopyImage(GLuint from, GLuint to, GLsizei width, GLsizei height) {
#ifndef __EMSCRIPTEN__
  glCopyImageSubData(from, GL_TEXTURE_2D, 0, 0, 0, 0, to, GL_TEXTURE_2D, 0, 0, 0, 0, width, height, 1);
#endif
}

// Copies `bytes` of `data` to `at` in the buffer bound to `target`, which nothing queued reads there. The desktop
// maps the range unsynchronised (rewriting with glBufferSubData would wait for queued draws on llvmpipe); WebGL
// has no real mapping (emscripten's emulation copies with bufferSubData anyway, and refuses these flags).
inline void WriteUnread(GLenum target, GLintptr at, GLsizeiptr bytes, const void* data) {
#ifdef __EMSCRIPTEN__
  glBufferSubData(target, at, bytes, data);
#else
  if (void* p = glMapBufferRange(target, at, bytes,
                                 GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT)) {
    std::memcpy(p, data, static_cast<std::size_t>(bytes));
    glUnmapBuffer(target);
  }
#endif
}

}  // namespace engine::gl
