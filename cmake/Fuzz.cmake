# TALLIX_FUZZ: every target built with AddressSanitizer and UndefinedBehaviorSanitizer and the
# libFuzzer coverage hooks, for the fuzz targets of tests/fuzz (clang only).
option(TALLIX_FUZZ "Build the fuzz targets (clang, libFuzzer with ASan and UBSan)" OFF)
if(TALLIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TALLIX_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
