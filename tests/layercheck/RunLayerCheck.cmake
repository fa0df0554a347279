# Configures the small tree once per case and checks that the layer rules pass the sound links
# and refuse each forbidden one, naming the chain that breaks them.
# cmake -DTALLIX_ROOT=<source root> -DWORK_DIR=<folder> [-DGENERATOR=<name>] -P RunLayerCheck.cmake
cmake_minimum_required(VERSION 3.25)

# case: extra links | what the configure must say ("" = it must pass)
set(_cases
  "|"
  "fracto_core>tallixp_core|fracto_core -> tallixp_core"
  "fracto_gui>tallixp_gui|fracto_gui -> tallixp_gui"
  "components_shared>tallixp_core|fracto_core -> components_shared -> tallixp_core"
  "components_shared_gui>fracto_gui|components_shared_gui -> fracto_gui"
  "components_shared>fracto_core|components_shared -> fracto_core"
  "numcore>Qt6::Widgets|numcore -> Qt6::Widgets"
  "tallixp_core>Qt6::Widgets|tallixp_core -> Qt6::Widgets"
  "fracto_core>components_shared_gui|fracto_core -> components_shared_gui -> Qt6::Widgets"
  "skinforge_core>tallixp_core|skinforge_core -> tallixp_core"
  "skinforge_gui>tallixp_gui|skinforge_gui -> tallixp_gui"
  "panelkit>tallixp_core|skinforge_gui -> skinforge_core -> panelkit -> tallixp_core"
  "panelkit>Qt6::Widgets|panelkit -> Qt6::Widgets"
  "platform>numcore|platform -> numcore"
  "numcore>panelkit|numcore -> panelkit"
  "components_shared>skinforge_core|components_shared -> skinforge_core"
  "solver_core>fracto_core|solver_core -> fracto_core"
  "unlisted_lib>platform|unlisted_lib is in unlisted/, a folder no layer names"
  "fracto_core>unlisted_lib|fracto_core -> unlisted_lib"
)

set(_gen)
if(GENERATOR)
  set(_gen -G "${GENERATOR}")
endif()
set(_failed 0)
foreach(c IN LISTS _cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 _links)
  list(GET c 1 _expect)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/tree -B ${WORK_DIR} ${_gen}
            -DTALLIX_ROOT=${TALLIX_ROOT} -DEXTRA_LINKS=${_links}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  string(REGEX REPLACE "[ \n]+" " " _all "${_out}${_err}")
  if(_expect STREQUAL "")
    if(NOT _rc EQUAL 0)
      message(SEND_ERROR "the sound tree was refused:\n${_all}")
      set(_failed 1)
    endif()
  else()
    string(FIND "${_all}" "Layer rule broken: ${_expect}" _at)
    if(_rc EQUAL 0 OR _at EQUAL -1)
      message(SEND_ERROR "[${_links}] should fail naming \"${_expect}\"; exit ${_rc}:\n${_all}")
      set(_failed 1)
    endif()
  endif()
endforeach()
if(_failed)
  message(FATAL_ERROR "layer check cases failed")
endif()
message(STATUS "every layer check case behaved")
