# The paths of this clone live in one small unit; a target that reads CB_ASSETS_DIR and its kin
# gets them as calls into it, declared by a header every one of its units includes first. Its
# compile commands then name no absolute path, and the compiler cache serves other clones too.
add_library(cb_build_paths STATIC "${PROJECT_SOURCE_DIR}/cmake/paths/build_paths.cpp")
target_compile_definitions(cb_build_paths PRIVATE CB_PATH_SOURCE="${PROJECT_SOURCE_DIR}")

# cb_use_build_paths(TARGET): CB_ASSETS_DIR, CB_SOURCE_DIR, CB_TALENTS_PACK, CB_CONTENT_TOOL,
# CB_CONTENT_SOURCE_DIR and CB_CONTENT_PACK_DIR for the target's sources.
function(cb_use_build_paths target)
  target_link_libraries(${target} PRIVATE cb_build_paths)
  # Found through the source tree's include folder, so the option is the same in every clone.
  target_compile_options(${target} PRIVATE -include cmake/paths/build_paths.h)
  target_compile_definitions(${target} PRIVATE
    "CB_ASSETS_DIR=CbBuildPaths::AssetsDir()" "CB_SOURCE_DIR=CbBuildPaths::SourceDir()"
    "CB_TALENTS_PACK=CbBuildPaths::TalentsPack()" "CB_CONTENT_TOOL=CbBuildPaths::ContentTool()"
    "CB_CONTENT_SOURCE_DIR=CbBuildPaths::ContentSourceDir()" "CB_CONTENT_PACK_DIR=CbBuildPaths::ContentPackDir()")
endfunction()

# cb_module(NAME DEPS ... [TESTING_DEPS ...] [EXCLUDE subfolder...]): one static library per top
# folder from every .cpp below it but the EXCLUDE subfolders (targets of their own), and, from the
# *_test.cpp files beside them, one GoogleTest executable NAME_tests.
# Sources under a testing/ folder are test infrastructure: they form NAME_testing (linked to the
# tests and to tools, never to NAME), with TESTING_DEPS on top of NAME.
function(cb_module name)
  cmake_parse_arguments(M "" "" "DEPS;TESTING_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS M_EXCLUDE)
    set(kept)
    foreach(src IN LISTS all_sources)
      string(FIND "${src}" "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept "${src}")
      endif()
    endforeach()
    set(all_sources ${kept})
  endforeach()
  set(lib_sources)
  set(test_sources)
  set(testing_sources)
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources "${src}")
    elseif(src MATCHES "/testing/")
      list(APPEND testing_sources "${src}")
    else()
      list(APPEND lib_sources "${src}")
    endif()
  endforeach()

  if(lib_sources)
    add_library(${name} STATIC ${lib_sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()

  if(testing_sources)
    add_library(${name}_testing STATIC ${testing_sources})
    target_link_libraries(${name}_testing PUBLIC ${name} ${M_TESTING_DEPS})
  endif()

  if(CB_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest_main GTest::gmock)
    if(testing_sources)
      target_link_libraries(${name}_tests PRIVATE ${name}_testing)
    endif()
    # Tests that read the shipped designer data find it through CB_ASSETS_DIR.
    cb_use_build_paths(${name}_tests)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Every library target, for tools, benchmarks and fuzz targets that may reach any of them.
set(CB_ALL_MODULES platform core ui data battle net battle_client app CACHE INTERNAL "")
