# cmake -DSOURCE=<tree> -DVERSION=<project version> [-DOUT=<folder>] -P PackageVersion.cmake
#
# The package version of the source tree: VERSION, then the count of commits in the tree's history
# and the short name of the last one, as Debian writes the versions of snapshots
# ("0.1.39+git1069.627a856"), so every commit gives a greater version. A tree that is not the top
# of a git checkout (an unpacked source archive) has VERSION alone.
#
# Without OUT the version is printed on standard output. With OUT it is written to
# OUT/package-version.txt and OUT/PackageVersion.h, each only when its text changes, so a build
# that runs this at every build recompiles nothing while the history stays as it was.
set(_version "${VERSION}")
find_program(_git git)
if(_git)
  execute_process(COMMAND "${_git}" -C "${SOURCE}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE _top RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # The history of the tree itself, not of a checkout the tree happens to lie in.
  if(_rc EQUAL 0)
    file(REAL_PATH "${_top}" _top)
    file(REAL_PATH "${SOURCE}" _source)
  endif()
  if(_rc EQUAL 0 AND _top STREQUAL _source)
    execute_process(COMMAND "${_git}" -C "${SOURCE}" rev-list --count HEAD
                    OUTPUT_VARIABLE _count RESULT_VARIABLE _rc1 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND "${_git}" -C "${SOURCE}" rev-parse --short=7 HEAD
                    OUTPUT_VARIABLE _commit RESULT_VARIABLE _rc2 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_rc1 EQUAL 0 AND _rc2 EQUAL 0 AND _count MATCHES "^[0-9]+$" AND _commit MATCHES "^[0-9a-f]+$")
      set(_version "${VERSION}+git${_count}.${_commit}")
    endif()
  endif()
endif()

if(NOT DEFINED OUT)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${_version}")
  return()
endif()
file(MAKE_DIRECTORY "${OUT}")
file(CONFIGURE OUTPUT "${OUT}/package-version.txt" CONTENT "${_version}\n")
file(CONFIGURE OUTPUT "${OUT}/PackageVersion.h" CONTENT
  "// Written by cmake/PackageVersion.cmake at build time from the tree's history.\n#define TALLIX_PACKAGE_VERSION \"${_version}\"\n")
