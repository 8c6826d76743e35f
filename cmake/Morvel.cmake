# Project-wide build helpers: warnings, sanitizers and test executables.

if(MORVEL_SANITIZE AND MORVEL_SANITIZE_THREAD)
  message(FATAL_ERROR "MORVEL_SANITIZE and MORVEL_SANITIZE_THREAD exclude each other")
endif()
if(MORVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(MORVEL_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(MORVEL_SANITIZE OR MORVEL_SANITIZE_THREAD)
  # A sanitizer's report needs functions, files and lines, which the line tables hold; full debug
  # information (-g) makes the objects several times larger and the build much slower. -O1 is
  # what the sanitizers are meant to run with, and compiles in three quarters of the time of -O2.
  add_compile_options(-g1 -O1)
endif()

# lld links the many test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MORVEL_HAVE_LLD)
if(MORVEL_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# clang calls libatomic for atomics of small structures (a point) that g++ inlines.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  link_libraries(atomic)
endif()

# Every program here starts threads; compiling every source for them (the libraries that bring
# -pthread would otherwise set it for some only) lets all sources share the precompiled headers.
add_compile_options(-pthread)

# Precompiled headers: the standard library headers that most sources include, compiled once per
# build for the libraries and once, with the test framework, for the test programs, and reused by
# every target of the kind (a precompiled header only serves code of the same PIC or PIE setting).
# Parsing them is most of the time a source takes in the release build.
set(morvel_pch_headers
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <cwchar> <deque> <filesystem> <fstream> <functional> <map> <memory> <mutex>
  <optional> <span> <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>)

# A test program's own sources run each case once: they are compiled with few optimisations, which
# halves their compile time (most of a build's), while the libraries under test keep the flavour's.
set(morvel_test_options -O1)

# Creates the two targets that hold the precompiled headers; called once the test framework is found.
function(morvel_add_precompiled_headers)
  if(NOT MORVEL_PCH)
    return()
  endif()
  add_library(morvel_pch_library OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
  morvel_warnings(morvel_pch_library)
  target_precompile_headers(morvel_pch_library PRIVATE ${morvel_pch_headers})
  add_executable(morvel_pch_test EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
  morvel_warnings(morvel_pch_test)
  target_compile_options(morvel_pch_test PRIVATE ${morvel_test_options})
  target_link_libraries(morvel_pch_test PRIVATE GTest::gmock GTest::gtest_main)
  target_precompile_headers(morvel_pch_test PRIVATE ${morvel_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# Builds the test programs that the thread sanitizer flavour runs, and only what they link.
add_custom_target(threaded_tests)

# Warnings are errors in our own code under g++, which builds the release flavour; clang, which
# builds the sanitizer flavours and the fuzzers, shows its wider set without stopping. The window
# classes hide their base's Create overloads by design, as the classes they follow do. Third-party
# headers come in as system includes.
function(morvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter $<$<CXX_COMPILER_ID:GNU>:-Werror>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)
endfunction()

# morvel_add_library(name [STATIC|SHARED|OBJECT] SOURCES ... [LIBS ...])
function(morvel_add_library name)
  cmake_parse_arguments(ARG "STATIC;SHARED" "" "SOURCES;LIBS" ${ARGN})
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  morvel_warnings(${name})
  # The shared library hides its symbols, which the precompiled headers were not compiled for.
  if(MORVEL_PCH AND kind STREQUAL STATIC)
    target_precompile_headers(${name} REUSE_FROM morvel_pch_library)
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# morvel_add_test(name [THREADS] SOURCES ... [LIBS ...]): one GoogleTest executable registered
# with CTest. THREADS marks a module whose code runs on more than one thread: its test carries
# the label "threads" and is the one kind the thread sanitizer flavour builds and runs.
function(morvel_add_test name)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;LIBS" ${ARGN})
  if(MORVEL_SANITIZE_THREAD AND NOT ARG_THREADS)
    # Kept as a target and a disabled test, so that the module's own settings for them still
    # apply, but neither built nor run.
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES DISABLED TRUE)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  morvel_warnings(${name})
  target_compile_options(${name} PRIVATE ${morvel_test_options})
  if(MORVEL_PCH)
    target_precompile_headers(${name} REUSE_FROM morvel_pch_test)
    # g++ 12 loses the system-header mark of what comes from a precompiled header, so the bounds
    # warnings it raises inside the standard library's string copies (false ones, which it keeps
    # quiet in system headers) would stop the test programs; the sanitizer flavours run them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE
        -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
    endif()
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set(environment SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MORVEL_BACKEND=headless
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
  if(MORVEL_SANITIZE_THREAD)
    # Any report fails the test; only what lies inside uninstrumented system libraries is suppressed.
    list(APPEND environment
      "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp:exitcode=66:second_deadlock_stack=1:history_size=4")
  endif()
  # Each test program writes into a temporary folder of its own, made before it runs and removed
  # after (gtest's TempDir, mkdtemp and the like, the lock files of named mutexes): nothing is left
  # in /tmp, and no run of another flavour or checkout meets its files. The folder's name is short,
  # since the path of a socket in it holds at most 107 bytes.
  string(SHA1 build_id "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${build_id}" 0 8 build_id)
  set(scratch /tmp/morvel-${build_id}-${name})
  add_test(NAME ${name}.tmp.make COMMAND ${CMAKE_COMMAND} -E make_directory ${scratch})
  add_test(NAME ${name}.tmp.remove COMMAND ${CMAKE_COMMAND} -E rm -rf ${scratch})
  set_tests_properties(${name}.tmp.make PROPERTIES FIXTURES_SETUP ${name}.tmp)
  set_tests_properties(${name}.tmp.remove PROPERTIES FIXTURES_CLEANUP ${name}.tmp)
  list(APPEND environment TMPDIR=${scratch} TEST_TMPDIR=${scratch} XDG_RUNTIME_DIR=${scratch})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600 FIXTURES_REQUIRED ${name}.tmp)
  if(ARG_THREADS)
    set_property(TEST ${name} APPEND PROPERTY LABELS threads)
    add_dependencies(threaded_tests ${name})
  endif()
endfunction()

# morvel_add_benchmark(name SOURCES ... [LIBS ...]): a Google Benchmark program; not a test. No
# flavour runs them, so they stay out of the default build: `cmake --build <folder> --target
# benchmarks` builds them all, or name one.
add_custom_target(benchmarks)
function(morvel_add_benchmark name)
  if(NOT MORVEL_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  add_dependencies(benchmarks ${name})
  morvel_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# morvel_require_listed(root globs list_var): fails the configuration when a folder under root
# that matches one of the globs (each naming a folder's CMakeLists.txt) is missing from the list,
# so that a new module cannot be left out of the build unnoticed.
function(morvel_require_listed root globs list_var)
  list(TRANSFORM globs PREPEND ${root}/)
  file(GLOB found RELATIVE ${root} ${globs})
  foreach(file IN LISTS found)
    get_filename_component(folder ${file} DIRECTORY)
    if(NOT folder IN_LIST ${list_var})
      message(FATAL_ERROR "${root}/${folder} has a CMakeLists.txt but is not in ${list_var}")
    endif()
  endforeach()
endfunction()
