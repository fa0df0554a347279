# Test-only targets beyond the one executable per deliverable.

# Script engine: the example plug-in library its tests load.
if(TARGET test_numcore)
  add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/plugins/exampleplug ${CMAKE_CURRENT_BINARY_DIR}/plugins/exampleplug)
  add_dependencies(test_numcore exampleplug notaplugin)
  target_compile_definitions(test_numcore PRIVATE
    TALLIX_EXAMPLE_PLUGIN="$<TARGET_FILE:exampleplug>"
    TALLIX_NOT_A_PLUGIN="$<TARGET_FILE:notaplugin>")
endif()
