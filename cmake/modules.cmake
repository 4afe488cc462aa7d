# Small helpers so that each folder's CMakeLists.txt stays a few lines.

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(vondrake_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Include roots. Every include is written from the repository root ("engine/scene/engine.h"), but no
# target sees the whole repository: each library exports an include root of its own, made of links in
# the build tree, holding only what its consumers may use.
#   - An engine module exports the headers directly in engine/<module>/; the headers in
#     engine/<module>/internal/ are seen by the module's own sources only.
#   - Any other library exports whole top-level folders (EXPORTS core game ...).
# So including another module's internal header, or a header of a library that is not linked, fails
# to compile instead of working by accident.
set(VONDRAKE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# An include root named ROOT in which each FOLDER (relative to the repository) is linked whole.
function(vondrake_folder_root root)
  set(dir ${VONDRAKE_INCLUDE_ROOTS}/${root})
  file(REMOVE_RECURSE ${dir})
  foreach(folder ${ARGN})
    get_filename_component(parent ${dir}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# The public include root of the engine module in the current folder: one link per header directly
# in the folder. Made afresh at each configure, so a header moved into internal/ leaves no link behind.
function(vondrake_module_public_root root)
  file(RELATIVE_PATH module ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(dir ${VONDRAKE_INCLUDE_ROOTS}/${root}/${module})
  file(REMOVE_RECURSE ${VONDRAKE_INCLUDE_ROOTS}/${root})
  file(MAKE_DIRECTORY ${dir})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header ${headers})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${dir}/${header} SYMBOLIC)
  endforeach()
endfunction()

# vondrake_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [EXPORTS folder...])
# Without EXPORTS the current folder is an engine module (see the include roots above).
function(vondrake_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS;EXPORTS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_EXPORTS)
    vondrake_folder_root(${name} ${ARG_EXPORTS})
    target_include_directories(${name} PUBLIC ${VONDRAKE_INCLUDE_ROOTS}/${name})
  else()
    file(RELATIVE_PATH module ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    vondrake_module_public_root(${name})
    vondrake_folder_root(${name}-private ${module})
    target_include_directories(${name} PUBLIC ${VONDRAKE_INCLUDE_ROOTS}/${name}
                                       PRIVATE ${VONDRAKE_INCLUDE_ROOTS}/${name}-private)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY VONDRAKE_LIBRARIES ${name})
endfunction()

# vondrake_header_module(NAME [DEPS ...]): an engine module of headers only.
function(vondrake_header_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  vondrake_module_public_root(${name})
  target_include_directories(${name} INTERFACE ${VONDRAKE_INCLUDE_ROOTS}/${name})
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
endfunction()

# vondrake_test(NAME SOURCES ... [DEPS ...]): one GoogleTest program, each case a CTest test.
# Tests see the libraries they link plus the tests/ folder (shared fixtures).
function(vondrake_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${VONDRAKE_INCLUDE_ROOTS}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
endfunction()
