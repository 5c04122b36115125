# orvik_folder_library(<target> <folder> [PUBLIC_DEPS deps...] [UNITY])
# Compiles every .cpp under <folder> into one object library (linked into the engine's shared
# library, see the top-level CMakeLists). Tests kept beside the code they test (*_test.cpp) are
# not part of it: they go into test binaries (tests/effect_library_tests.cmake). Folders without
# sources still get a target (an empty placeholder source) so the dependency chain stays intact.
#
# UNITY compiles the sources in unity batches grouped by the folder that holds them
# (UNITY_BUILD_MODE GROUP): an effect family's folder, a framework sub-folder. Adding or editing a
# file rebuilds only the batch of its own folder. Files of one folder share a translation unit,
# so their internal-linkage names (anonymous namespaces, static functions) must not clash.
function(orvik_folder_library target folder)
  cmake_parse_arguments(ARG "UNITY" "" "PUBLIC_DEPS" ${ARGN})
  orvik_folder_sources(sources ${folder})
  if(NOT sources)
    set(placeholder ${CMAKE_BINARY_DIR}/placeholders/${target}.cpp)
    # Written once: rewriting it at every configure would rebuild and relink everything.
    if(NOT EXISTS ${placeholder})
      file(WRITE ${placeholder} "// ${folder}/ has no sources yet\n")
    endif()
    set(sources ${placeholder})
  endif()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_PUBLIC_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS})
  endif()
  if(ARG_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    foreach(source IN LISTS sources)
      get_filename_component(dir ${source} DIRECTORY)
      file(RELATIVE_PATH group ${CMAKE_SOURCE_DIR}/${folder} ${dir})
      if(group STREQUAL "")
        set(group "root")
      endif()
      string(MAKE_C_IDENTIFIER "${target}_${group}" group)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
    endforeach()
  endif()
endfunction()

# orvik_folder_sources(<out-var> <folder>): the engine sources under <folder> (no *_test.cpp).
function(orvik_folder_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
