# kv_layer(NAME DEPS <targets...> [TEST_DEPS <targets...>])
#
# One static library kv_NAME from the layer's *.cpp files (tests excluded) and
# one test program NAME_test from its *_test.cpp files, run through CTest.
# Files are globbed so that adding a source or a test needs no edit here.
function(kv_layer name)
  cmake_parse_arguments(KV "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    add_library(kv_${name} STATIC ${sources})
  else()
    add_library(kv_${name} INTERFACE)
  endif()
  if(sources)
    target_include_directories(kv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(kv_${name} PUBLIC ${KV_DEPS})
  else()
    target_include_directories(kv_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(kv_${name} INTERFACE ${KV_DEPS})
  endif()
  if(tests AND KV_TESTS)
    add_executable(${name}_test ${tests})
    set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name}_test PRIVATE kv_${name} ${KV_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    kv_test_program(${name}_test)
    gtest_discover_tests(${name}_test
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${name} ${KV_TEST_ENVIRONMENT}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# What every test program shares: where the sources and the build are;
# GoogleTest's headers compiled once per program instead of once per file;
# and no optimisation of the tests' own code, which halves their compile time
# (the code under test keeps the build's optimisation, sanitizers included).
function(kv_test_program target)
  target_compile_definitions(${target} PRIVATE
    KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_options(${target} PRIVATE -O0)
endfunction()
