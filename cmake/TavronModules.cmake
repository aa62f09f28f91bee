# tavron_module(NAME [DEPS lib...]): a static library of every .cpp in the calling folder
# (and its subfolders that have no CMakeLists.txt of their own). Headers are included as
# "engine/tween/Tween.h" from the repository root.
function(tavron_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A subfolder with a CMakeLists.txt of its own is a module of its own.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested IN LISTS nested_lists)
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tavron_test(NAME [LIBS lib...]): one GoogleTest program of every .cpp in the calling folder;
# CTest runs each case in a process of its own, so the game's static registries start clean.
function(tavron_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder still being written
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${TAVRON_TEST_CODE_FLAGS})
  # One precompiled GoogleTest header for every test program: parsing it is most of a small
  # test file's compile time.
  if(NOT TAVRON_TEST_PCH)
    # (switched off only to compare build times)
  elseif(NOT TARGET tavron_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/tavron_test_pch.cpp "")
    add_library(tavron_test_pch STATIC ${CMAKE_BINARY_DIR}/tavron_test_pch.cpp)
    target_link_libraries(tavron_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(tavron_test_pch PRIVATE ${TAVRON_TEST_CODE_FLAGS})
    target_precompile_headers(tavron_test_pch PRIVATE
      <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional> <algorithm> <map> <unordered_map>)
  endif()
  if(TAVRON_TEST_PCH)
    target_precompile_headers(${name} REUSE_FROM tavron_test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# tavron_bench(NAME [LIBS lib...]): one Google Benchmark program of every .cpp in the folder.
function(tavron_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
