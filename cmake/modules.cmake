# cb_module(NAME DEPS ... [TESTING_DEPS ...] [EXCLUDE folders...]): one static library per top
# folder from every .cpp below it (but the excluded folders, which build targets of their own),
# and, from the *_test.cpp files beside them, one GoogleTest executable NAME_tests.
# Sources under a testing/ folder are test infrastructure: they form NAME_testing (linked to the
# tests and to tools, never to NAME), with TESTING_DEPS on top of NAME.
function(cb_module name)
  cmake_parse_arguments(M "" "" "DEPS;TESTING_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(folder IN LISTS M_EXCLUDE)
    list(FILTER all_sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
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
    # Tests that read the shipped designer data find it here.

    target_compile_definitions(${name}_tests PRIVATE CB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Every library target, for tools, benchmarks and fuzz targets that may reach any of them.
set(CB_ALL_MODULES platform core ui data battle net battle_client CACHE INTERNAL "")
