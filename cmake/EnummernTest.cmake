# enummern_add_test(NAME SOURCES a.cpp ... LIBS lib ... [GUI])
# Core tests are GoogleTest executables discovered case by case. GUI tests run the real
# widgets on Qt's offscreen platform.
function(enummern_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(T_GUI)
    # Window tests need a QApplication around the test run.
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/ui/gui_test_main.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} enummern_testsupport GTest::gtest enummern_warnings)
  else()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} enummern_testsupport GTest::gtest GTest::gtest_main enummern_warnings)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Window tests choose Qt's offscreen platform in their own main, and keep leak detection
  # under the sanitizers like the core's tests.
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" DISCOVERY_TIMEOUT 60)
endfunction()
