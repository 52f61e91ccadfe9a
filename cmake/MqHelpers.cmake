# mq_add_subdirectories(<dir>): add every direct subfolder of <dir> that has a
# CMakeLists.txt, in name order. Module folders hook themselves into their
# layer's library or test binary with target_sources().
function(mq_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# mq_layer_library(<name>): a static library of one layer, with our warnings.
function(mq_layer_library name)
  add_library(${name} STATIC)
  target_compile_options(${name} PRIVATE ${MQ_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# mq_layer_tests(<name> <libs...>): one GoogleTest binary of a layer.
function(mq_layer_tests name)
  add_executable(${name})
  target_compile_options(${name} PRIVATE ${MQ_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MQ_RUNTIME_DIR="${MQ_RUNTIME_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
