# One object library per layer of the app. A layer sees only its own headers and those of
# the layers it links, so that (say) a kit widget that includes a repository fails to build.
# Every header is included by its path from the app root ("core/http/http_client.h"); the
# include root of each layer is a folder holding one link per folder of that layer.
#
# What the include roots cannot see, scripts/check-layers does: an include that climbs out
# with "../", HTTP used by a layer marked NO_HTTP, and an include from one area of a layer
# marked AREA_WALL into the inside of another (each subfolder is an area; another area is
# reached through its "<area>/<area>_routes.h" or the shared "common/"). It reads the map that
# the layers below write to ${APP_LAYER_MAP}: one line per folder, "folder|flags|folders it
# may include".

set(APP_LAYER_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/layer_include")
set(APP_LAYER_MAP "${CMAKE_BINARY_DIR}/app_layers.map")
file(WRITE "${APP_LAYER_MAP}" "")

# add_app_layer(name DIRS folder... [LINKS target...] [NO_HTTP] [AREA_WALL])
function(add_app_layer name)
  cmake_parse_arguments(ARG "NO_HTTP;AREA_WALL" "" "DIRS;LINKS" ${ARGN})
  set(sources "")
  set(include_dir "${APP_LAYER_INCLUDE_ROOT}/${name}")
  file(MAKE_DIRECTORY "${include_dir}")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/app/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/app/${dir}/*.h")
    list(APPEND sources ${found})
    # A link left by an older layout (a whole "core" where now only "core/ui" belongs) would
    # let this layer see too much: it goes (file(REMOVE) takes the link, never its target).
    get_filename_component(parent "${include_dir}/${dir}" DIRECTORY)
    if(IS_SYMLINK "${parent}")
      file(REMOVE "${parent}")
    endif()
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${include_dir}/${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/app/${dir}" "${include_dir}/${dir}" SYMBOLIC)
    endif()
  endforeach()
  add_library(app_${name} OBJECT ${sources})
  target_include_directories(app_${name} PUBLIC "${include_dir}")
  target_link_libraries(app_${name} PUBLIC ${ARG_LINKS})

  # The folders this layer sees: its own and, through its links, those of the layers below.
  set(visible ${ARG_DIRS})
  foreach(link IN LISTS ARG_LINKS)
    if(link MATCHES "^app_(.+)$")
      get_property(below GLOBAL PROPERTY APP_LAYER_VISIBLE_${CMAKE_MATCH_1})
      list(APPEND visible ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY APP_LAYER_VISIBLE_${name} "${visible}")
  set(flags "")
  if(ARG_NO_HTTP)
    list(APPEND flags "no-http")
  endif()
  if(ARG_AREA_WALL)
    list(APPEND flags "area-wall")
  endif()
  list(JOIN flags " " flags)
  list(JOIN visible " " visible_text)
  foreach(dir IN LISTS ARG_DIRS)
    file(APPEND "${APP_LAYER_MAP}" "${dir}|${flags}|${visible_text}\n")
  endforeach()
endfunction()
