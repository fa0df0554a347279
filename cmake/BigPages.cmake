# Every executable of the build takes the programs' operator new (platform/bigpages: long blocks
# on huge pages), but in a sanitizer build, whose runtime brings its own, and the programs that
# bring their own (target property TALLIX_OWN_OPERATOR_NEW).
option(TALLIX_BIG_PAGES "Back long blocks with huge pages (platform/bigpages)" ON)
if(TALLIX_BIG_PAGES AND NOT TALLIX_FUZZ AND TARGET tallix_bigpages)
  tallix_compiled_targets(_tallix_bigpages_targets)
  foreach(t IN LISTS _tallix_bigpages_targets)
    get_target_property(_type ${t} TYPE)
    get_target_property(_own ${t} TALLIX_OWN_OPERATOR_NEW)
    if(_type STREQUAL "EXECUTABLE" AND NOT _own)
      target_link_libraries(${t} PRIVATE tallix_bigpages)
    endif()
  endforeach()
endif()
