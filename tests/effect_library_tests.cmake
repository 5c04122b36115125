# The tests of the effect library: each family keeps its test beside its code
# (effects/library/<category>/<family>/*_test.cpp, with tests shared by a category at the category
# folder's root). They are not part of the engine; every category with tests becomes one test
# binary test_effects_<category folder> (e.g. test_effects_cat0_builtin).

# Provisional: the shared test-binary function of tests/CMakeLists.txt, for a tree that does not
# have it yet. Same signature; GPU selects the environment the binary's main installs.
if(NOT COMMAND orvik_add_test_binary)
  function(orvik_add_test_binary name)
    cmake_parse_arguments(ARG "" "GPU" "SOURCES" ${ARGN})
    set(sources ${ARG_SOURCES})
    if(ARG_GPU AND NOT ARG_GPU STREQUAL "none")
      if(ARG_GPU STREQUAL "device")
        set(options "{}")
      elseif(ARG_GPU STREQUAL "main_thread")
        set(options "{.bindMainThread = true}")
      elseif(ARG_GPU STREQUAL "host_extensions")
        set(options "{.hostReportsContextExtensions = true}")
      else()
        message(FATAL_ERROR "orvik_add_test_binary(${name}): unknown GPU option ${ARG_GPU}")
      endif()
      set(environment ${CMAKE_CURRENT_BINARY_DIR}/${name}_GpuEnvironment.cpp)
      set(text "#include \"support/GpuTestEnvironment.h\"\nORVIK_GPU_TEST_ENVIRONMENT(${options});\n")
      if(EXISTS ${environment})
        file(READ ${environment} previous)
      endif()
      if(NOT previous STREQUAL text)
        file(WRITE ${environment} "${text}")
      endif()
      list(APPEND sources ${environment})
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE orvik_all GTest::gtest GTest::gmock GTest::gtest_main Eigen3::Eigen)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE ORVIK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                               ORVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endfunction()
endif()

file(GLOB orvik_effect_test_categories RELATIVE ${CMAKE_SOURCE_DIR}/effects/library
     CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/effects/library/cat*)
foreach(category IN LISTS orvik_effect_test_categories)
  file(GLOB_RECURSE category_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/effects/library/${category}/*_test.cpp)
  if(category_tests)
    orvik_add_test_binary(test_effects_${category} SOURCES ${category_tests} GPU device)
  endif()
endforeach()
