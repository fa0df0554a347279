# Read by cpack before it builds the package (CPACK_PROJECT_CONFIG_FILE): the package's version is
# the tree's history at packaging time (cmake/PackageVersion.cmake), the same that the build it
# runs first gives the programs' --version; the version fixed at configure time would stay the same
# across commits, and an older package installed would then never be upgraded.
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${CPACK_TALLIX_SOURCE} -DVERSION=${CPACK_TALLIX_SUITE_VERSION}
                        -P "${CPACK_TALLIX_SOURCE}/cmake/PackageVersion.cmake"
                OUTPUT_VARIABLE CPACK_PACKAGE_VERSION RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _rc EQUAL 0 OR CPACK_PACKAGE_VERSION STREQUAL "")
  message(FATAL_ERROR "The package version could not be found (cmake/PackageVersion.cmake, exit status ${_rc})")
endif()
set(CPACK_DEBIAN_PACKAGE_VERSION "${CPACK_PACKAGE_VERSION}")
