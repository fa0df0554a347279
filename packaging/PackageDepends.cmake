# Run by cpack once the package's files are built and staged (CPACK_PRE_BUILD_SCRIPTS): the Debian
# package's Depends gets the shared-library relations of the installed programs and libraries
# after the fixed ones. A failure names its cause first; dpkg-shlibdeps' whole output goes to a
# log beside the package.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(STRINGS "${CPACK_TALLIX_BINARY_LIST}" _binaries)
  execute_process(COMMAND "${CPACK_TALLIX_SHLIBDEPS}" "${CPACK_TALLIX_PRIVATE_DIR}" ${_binaries}
                  OUTPUT_VARIABLE _depends ERROR_VARIABLE _errors RESULT_VARIABLE _rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _rc EQUAL 0)
    set(_log "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps.log")
    file(WRITE "${_log}" "${_errors}")
    string(REGEX MATCHALL "[^\n]+" _lines "${_errors}")
    set(_causes)
    set(_warnings 0)
    foreach(line IN LISTS _lines)
      if(line MATCHES "warning:")
        math(EXPR _warnings "${_warnings} + 1")
      else()
        string(APPEND _causes "  ${line}\n")
      endif()
    endforeach()
    message(FATAL_ERROR "The package's library relations could not be found (dpkg-shlibdeps, exit status ${_rc}):\n"
                        "${_causes}"
                        "dpkg-shlibdeps warned ${_warnings} times besides; its whole output is in ${_log}.")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${_depends}")
endif()
