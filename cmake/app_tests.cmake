# add_app_test(name SOURCES a.cpp b.cpp [LIBS extra] [ENV VAR=value ...] [WRAPPER cmd ...])
# One QtTest executable under CTest, run on the offscreen platform in Buenos Aires time.
function(add_app_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV;WRAPPER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE app test_support Qt6::Test ${ARG_LIBS})
  use_precompiled_headers(${name})
  add_app_test_run(${name} EXECUTABLE ${name} TIMEOUT "${ARG_TIMEOUT}" ENV ${ARG_ENV}
                   WRAPPER ${ARG_WRAPPER})
endfunction()

# add_app_test_run(name EXECUTABLE test [ENV VAR=value ...] [WRAPPER cmd ...])
# One more run of a test executable, in another setting, without building it again.
function(add_app_test_run name)
  cmake_parse_arguments(ARG "" "EXECUTABLE;TIMEOUT" "ENV;WRAPPER" ${ARGN})
  add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${ARG_EXECUTABLE}>)
  set(timeout 120)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  # The same factor widens the test's own waits (tests/support/test_waits.h).
  math(EXPR timeout "${timeout} * ${QUORVANE_TEST_WAIT_SCALE}")
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=America/Argentina/Buenos_Aires;LANG=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;QUORVANE_TEST_DATA=${CMAKE_SOURCE_DIR}/tests;QUORVANE_TEST_WAIT_SCALE=${QUORVANE_TEST_WAIT_SCALE};${ARG_ENV}")
endfunction()
