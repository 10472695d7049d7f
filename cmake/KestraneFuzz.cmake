# libFuzzer targets: built by clang only, in the fuzz preset (KESTRANE_FUZZ).
# Every target is listed in fuzz-targets.txt with its seed corpus, for
# `./kestrane fuzz`, which runs each on a scratch copy of that corpus.
option(KESTRANE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
set(KESTRANE_FUZZ_ENABLED FALSE)
if(KESTRANE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(KESTRANE_FUZZ_ENABLED TRUE)
  # Everything a target links is instrumented, so the fuzzer sees the
  # branches of the readers in their libraries too.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "")
elseif(KESTRANE_FUZZ)
  message(STATUS "KESTRANE_FUZZ needs clang; no fuzz target is built")
endif()

# kestrane_add_fuzz(NAME target SOURCES ... LIBS ... CORPUS folder)
function(kestrane_add_fuzz)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT KESTRANE_FUZZ_ENABLED)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${F_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS}\n")
endfunction()
