# QtTest without the folder paths its target defines for QFINDTESTDATA, which no test uses: a
# path in a compile command makes the compiler cache miss in every other clone of the tree.
add_library(app_qt_test INTERFACE)
target_link_libraries(app_qt_test INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Core)
target_include_directories(app_qt_test SYSTEM INTERFACE
  $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(app_qt_test INTERFACE QT_TESTLIB_LIB)

# The tests' own precompiled header: the widgets one with QtTest and what the fakes are built
# on. Without the folder paths above, QtTest is the same header in every test folder.
if(QUORVANE_PCH)
  add_library(app_pch_tests OBJECT "${pch_anchor}")
  target_include_directories(app_pch_tests PRIVATE "${CMAKE_SOURCE_DIR}/app")
  target_precompile_headers(app_pch_tests PRIVATE ${APP_PCH_WIDGETS_HEADERS}
    <QTest> <QSignalSpy> <QEventLoop> <QTcpServer> <QHostAddress> <QDir>)
  target_link_libraries(app_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
    QCoro6::Core QCoro6::Network app_qt_test)
endif()

# add_app_test(name SOURCES a.cpp b.cpp [STANDIN] [LIBS extra] [TIMEOUT s] [ENV VAR=value ...]
#              [WRAPPER cmd ...])
# One QtTest test under CTest, run on the offscreen platform in Buenos Aires time. The tests of
# one folder are one program, tests_<folder> (tests/support/test_program.h): its sources,
# libraries and stand-in are the union of its tests', and each test runs it with the test's
# name (that of the file holding the test's main) as its first argument.
# STANDIN: the test starts the built club-standin as a child process (tests/support's
# StandinProcess finds it through CLUB_STANDIN_EXECUTABLE), so it is built first; the label
# "standin" runs them alone (ctest -L standin).
function(add_app_test name)
  cmake_parse_arguments(ARG "STANDIN" "TIMEOUT" "SOURCES;LIBS;ENV;WRAPPER" ${ARGN})
  app_test_program(program)
  if(NOT TARGET ${program})
    add_executable(${program})
    target_link_libraries(${program} PRIVATE app test_support test_main app_qt_test)
    use_precompiled_headers(${program} tests)
    # Batched once the folder has added all its tests.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL app_test_program_batches ${program})")
  endif()
  target_sources(${program} PRIVATE ${ARG_SOURCES})
  if(ARG_LIBS)
    target_link_libraries(${program} PRIVATE ${ARG_LIBS})
  endif()
  set_property(GLOBAL PROPERTY APP_TEST_PROGRAM_${name} ${program})
  set(env ${ARG_ENV})
  if(ARG_STANDIN)
    list(APPEND env "CLUB_STANDIN_EXECUTABLE=$<TARGET_FILE:club-standin>")
    add_dependencies(${program} club-standin)
  endif()
  add_app_test_run(${name} EXECUTABLE ${name} TIMEOUT "${ARG_TIMEOUT}" ENV ${env}
                   WRAPPER ${ARG_WRAPPER})
  if(ARG_STANDIN)
    set_property(TEST ${name} APPEND PROPERTY LABELS standin)
  endif()
endfunction()

# app_test_program(var): the program that holds the tests of the calling folder.
function(app_test_program var)
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(${var} tests_${folder} PARENT_SCOPE)
endfunction()

# The tests of a program are compiled in unity batches too, fewer to a batch than the app's:
# a test file is long and a failing one is rebuilt often.
set(QUORVANE_UNITY_TEST_BATCH 4 CACHE STRING "Test source files per unity batch")
function(app_test_program_batches program)
  unity_batches(${program} BATCH ${QUORVANE_UNITY_TEST_BATCH})
endfunction()

# add_app_test_run(name EXECUTABLE test [ENV VAR=value ...] [WRAPPER cmd ...])
# One more run of a test, in another setting, without building it again.
function(add_app_test_run name)
  cmake_parse_arguments(ARG "" "EXECUTABLE;TIMEOUT" "ENV;WRAPPER" ${ARGN})
  get_property(program GLOBAL PROPERTY APP_TEST_PROGRAM_${ARG_EXECUTABLE})
  add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${program}> ${ARG_EXECUTABLE})
  set(timeout 120)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  # The same factor widens the test's own waits (tests/support/test_waits.h).
  math(EXPR timeout "${timeout} * ${QUORVANE_TEST_WAIT_SCALE}")
  set(crash_env "")
  if(QUORVANE_SANITIZE)
    # A crash ends the test at once: the sanitizers' report has its stack, and QtTest's own
    # (gdb attached to the crashed process) would hold it seconds more.
    set(crash_env "QTEST_DISABLE_STACK_DUMP=1;")
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=America/Argentina/Buenos_Aires;LANG=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;QUORVANE_TEST_DATA=${CMAKE_SOURCE_DIR}/tests;QUORVANE_TEST_WAIT_SCALE=${QUORVANE_TEST_WAIT_SCALE};${crash_env}${ARG_ENV}")
endfunction()
