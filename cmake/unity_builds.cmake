# Unity batches: a target's sources are compiled a few at a time, each batch one source file
# that includes them (scripts/unity-batches), so that the precompiled header, Qt's templates
# and our own headers are read and instantiated once per batch instead of once per file. Most
# of a file's compile here is that fixed part, which a cold build on two cores cannot afford
# for every file. The batches are our own rather than CMake's UNITY_BUILD, which includes by
# absolute path: that path would make the compiler cache miss in every other clone.
option(QUORVANE_UNITY "Compile the app, the stand-in and the tests in unity batches" ON)
set(QUORVANE_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
find_program(PERL_PROGRAM perl REQUIRED)

# unity_batches(target [BATCH n] [ALONE file...]): the target's .cpp files, but those named
# after ALONE, are compiled in batches of n (QUORVANE_UNITY_BATCH when not said).
function(unity_batches target)
  if(NOT QUORVANE_UNITY)
    return()
  endif()
  cmake_parse_arguments(ARG "" "BATCH" "ALONE" ${ARGN})
  set(size ${QUORVANE_UNITY_BATCH})
  if(ARG_BATCH)
    set(size ${ARG_BATCH})
  endif()
  if(size LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(alone "")
  foreach(file IN LISTS ARG_ALONE)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${source_dir}")
    list(APPEND alone "${file}")
  endforeach()
  set(batched "")
  foreach(file IN LISTS sources)
    if(NOT file MATCHES "\\.cpp$" OR file MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${source_dir}")
    if(file IN_LIST alone OR NOT file MATCHES "^${CMAKE_SOURCE_DIR}/")
      continue()
    endif()
    list(APPEND batched "${file}")
  endforeach()
  # A file that several tests of one program list is one source of it.
  list(REMOVE_DUPLICATES batched)
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  set(out_dir "${CMAKE_BINARY_DIR}/unity/${target}")
  execute_process(
    COMMAND ${PERL_PROGRAM} "${CMAKE_SOURCE_DIR}/scripts/unity-batches" --root "${CMAKE_SOURCE_DIR}"
      "${out_dir}" ${size}
      ${batched}
    OUTPUT_VARIABLE batches OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" batches "${batches}")
  # The files stay in the target, so that moc still reads them and editors still find them.
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  # g++ takes a type of an anonymous namespace in an included file for one of a header, and
  # warns that a coroutine frame or a class of the file uses it; in a batch it is the file's own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${batches} TARGET_DIRECTORY ${target} PROPERTIES
      COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  # A new file configures again by itself (the globs); a new name at file scope that meets
  # the same name in its batch is a redefinition, which configuring again sorts out.
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/scripts/unity-batches")
endfunction()
