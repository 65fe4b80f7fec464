# The browser build's libraries, under the same target names the desktop build uses. PARKWELL_WEB_DEPS holds SDL2,
# Bullet and SQLite compiled for WebAssembly by scripts/web.sh; the header-only libraries come from Debian's
# packages, copied into a folder of their own so the compiler does not see the host's /usr/include.
set(PARKWELL_WEB_DEPS "" CACHE PATH "SDL2, Bullet and SQLite built for WebAssembly")
if(NOT EXISTS "${PARKWELL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "PARKWELL_WEB_DEPS must point at the libraries scripts/web.sh builds")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir nlohmann glm stb spdlog fmt CLI)
  if(NOT EXISTS ${web_headers}/${dir})
    file(COPY /usr/include/${dir} DESTINATION ${web_headers})
  endif()
endforeach()

if(NOT EXISTS ${web_headers}/tinygltf/tiny_gltf.h)
  file(COPY /usr/include/tiny_gltf.h DESTINATION ${web_headers}/tinygltf)
endif()

function(parkwell_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGV1}" INTERFACE_LINK_LIBRARIES "${ARGV2}")
endfunction()

set(deps ${PARKWELL_WEB_DEPS})
parkwell_web_library(SDL2::SDL2 "${deps}/include/SDL2" "${deps}/lib/libSDL2.a")
parkwell_web_library(SQLite::SQLite3 "${deps}/include" "${deps}/lib/libsqlite3.a")
parkwell_web_library(nlohmann_json::nlohmann_json "${web_headers}" "")
parkwell_web_library(glm::glm "${web_headers}" "")
parkwell_web_library(CLI11::CLI11 "${web_headers}" "")
# Debian's spdlog is built against an external fmt; the browser build uses both as headers only.
parkwell_web_library(spdlog::spdlog "${web_headers}" "")
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_COMPILE_DEFINITIONS SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
parkwell_web_library(PkgConfig::STB "${web_headers}" "")
add_library(parkwell_tinygltf INTERFACE)
target_include_directories(parkwell_tinygltf SYSTEM INTERFACE ${web_headers}/tinygltf)
# WebGL2 through emscripten's GLES 3 headers: the GL backend includes them in place of epoxy.
parkwell_web_library(PkgConfig::EPOXY "" "")
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
add_library(OpenGL::EGL INTERFACE IMPORTED GLOBAL)
find_package(Threads)
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
endif()

add_library(parkwell_bullet INTERFACE)
target_include_directories(parkwell_bullet SYSTEM INTERFACE ${deps}/include/bullet)
target_link_libraries(parkwell_bullet INTERFACE ${deps}/lib/libBulletDynamics.a ${deps}/lib/libBulletCollision.a
                      ${deps}/lib/libLinearMath.a)

# clang 14's library has its coroutines under <experimental/coroutine>: a header of ours maps them into std.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/engine/platform/web/include)
# The load errors are exceptions; the sequences' symmetric hand-over from one coroutine to the next needs
# WebAssembly's tail calls (every current browser has them). Only those: clang 14 turns other calls into tail
# calls that pass a pointer into the caller's stack frame, which the tail call has already given up (a template
# path read back as garbage).
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
