# kestrane_tree_version(SOURCE_DIR FALLBACK OUT): the version of the tree in
# SOURCE_DIR as the programs print it: "1.2" on a tag v1.2, "1.2-3-gabc1234"
# three commits after it, "FALLBACK-gabc1234" before any tag, with "-dirty"
# for uncommitted changes; FALLBACK alone where git or its history is missing.
function(kestrane_tree_version source_dir fallback out)
  set(version ${fallback})
  find_program(KESTRANE_GIT git)
  if(KESTRANE_GIT AND EXISTS ${source_dir}/.git)
    execute_process(COMMAND ${KESTRANE_GIT} describe --tags --match "v[0-9]*" --dirty
                    WORKING_DIRECTORY ${source_dir} OUTPUT_VARIABLE described RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed)
      string(REGEX REPLACE "^v" "" version "${described}")
    else()
      execute_process(COMMAND ${KESTRANE_GIT} describe --always --abbrev=7 --dirty
                      WORKING_DIRECTORY ${source_dir} OUTPUT_VARIABLE commit RESULT_VARIABLE failed
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND commit)
        set(version "${fallback}-g${commit}")
      endif()
    endif()
  endif()
  set(${out} ${version} PARENT_SCOPE)
endfunction()
