# Writes the tree's version into a header, at every build: the last tag
# (without its leading "v") with the commits since and the commit, else the
# project's version and the commit, else (a tree without git, from a tarball)
# the project's version alone. The header is rewritten only when the text
# changes, so a build with nothing new recompiles nothing.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DFALLBACK=0.1 -P WriteVersion.cmake
include(${CMAKE_CURRENT_LIST_DIR}/TreeVersion.cmake)
kestrane_tree_version(${SOURCE_DIR} ${FALLBACK} version)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${OUTPUT} @ONLY)
