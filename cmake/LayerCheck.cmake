# The layer rules, checked when the project is configured: a target that links (directly or through
# other targets of the project) what its layer may not use fails the configure, naming the chain.
#
# A target is matched as "<folder>:<name>", the folder relative to the source root ("tallixp",
# "components/fracto"); a linked name that is no target of the project (Qt6::Widgets, m) is ":<name>".
#
# tallix_layer_rule(<why> TARGETS <regex> [BUT_NOT <regex>] [LIBRARIES]
#                   MAY_NOT_LINK <regex> [UNLESS <regex>])
#   LIBRARIES limits the rule to library targets.
include(${CMAKE_CURRENT_LIST_DIR}/TargetLinks.cmake)

function(tallix_layer_rule why)
  cmake_parse_arguments(A "LIBRARIES" "TARGETS;BUT_NOT;MAY_NOT_LINK;UNLESS" "" ${ARGN})
  if(NOT A_TARGETS OR NOT A_MAY_NOT_LINK)
    message(FATAL_ERROR "tallix_layer_rule(${why}): TARGETS and MAY_NOT_LINK are needed")
  endif()
  set(_n ${TALLIX_LAYER_RULE_COUNT})
  set(TALLIX_LAYER_RULE_${_n}_WHY "${why}" PARENT_SCOPE)
  set(TALLIX_LAYER_RULE_${_n}_TARGETS "${A_TARGETS}" PARENT_SCOPE)
  set(TALLIX_LAYER_RULE_${_n}_BUT_NOT "${A_BUT_NOT}" PARENT_SCOPE)
  set(TALLIX_LAYER_RULE_${_n}_LIBRARIES "${A_LIBRARIES}" PARENT_SCOPE)
  set(TALLIX_LAYER_RULE_${_n}_MAY_NOT_LINK "${A_MAY_NOT_LINK}" PARENT_SCOPE)
  set(TALLIX_LAYER_RULE_${_n}_UNLESS "${A_UNLESS}" PARENT_SCOPE)
  math(EXPR _n "${_n} + 1")
  set(TALLIX_LAYER_RULE_COUNT ${_n} PARENT_SCOPE)
endfunction()

# "<folder>:<name>" of a linked name.
function(_tallix_layer_label out name)
  if(TARGET ${name})
    get_target_property(_imported ${name} IMPORTED)
    if(NOT _imported)
      get_target_property(_dir ${name} SOURCE_DIR)
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
      set(${out} "${_rel}:${name}" PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} ":${name}" PARENT_SCOPE)
endfunction()

function(_tallix_layer_all_targets out dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS _subs)
    _tallix_layer_all_targets(_more ${sub})
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# tallix_layer_order(<folder regex>...): the folders in the order they may use each other. A target
# links only targets of its own folder or of a folder matched by an earlier entry. The folders of
# TALLIX_LAYER_UNCHECKED (tests, benchmarks) may link anything; a target in any other folder that no
# entry matches is refused, so a new product folder must be given its place in the order.
function(tallix_layer_order)
  set(TALLIX_LAYER_ORDER "${ARGN}" PARENT_SCOPE)
endfunction()
set(TALLIX_LAYER_UNCHECKED "^(tests|bench)(/|$)")

