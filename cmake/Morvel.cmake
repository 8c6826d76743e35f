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

# Builds the test programs that the thread sanitizer flavour runs, and only what they link.
add_custom_target(threaded_tests)

# Warnings are errors in our own code under g++, which builds every flavour; clang, the fuzzers'
# compiler, warns on a wider set that it shows without stopping. Third-party headers come in as
# system includes.
function(morvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter $<$<CXX_COMPILER_ID:GNU>:-Werror>)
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

# morvel_add_benchmark(name SOURCES ... [LIBS ...]): a Google Benchmark program; not a test.
function(morvel_add_benchmark name)
  if(NOT MORVEL_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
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
