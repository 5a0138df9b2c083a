# Precompiled headers. Qt, QCoro and the state container are most of what every source file
# parses; they are compiled once per configuration, in two hosts, and every other target
# reuses one of them: `foundation` for code that links no Qt Widgets, `widgets` for the rest.
# Reuse needs the same compile options as the host, which the global options give every
# target; -Winvalid-pch (set by CMake, an error under QUORVANE_WERROR) says when they differ.
# The tests have a third, with QtTest (cmake/app_tests.cmake).
option(QUORVANE_PCH "Precompile the common headers" ON)

set(APP_PCH_FOUNDATION_HEADERS
  <QByteArray> <QDate> <QDateTime> <QDebug> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
  <QJsonValue> <QList> <QMap> <QObject> <QPointer> <QSet> <QString> <QStringList> <QTimer>
  <QTimeZone> <QUrl> <QUrlQuery> <QVariant>
  <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest>
  <QCoroTask> <QCoroNetworkReply> <QCoroSignal> <QCoroTimer>
  <chrono> <exception> <functional> <map> <memory> <optional> <stdexcept> <unordered_map>
  <utility> <variant> <vector>
  # By its path from the include root, so that the header is the same text in every clone.
  <core/state/state.h>)

set(APP_PCH_WIDGETS_HEADERS ${APP_PCH_FOUNDATION_HEADERS}
  <QApplication> <QEvent> <QFrame> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPushButton>
  <QScrollArea> <QStackedWidget> <QToolButton> <QVBoxLayout> <QWidget>)

if(QUORVANE_PCH)
  set(pch_anchor "${CMAKE_BINARY_DIR}/pch_anchor.cpp")
  file(CONFIGURE OUTPUT "${pch_anchor}" CONTENT "// Compiles the precompiled header.\n")
  foreach(kind IN ITEMS foundation widgets)
    add_library(app_pch_${kind} OBJECT "${pch_anchor}")
    target_include_directories(app_pch_${kind} PRIVATE "${CMAKE_SOURCE_DIR}/app")
    string(TOUPPER "${kind}" upper)
    target_precompile_headers(app_pch_${kind} PRIVATE ${APP_PCH_${upper}_HEADERS})
  endforeach()
  target_link_libraries(app_pch_foundation PRIVATE Qt6::Core Qt6::Network QCoro6::Core QCoro6::Network)
  target_link_libraries(app_pch_widgets PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
    QCoro6::Core QCoro6::Network)
endif()

# use_precompiled_headers(target [foundation|widgets|tests]): the target's sources start from that
# precompiled header (widgets when not said).
function(use_precompiled_headers target)
  if(NOT QUORVANE_PCH)
    return()
  endif()
  set(kind widgets)
  if(ARGC GREATER 1)
    set(kind ${ARGV1})
  endif()
  target_precompile_headers(${target} REUSE_FROM app_pch_${kind})
endfunction()

# use_precompiled_headers_in_directory([FOUNDATION target ...]): every target of the calling
# folder reuses the widgets header, except those named after FOUNDATION.
function(use_precompiled_headers_in_directory)
  cmake_parse_arguments(ARG "" "" "FOUNDATION" ${ARGN})
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # Qt's resource objects are generated code that includes nothing of ours.
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY" OR target MATCHES "_resources_[0-9]+$")
      continue()
    endif()
    if(target IN_LIST ARG_FOUNDATION)
      use_precompiled_headers(${target} foundation)
    else()
      use_precompiled_headers(${target} widgets)
    endif()
  endforeach()
endfunction()
