# Helpers that turn a deliverable's folder into targets.
#
# Sources are collected from the folder tree, so adding a file needs no edit here.
# Files under a folder named "gui" go to the deliverable's GUI target (<name>_gui),
# which may use Qt Widgets; everything else is logic and uses the standard library only.
include(${CMAKE_CURRENT_LIST_DIR}/TargetLinks.cmake)

function(tallix_collect_sources out_logic out_gui dir)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h)
  set(_logic)
  set(_gui)
  foreach(f IN LISTS _all)
    file(RELATIVE_PATH rel ${dir} ${f})
    if(rel MATCHES "(^|/)gui/")
      list(APPEND _gui ${f})
    elseif(rel MATCHES "(^|/)tools/")
      # stand-alone tools get their own targets
    else()
      list(APPEND _logic ${f})
    endif()
  endforeach()
  set(${out_logic} ${_logic} PARENT_SCOPE)
  set(${out_gui} ${_gui} PARENT_SCOPE)
endfunction()

# tallix_library(<name> [LINKS ...] [GUI_LINKS ...])
# Builds <name> (shared, logic only) and, when the folder holds gui/ sources, <name>_gui.
function(tallix_library name)
  cmake_parse_arguments(A "" "" "LINKS;GUI_LINKS" ${ARGN})
  tallix_collect_sources(logic gui ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT logic)
    return()
  endif()
  add_library(${name} SHARED ${logic})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  if(gui AND TALLIX_BUILD_GUI)
    add_library(${name}_gui SHARED ${gui})
    target_include_directories(${name}_gui PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_gui PUBLIC ${name} ${A_GUI_LINKS} Qt6::Widgets)
    target_compile_options(${name}_gui PRIVATE -Wall -Wextra)
  endif()
endfunction()

# tallix_test(<name> DIR <folder> LINKS ...): one GoogleTest executable per folder.
function(tallix_test name)
  cmake_parse_arguments(A "GUI" "DIR" "LINKS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock)
  # The tests' own code at -O1 in the default build: a fifth less to compile; the code under test
  # keeps -O2.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  if(A_GUI)
    # The GUI tests' main, compiled once for all of them.
    if(NOT TARGET tallix_gui_test_main)
      add_library(tallix_gui_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
      target_link_libraries(tallix_gui_test_main PUBLIC Qt6::Widgets GTest::gtest)
      set_target_properties(tallix_gui_test_main PROPERTIES AUTOMOC OFF)
    endif()
    target_link_libraries(${name} PRIVATE tallix_gui_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests ${A_DIR})
  target_compile_definitions(${name} PRIVATE
    TALLIX_TEST_FIXTURES="${A_DIR}/fixtures"
    TALLIX_SOURCE_RESOURCES="${TALLIX_SOURCE_RESOURCES}"
    TALLIX_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(A_GUI)
    target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALLIX_PROGRAM_DIR=${TALLIX_SOURCE_RESOURCES}"
    TIMEOUT 900)
endfunction()

# tallix_component(<name> LINKS ... [GUI_LINKS ...] [GUI_NEEDS targets...]): a component program
# in its folder: <name>_core (every source outside gui/ and main/), <name>_gui (the gui/ sources)
# and the program <name> from main/main.cpp. The GUI part is built only when every target named
# in GUI_NEEDS exists.
function(tallix_component name)
  cmake_parse_arguments(A "" "" "LINKS;GUI_LINKS;GUI_NEEDS" ${ARGN})
  tallix_collect_sources(logic gui ${CMAKE_CURRENT_SOURCE_DIR})
  list(FILTER logic EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/main/")

  add_library(${name}_core SHARED ${logic})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC ${A_LINKS})
  target_compile_options(${name}_core PRIVATE -Wall -Wextra)
  set_target_properties(${name}_core PROPERTIES AUTOMOC OFF)

  set(_with_gui ${TALLIX_BUILD_GUI})
  foreach(t IN LISTS A_GUI_NEEDS)
    if(NOT TARGET ${t})
      set(_with_gui OFF)
    endif()
  endforeach()
  if(gui AND _with_gui)
    add_library(${name}_gui SHARED ${gui})
    target_include_directories(${name}_gui PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_gui PUBLIC ${name}_core ${A_GUI_LINKS} platform_gui Qt6::Widgets)
    target_compile_options(${name}_gui PRIVATE -Wall -Wextra)

    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main/main.cpp)
    # Every program installs Qt's translation of the chosen language (commonkit_gui).
    target_link_libraries(${name} PRIVATE ${name}_gui commonkit_gui)
  endif()
endfunction()

# tallix_compiled_targets(<out>): every target of the project that compiles sources, from the
# source root down (for the build settings applied once every target is defined).
function(tallix_compiled_targets out)
  set(_all)
  set(_dirs ${PROJECT_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_targets DIRECTORY ${_dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS _targets)
      get_target_property(_type ${t} TYPE)
      if(_type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
        list(APPEND _all ${t})
      endif()
    endforeach()
    get_property(_sub DIRECTORY ${_dir} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_sub})
  endwhile()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# Depth first: the project's shared libraries that <name> needs, each before what needs it, in
# _embed_order; what they link from outside the project in _embed_outside.
function(_tallix_embed_walk name)
  if(name IN_LIST _embed_order)
    return()
  endif()
  tallix_direct_links(_links ${name})
  foreach(l IN LISTS _links)
    set(_own FALSE)
    if(TARGET ${l})
      get_target_property(_imported ${l} IMPORTED)
      get_target_property(_type ${l} TYPE)
      if(NOT _imported AND _type STREQUAL "SHARED_LIBRARY")
        set(_own TRUE)
      endif()
    endif()
    if(_own)
      _tallix_embed_walk(${l})
    elseif(NOT l IN_LIST _embed_outside)
      list(APPEND _embed_outside ${l})
    endif()
  endforeach()
  list(APPEND _embed_order ${name})
  set(_embed_order ${_embed_order} PARENT_SCOPE)
  set(_embed_outside ${_embed_outside} PARENT_SCOPE)
endfunction()

# tallix_embed_libraries(<program> <library>...): links the program from the object files of the
# named shared libraries of the project and of every one of the project's libraries they need,
# rather than with the shared libraries: a start then maps and relocates none of them, and calls
# between them go direct. The objects are the ones the shared libraries are made of (compiled once,
# position-independent), given in the order the loader would start the libraries, what a library
# needs first, so their static objects are made in the same order.
function(tallix_embed_libraries program)
  set(_embed_order)
  set(_embed_outside)
  foreach(l IN LISTS ARGN)
    _tallix_embed_walk(${l})
  endforeach()
  foreach(l IN LISTS _embed_order)
    target_sources(${program} PRIVATE $<TARGET_OBJECTS:${l}>)
    target_include_directories(${program} PRIVATE $<TARGET_PROPERTY:${l},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${program} PRIVATE $<TARGET_PROPERTY:${l},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  target_link_libraries(${program} PRIVATE ${_embed_outside})
endfunction()
