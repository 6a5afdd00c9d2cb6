# Helpers shared by the layer folders.
#
# Each layer of the platform is its own static library made of every .cpp in
# its folder and the folders one level below it (a layer's parts, such as the
# data layer's cursors and engines), so a test of one layer builds only that layer and those below it.
# lumora_platform bundles all layers for programs that want the whole library.
# Every library is also known as Lumora::<name without lumora_>, the name the
# installed package gives it, so a program reads the same in and out of tree.

function(lumora_export_name target)
  string(REGEX REPLACE "^lumora_" "" short ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${short})
  add_library(Lumora::${short} ALIAS ${target})
endfunction()

function(lumora_add_layer name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*/*.cpp)
  if(NOT sources) # a layer still being written: headers only
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} INTERFACE ${ARGN})
    lumora_export_name(${name})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  target_link_libraries(${name} PUBLIC ${ARGN})
  lumora_export_name(${name})
endfunction()

# One GoogleTest executable per test folder; every test case carries the label.
function(lumora_add_test_suite name folder label)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # A suite may leave cases to a wrapper of its own: ${name}_FILTER is a
  # gtest filter for the cases ctest lists directly.
  set(filter "*")
  if(DEFINED ${name}_FILTER)
    set(filter "${${name}_FILTER}")
  endif()
  gtest_discover_tests(${name}
    TEST_FILTER "${filter}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "LUMORA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    DISCOVERY_TIMEOUT 60)
endfunction()
