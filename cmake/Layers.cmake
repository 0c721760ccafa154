# One object library per layer folder. Sources are picked up from the folder, so adding a file
# needs no edit here; the layer's CMakeLists names the layers it may use.

function(dos_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  if(DOS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dos_layer(NAME <name> [USES <layers/libs>...])
function(dos_layer)
  cmake_parse_arguments(L "" "NAME" "USES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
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
set(DOS_ALL_LAYERS engine framework state world roles ui police)
function(dos_link_game target)
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE ${layer})
  endforeach()
endfunction()
