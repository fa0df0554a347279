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

# Formulas and key sequences against an outside reference (python3 with mpmath): the driver runs
# them as the formula line and the panel buttons do, the script generates and judges them.
if(TARGET tallixp_core)
  add_executable(calc_driver ${CMAKE_CURRENT_SOURCE_DIR}/difftest/CalcDriver.cpp)
  target_link_libraries(calc_driver PRIVATE tallixp_core solver_core sampleplug_core mathtools_core components_shared)
  target_include_directories(calc_driver PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME test_difftest
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/difftest/difftest.py
            --driver $<TARGET_FILE:calc_driver> --resources ${TALLIX_SOURCE_RESOURCES}
            --known ${CMAKE_CURRENT_SOURCE_DIR}/difftest/known_faults.txt)
  set_tests_properties(test_difftest PROPERTIES TIMEOUT 600 COST 40)
endif()
