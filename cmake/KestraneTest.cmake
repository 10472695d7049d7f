# One helper registers every test, so each one runs in the normal and the
# sanitizer build alike.
#
#   kestrane_add_test(NAME sim_loader_test
#                     SOURCES loader_test.cpp
#                     LIBS kestrane_sim
#                     [ENVIRONMENT VAR=value ...]
#                     [DEPENDS target ...])
function(kestrane_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENVIRONMENT;DEPENDS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} kestrane_common_testing GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  # Programs a test starts (kestrane-sim records its folder in the app-data
  # folder) never touch the user's own configuration or data.
  set(env "KESTRANE_BUILD_DIR=${CMAKE_BINARY_DIR}" "KESTRANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/home/config" "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests/home/data")
  if(KESTRANE_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
  endif()
  if(T_ENVIRONMENT)
    list(APPEND env ${T_ENVIRONMENT})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
