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
# One QtTest executable under CTest, run on the offscreen platform in Buenos Aires time.
# STANDIN: the test starts the built club-standin as a child process (tests/support's
# StandinProcess finds it through CLUB_STANDIN_EXECUTABLE), so it is built first; the label
# "standin" runs them alone (ctest -L standin).
function(add_app_test name)
  cmake_parse_arguments(ARG "STANDIN" "TIMEOUT" "SOURCES;LIBS;ENV;WRAPPER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE app test_support app_qt_test ${ARG_LIBS})
  use_precompiled_headers(${name} tests)
  set(env ${ARG_ENV})
  if(ARG_STANDIN)
    list(APPEND env "CLUB_STANDIN_EXECUTABLE=$<TARGET_FILE:club-standin>")
    add_dependencies(${name} club-standin)
  endif()
  add_app_test_run(${name} EXECUTABLE ${name} TIMEOUT "${ARG_TIMEOUT}" ENV ${env}
                   WRAPPER ${ARG_WRAPPER})
  if(ARG_STANDIN)
    set_property(TEST ${name} APPEND PROPERTY LABELS standin)
  endif()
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
