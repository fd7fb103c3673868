# The calculation core's tests and line writer in WebAssembly, run under node by Wasm.sh (the
# test pk_core_wasm): targets of the page's emscripten build tree (web/CMakeLists.txt includes
# this), linked with the page's own core library, so the core the page runs is the one tested and
# is compiled once. Not part of `make web`'s site: built only when asked for by name.
# GoogleTest is built from Debian's sources (libgtest-dev), without threads (node runs one).
# size_t has 32 bits here and long double is not the x87's: the core computes with its portable
# extended type.
if(NOT EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
  return()
endif()
enable_language(C)
set(INSTALL_GTEST OFF)
set(gtest_disable_pthreads ON)
add_subdirectory(/usr/src/googletest/googletest googletest EXCLUDE_FROM_ALL)

include(${CMAKE_CURRENT_LIST_DIR}/../calc/CoreTests.cmake)
# Programs node runs to their end, with their exit code, growing their memory as needed; linked
# as the page's core is (optimised whole), so that the code tested is the code the page runs.
set(pk_node_link_options -O3 -flto -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
add_executable(pk_test_calc_node EXCLUDE_FROM_ALL ${PK_CORE_TEST_SOURCES})
target_link_libraries(pk_test_calc_node PRIVATE pk_calc gtest_main)
# The line writer's objects are the page build's (web/CMakeLists.txt), compiled once for both.
add_executable(pk_core_texts_node EXCLUDE_FROM_ALL $<TARGET_OBJECTS:pk_core_texts_objects>)
target_link_libraries(pk_core_texts_node PRIVATE pk_form)
foreach(target pk_test_calc_node pk_core_texts_node)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wsign-conversion -Wshadow -Wpedantic -Werror)
  target_link_options(${target} PRIVATE ${pk_node_link_options})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node-tests)
endforeach()
