# One object library per layer of the app. A layer sees only its own headers and those of
# the layers it links, so that (say) a kit widget that includes a repository fails to build.
# Every header is included by its path from the app root ("core/http/http_client.h"); the
# include root of each layer is a folder holding a single link to that layer.

set(APP_LAYER_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/layer_include")

function(add_app_layer name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources "")
  set(include_dir "${APP_LAYER_INCLUDE_ROOT}/${name}")
  file(MAKE_DIRECTORY "${include_dir}")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/app/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/app/${dir}/*.h")
    list(APPEND sources ${found})
    if(NOT EXISTS "${include_dir}/${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/app/${dir}" "${include_dir}/${dir}" SYMBOLIC)
    endif()
  endforeach()
  add_library(app_${name} OBJECT ${sources})
  target_include_directories(app_${name} PUBLIC "${include_dir}")
  target_link_libraries(app_${name} PUBLIC ${ARG_LINKS})
endfunction()
