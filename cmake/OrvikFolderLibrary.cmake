# orvik_folder_library(<target> <folder> [PUBLIC_DEPS deps...] [UNITY])
# Compiles every .cpp under <folder> into one object library (linked into the engine's shared
# library, see the top-level CMakeLists). Folders without sources
# still get a target (an empty placeholder source) so the dependency chain stays intact.
function(orvik_folder_library target folder)
  cmake_parse_arguments(ARG "UNITY" "" "PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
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
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()
