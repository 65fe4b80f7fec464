# Every library comes from Debian's packages; scripts/setup.sh installs them. The browser build (scripts/web.sh)
# takes its compiled libraries from Debian's sources built for WebAssembly, and the header-only ones from Debian's
# packages.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()

find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(Bullet REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# tinygltf is used as the header it is (its implementation is compiled into the render module), not as Debian's
# shared library of it.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)
add_library(parkwell_tinygltf INTERFACE)
target_include_directories(parkwell_tinygltf SYSTEM INTERFACE ${TINYGLTF_INCLUDE_DIR})

# Bullet's own config file is broken on Debian; wrap the module's variables in a target.
add_library(parkwell_bullet INTERFACE)
target_include_directories(parkwell_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(parkwell_bullet INTERFACE ${BULLET_LIBRARIES})

if(PARKWELL_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(PARKWELL_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
