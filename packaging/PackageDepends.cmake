# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE): the Debian package's Depends gets
# the shared-library relations of the installed programs and libraries after the fixed ones.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(STRINGS "${CPACK_TALLIX_BINARY_LIST}" _binaries)
  execute_process(COMMAND "${CPACK_TALLIX_SHLIBDEPS}" "${CPACK_TALLIX_PRIVATE_DIR}" ${_binaries}
                  OUTPUT_VARIABLE _depends ERROR_VARIABLE _errors RESULT_VARIABLE _rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "The package's library relations could not be found:\n${_errors}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${_depends}")
endif()
