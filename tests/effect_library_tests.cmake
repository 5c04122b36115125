# The tests of the effect library: each family keeps its test beside its code
# (effects/library/<category>/<family>/*_test.cpp, with tests shared by a category at the category
# folder's root). They are not part of the engine; every category with tests becomes one test
# binary test_effects_<category folder> (e.g. test_effects_cat0_builtin).

file(GLOB orvik_effect_test_categories RELATIVE ${CMAKE_SOURCE_DIR}/effects/library
     CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/effects/library/cat*)
foreach(category IN LISTS orvik_effect_test_categories)
  file(GLOB_RECURSE category_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/effects/library/${category}/*_test.cpp)
  if(category_tests)
    orvik_add_test_binary(test_effects_${category} SOURCES ${category_tests} GPU device)
  endif()
endforeach()