# The index of the first order entry a "<folder>:<name>" label's folder matches, or -1.
function(_tallix_layer_index out label)
  string(REGEX REPLACE ":.*$" "" _folder "${label}")
  set(_i 0)
  foreach(entry IN LISTS TALLIX_LAYER_ORDER)
    if(_folder MATCHES "${entry}")
      set(${out} ${_i} PARENT_SCOPE)
      return()
    endif()
    math(EXPR _i "${_i} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Every direct link of a project target to a target of another folder that is not listed before it.
function(_tallix_check_order out targets)
  set(_broken 0)
  foreach(t IN LISTS targets)
    _tallix_layer_label(_label ${t})
    _tallix_layer_index(_own "${_label}")
    string(REGEX REPLACE ":.*$" "" _folder "${_label}")
    if(_own EQUAL -1)
      get_target_property(_type ${t} TYPE)
      if(NOT _folder MATCHES "${TALLIX_LAYER_UNCHECKED}" AND NOT _type STREQUAL "UTILITY")
        message(SEND_ERROR "Layer rule broken: ${t} is in ${_folder}/, a folder no layer names\n"
                           "  (give the folder its place in tallix_layer_order)")
        set(_broken 1)
      endif()
      continue()
    endif()
    tallix_direct_links(_deps ${t})
    foreach(d IN LISTS _deps)
      _tallix_layer_label(_dlabel ${d})
      string(REGEX REPLACE ":.*$" "" _dfolder "${_dlabel}")
      if(_dfolder STREQUAL "" OR _dfolder STREQUAL _folder)
        continue()
      endif()
      _tallix_layer_index(_theirs "${_dlabel}")
      if(_theirs EQUAL -1 OR NOT _theirs LESS _own)
        message(SEND_ERROR "Layer rule broken: ${t} -> ${d}\n"
                           "  (${_label}: a target links only folders listed before its own)")
        set(_broken 1)
      endif()
    endforeach()
  endforeach()
  set(${out} ${_broken} PARENT_SCOPE)
endfunction()

# Checks every rule against every target; all breaches are reported, then the configure fails.
function(tallix_check_layers)
  _tallix_layer_all_targets(_targets ${CMAKE_SOURCE_DIR})
  _tallix_check_order(_broken "${_targets}")
  foreach(t IN LISTS _targets)
    _tallix_layer_label(_label ${t})
    get_target_property(_type ${t} TYPE)
    set(_rules)
    set(i 0)
    while(i LESS TALLIX_LAYER_RULE_COUNT)
      set(_applies FALSE)
      if(_label MATCHES "${TALLIX_LAYER_RULE_${i}_TARGETS}")
        set(_applies TRUE)
      endif()
      if(_applies AND TALLIX_LAYER_RULE_${i}_BUT_NOT AND _label MATCHES "${TALLIX_LAYER_RULE_${i}_BUT_NOT}")
        set(_applies FALSE)
      endif()
      if(_applies AND TALLIX_LAYER_RULE_${i}_LIBRARIES AND NOT _type MATCHES "_LIBRARY$")
        set(_applies FALSE)
      endif()
      if(_applies)
        list(APPEND _rules ${i})
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    if(_rules STREQUAL "")
      continue()
    endif()

    # Everything the target reaches, each with the chain that reaches it.
    set(_seen ${t})
    set(_queue ${t})
    string(MAKE_C_IDENTIFIER "${t}" _k)
    set(_chain_${_k} "${t}")
    while(_queue)
      list(POP_FRONT _queue _cur)
      if(NOT TARGET ${_cur})
        continue()
      endif()
      string(MAKE_C_IDENTIFIER "${_cur}" _kc)
      tallix_direct_links(_deps ${_cur})
      foreach(d IN LISTS _deps)
        if(NOT d IN_LIST _seen)
          list(APPEND _seen ${d})
          list(APPEND _queue ${d})
          string(MAKE_C_IDENTIFIER "${d}" _kd)
          set(_chain_${_kd} "${_chain_${_kc}} -> ${d}")
        endif()
      endforeach()
    endwhile()
    list(POP_FRONT _seen)

    foreach(d IN LISTS _seen)
      _tallix_layer_label(_dlabel ${d})
      string(MAKE_C_IDENTIFIER "${d}" _kd)
      foreach(i IN LISTS _rules)
        if(_dlabel MATCHES "${TALLIX_LAYER_RULE_${i}_MAY_NOT_LINK}")
          if(TALLIX_LAYER_RULE_${i}_UNLESS AND _dlabel MATCHES "${TALLIX_LAYER_RULE_${i}_UNLESS}")
            continue()
          endif()
          message(SEND_ERROR "Layer rule broken: ${_chain_${_kd}}\n"
                             "  (${_label}: ${TALLIX_LAYER_RULE_${i}_WHY})")
          set(_broken 1)
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(_broken)
    message(FATAL_ERROR "The layer rules above are broken (cmake/LayerCheck.cmake).")
  endif()
endfunction()

# tallix_check_folder_includes(<folder> <sub>...): within one library folder, a file of a sub-folder
# includes headers of its own sub-folder or of one listed before it; the configure fails naming the
# file and the header that runs back up.
function(tallix_check_folder_includes folder)
  set(_order ${ARGN})
  set(_bad "")
  foreach(_sub IN LISTS _order)
    list(FIND _order "${_sub}" _at)
    file(GLOB_RECURSE _files RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/${folder}/${_sub}/*.h" "${PROJECT_SOURCE_DIR}/${folder}/${_sub}/*.cpp")
    foreach(_file IN LISTS _files)
      file(STRINGS "${PROJECT_SOURCE_DIR}/${_file}" _lines REGEX "^#include \"${folder}/[a-z0-9_]+/")
      foreach(_line IN LISTS _lines)
        string(REGEX REPLACE "^#include \"${folder}/([a-z0-9_]+)/.*$" "\\1" _to "${_line}")
        list(FIND _order "${_to}" _toAt)
        if(_toAt GREATER _at OR _toAt EQUAL -1)
          string(APPEND _bad "\n  ${_file}: ${_line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(_bad)
    message(FATAL_ERROR "An include of ${folder} runs from a lower folder to a higher one "
                        "(order: ${_order}):${_bad}")
  endif()
endfunction()

# The rules of this tree: the order of docs/LAYOUT.md, then the rules within it.
tallix_layer_order("^platform$" "^edition$" "^commonkit$" "^numcore$" "^numcore/tools$"
  "^controls/imagectl$" "^controls/imagebtn$" "^controls/traybadge$" "^winbridge$"
  "^skinkit$" "^panelkit$" "^tallixp$" "^components/shared$" "^skinforge$" "^components/[^/]+$"
  "^tools(/|$)")
set(TALLIX_LAYER_RULE_COUNT 0)
tallix_layer_rule("logic libraries build and run without a display"
  TARGETS "^(platform|edition|commonkit|numcore|winbridge|controls/[^/]+|panelkit|skinkit|tallixp|skinforge|components/[^/]+):"
  BUT_NOT "_gui$" LIBRARIES
  MAY_NOT_LINK "^:Qt6::(Gui|Widgets|PrintSupport)$")
tallix_layer_rule("the component programs use no part of the calculator"
  TARGETS "^components/" BUT_NOT "^components/shared:"
  MAY_NOT_LINK ":tallixp")
tallix_layer_rule("what the components share depends on no component"
  TARGETS "^components/shared:"
  MAY_NOT_LINK "^components/" UNLESS "^components/shared:")
tallix_layer_rule("the skin editor shares the panel and skin libraries, not the calculator"
  TARGETS "^skinforge:"
  MAY_NOT_LINK ":tallixp")

tallix_check_layers()
# The number engine's folders, lowest first (docs/LAYOUT.md).
tallix_check_folder_includes(numcore kernel split bound bin256 engine poly eval script tools)
