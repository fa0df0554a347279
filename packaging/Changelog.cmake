# cmake -DIN=changelog.in -DOUT=<changelog> -DVERSION_FILE=<package-version.txt> -DSUITE_VERSION=<version>
#       -DMAINTAINER=<name <address>> -DDATE=<date> -P Changelog.cmake
# The package's changelog, whose latest entry names the package version the build took.
file(STRINGS "${VERSION_FILE}" PACKAGE_VERSION LIMIT_COUNT 1)
configure_file("${IN}" "${OUT}" @ONLY)
