# One object library per layer folder. Sources are picked up from the folder, so adding a file
# needs no edit here; the layer's CMakeLists names the layers it may use.

function(dos_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  # clang warns at typeid(*pointer) that the dereference runs; the dynamic type is what is asked.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-potentially-evaluated-expression)
  endif()
  if(DOS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dos_layer(NAME <name> [DIRS <folders>...] [USES <layers/libs>...])
# The sources are those of the calling folder, or of the named folders of the repository.
function(dos_layer)
  cmake_parse_arguments(L "" "NAME" "DIRS;USES" ${ARGN})
  set(srcs)
  set(hdrs)
  if(NOT L_DIRS)
    set(L_DIRS "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  foreach(dir ${L_DIRS})
    if(NOT IS_ABSOLUTE "${dir}")
      set(dir "${CMAKE_SOURCE_DIR}/${dir}")
    endif()
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE dir_hdrs CONFIGURE_DEPENDS "${dir}/*.h")
    list(APPEND srcs ${dir_srcs})
    list(APPEND hdrs ${dir_hdrs})
  endforeach()
  if(NOT srcs)
    # A layer with nothing built yet still carries its include path and dependencies.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${L_NAME} INTERFACE ${L_USES})
    return()
  endif()
  add_library(${L_NAME} OBJECT ${srcs} ${hdrs})
  target_include_directories(${L_NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${L_NAME} PUBLIC -ffp-contract=off)
  target_link_libraries(${L_NAME} PUBLIC ${L_USES})
  dos_warnings(${L_NAME})
endfunction()

# Components register themselves from static initialisers, so the layers are object libraries and
# executables take every object file of the layers they name. A layer that uses a layer it does not
# declare fails to link in the tests of that layer.
set(DOS_ALL_LAYERS engine framework state game)
function(dos_link_game target)
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE ${layer})
  endforeach()
endfunction()
