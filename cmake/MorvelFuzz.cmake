# libFuzzer targets over the readers of outside bytes: clang only, built with -DMORVEL_FUZZ=ON by
# scripts/fuzz, which runs them, and by the address-sanitizer flavour, so that a target that stops
# building fails the build; that flavour sets -DMORVEL_FUZZ_COVERAGE=OFF, which keeps its libraries
# (and so its tests) as they are without the fuzzers. Every target is listed in the build folder's
# fuzzers.txt, one a line: its name, its seed corpus folders (joined by ":") and its libFuzzer
# options, separated by tabs. A target's corpus is replayed by a test of its module in every
# flavour, through the same driver source that the fuzzer compiles; the target itself is a test
# too (label "fuzz") that starts it with its options and runs its seeds once.
set(MORVEL_FUZZERS_LIST ${CMAKE_BINARY_DIR}/fuzzers.txt)
file(WRITE ${MORVEL_FUZZERS_LIST} "")

if(MORVEL_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(MORVEL_FUZZ_TARGETS ON)
else()
  set(MORVEL_FUZZ_TARGETS OFF)
endif()

# morvel_fuzz_coverage(library ...): the libraries' own branches guide the fuzzers, not only the
# entry points'.
function(morvel_fuzz_coverage)
  if(MORVEL_FUZZ_TARGETS AND MORVEL_FUZZ_COVERAGE)
    foreach(library IN LISTS ARGN)
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
  endif()
endfunction()

# morvel_add_fuzzer(name SOURCES ... [LIBS ...] [INCLUDES ...] [DEFINES ...] CORPUS folder ...
#                   [OPTIONS libFuzzer option ...]): corpus folders relative to the module's.
function(morvel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES;DEFINES;CORPUS;OPTIONS" ${ARGN})
  if(NOT MORVEL_FUZZ_TARGETS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  morvel_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  set(corpus "")
  set(seeds "")
  foreach(folder IN LISTS ARG_CORPUS)
    get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND corpus ${folder})
    # A regressions folder comes with its first input; libFuzzer stops at a folder that is missing.
    if(IS_DIRECTORY ${folder})
      list(APPEND seeds ${folder})
    endif()
  endforeach()
  # The smoke test: a dictionary libFuzzer cannot read or a fault before the first input fails it.
  # -runs=0 runs the seeds once and leaves their folders as they are.
  add_test(NAME ${name} COMMAND ${name} -runs=0 ${ARG_OPTIONS} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120
    ENVIRONMENT LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
  list(JOIN corpus ":" corpus)
  list(JOIN ARG_OPTIONS " " options)
  file(APPEND ${MORVEL_FUZZERS_LIST} "${name}\t${corpus}\t${options}\n")
endfunction()
