# Precompiled headers: the standard headers most files include, and for the targets that use Qt
# Widgets the heavy Qt headers too, compiled once per kind of target and reused by every target of
# that kind (included last, after every target is defined).
#
# A precompiled header is only used with the options it was made with: libraries (-fPIC) and
# programs (-fPIE) each have their own, and test programs one that holds GoogleTest as well. So
# there are six providers, tallix_pch_<std|qt>_<lib|exe|test>, each a tiny target of one empty file
# built only when a target reuses it. GCC only (clang refuses a header made with other macro
# definitions, such as the <target>_EXPORTS of each library); TALLIX_PCH=OFF builds without.
option(TALLIX_PCH "Precompile the heavy Qt and standard headers (GCC)" ON)
if(NOT TALLIX_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()

set(_tallix_pch_std
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdlib> <filesystem> <fstream> <functional>
  <limits> <map> <memory> <optional> <set> <sstream> <string> <string_view> <system_error>
  <utility> <vector>)
set(_tallix_pch_qt
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QLabel> <QLineEdit>
  <QListWidget> <QMenu> <QMenuBar> <QMouseEvent> <QPainter> <QPixmap> <QPushButton> <QString>
  <QTimer> <QTreeWidget> <QWidget>)
set(_tallix_pch_test <gtest/gtest.h> <gmock/gmock.h>)

# True when Qt Widgets' headers reach the target: it links Qt6::Widgets, or a target of the
# project that hands it on (its interface links, followed).
function(_tallix_widgets_in out links)
  set(_v FALSE)
  foreach(l IN LISTS links)
    if(l STREQUAL "Qt6::Widgets")
      set(_v TRUE)
    elseif(TARGET ${l} AND NOT l MATCHES "::")
      get_property(_known GLOBAL PROPERTY _TALLIX_WIDGETS_${l} SET)
      if(NOT _known)
        set_property(GLOBAL PROPERTY _TALLIX_WIDGETS_${l} FALSE)
        get_target_property(_interface ${l} INTERFACE_LINK_LIBRARIES)
        _tallix_widgets_in(_sub "${_interface}")
        set_property(GLOBAL PROPERTY _TALLIX_WIDGETS_${l} ${_sub})
      endif()
      get_property(_v GLOBAL PROPERTY _TALLIX_WIDGETS_${l})
    endif()
    if(_v)
      break()
    endif()
  endforeach()
  set(${out} ${_v} PARENT_SCOPE)
endfunction()

set(_tallix_pch_source ${CMAKE_BINARY_DIR}/tallix_pch.cpp)
# Written only when its text changes, so a configure does not remake every precompiled header.
file(CONFIGURE OUTPUT ${_tallix_pch_source}
     CONTENT "// The precompiled headers' own translation unit.\nint main() { return 0; }\n")
function(_tallix_pch_provider name kind qt test)
  if(TARGET ${name})
    return()
  endif()
  if(kind STREQUAL "lib")
    # Static: a shared library's <target>_EXPORTS macro would bar its header from the others.
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${_tallix_pch_source})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${_tallix_pch_source})
  endif()
  set(_headers ${_tallix_pch_std})
  if(qt)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    list(APPEND _headers ${_tallix_pch_qt})
  endif()
  if(test)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
    list(APPEND _headers ${_tallix_pch_test})
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${_headers})
endfunction()

tallix_compiled_targets(_tallix_pch_targets)
foreach(t IN LISTS _tallix_pch_targets)
  get_target_property(_type ${t} TYPE)
  get_target_property(_own ${t} PRECOMPILE_HEADERS)
  get_target_property(_sources ${t} SOURCES)
  if(_own OR NOT _sources OR "${_sources}" MATCHES "\\.c(;|$)")
    continue()
  endif()
  get_target_property(_links ${t} LINK_LIBRARIES)
  _tallix_widgets_in(_qt "${_links}")
  set(_test FALSE)
  if("${_links}" MATCHES "GTest::(gtest|gmock)")
    set(_test TRUE)
  endif()
  if(_type STREQUAL "EXECUTABLE")
    set(_kind exe)
    if(_test)
      set(_kind test)
    endif()
  else()
    set(_kind lib)
  endif()
  set(_provider tallix_pch_std_${_kind})
  if(_qt)
    set(_provider tallix_pch_qt_${_kind})
  endif()
  _tallix_pch_provider(${_provider} ${_kind} ${_qt} ${_test})
  target_precompile_headers(${t} REUSE_FROM ${_provider})
endforeach()
