# Test-only targets beyond the one executable per deliverable.

# Script engine: the example plug-in library its tests load.
if(TARGET test_numcore)
  add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/plugins/exampleplug ${CMAKE_CURRENT_BINARY_DIR}/plugins/exampleplug)
  add_dependencies(test_numcore exampleplug notaplugin)
  target_compile_definitions(test_numcore PRIVATE
    TALLIX_EXAMPLE_PLUGIN="$<TARGET_FILE:exampleplug>"
    TALLIX_NOT_A_PLUGIN="$<TARGET_FILE:notaplugin>")
endif()

# The plug-in loader: libraries that refuse, fail half-way or speak another version.
if(TARGET test_platform AND TARGET badplug1)
  add_dependencies(test_platform exampleplug badplug1 badplug2 badplug3)
  target_compile_definitions(test_platform PRIVATE
    TALLIX_EXAMPLE_PLUGIN="$<TARGET_FILE:exampleplug>"
    TALLIX_BAD_PLUGIN_REFUSES="$<TARGET_FILE:badplug1>"
    TALLIX_BAD_PLUGIN_HALFWAY="$<TARGET_FILE:badplug2>"
    TALLIX_BAD_PLUGIN_VERSION="$<TARGET_FILE:badplug3>")
endif()

# The installed tree and the Debian package.
add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/install ${CMAKE_CURRENT_BINARY_DIR}/install)
