# One shared library per engine module and one for the game, each made of every source in its folder.
# Components register themselves with the type registry from static initialisers; a shared library keeps
# every object file, so a component that no code names is still there for the scene files. The browser has no
# shared libraries: there each is a set of object files, and the program that names it takes all of them.
if(EMSCRIPTEN)
  set(parkwell_library_kind OBJECT)
else()
  set(parkwell_library_kind SHARED)
endif()

function(parkwell_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${target} ${parkwell_library_kind} ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

# Links libraries even when no symbol of theirs is named, for the same reason.
function(parkwell_link_whole target)
  if(NOT EMSCRIPTEN)
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# A GoogleTest program made of every source in a tests folder (or a list of folders), registered with CTest.
# PREFIX names its tests apart from another program's that shares their sources.
function(parkwell_test target dirs)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX" "")
  set(sources)
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE parkwell_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # A test program's own code is set-up and checks, each run once: built without optimisation it compiles in about
  # two thirds of the time, and the code under test keeps its libraries' flags.
  target_compile_options(${target} PRIVATE -O0)
  parkwell_link_whole(${target} ${arg_UNPARSED_ARGUMENTS})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${arg_PREFIX}"
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# An engine module: src/engine/<name> as the library engine_<name>, with the libraries it uses.
function(parkwell_engine_module name)
  parkwell_library(engine_${name} src/engine/${name})
  get_target_property(type engine_${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(engine_${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(engine_${name} PUBLIC ${ARGN})
  endif()
endfunction()
