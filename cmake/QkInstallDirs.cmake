# Where make install and the package put the files, relative to the prefix
# (/usr/local for make install, /usr in the package). The programs find
# their shared files relative to their own folder, so an installed tree
# works wherever it lies; the build tree keeps the shared files in the same
# place relative to build/programs/.
set(QK_BIN_DIR bin)
set(QK_SHARED_DIR share/qk-sales)
set(QK_MAN_DIR share/man/man1)
set(QK_DOC_DIR share/doc/qk-sales)
file(RELATIVE_PATH QK_SHARED_FROM_PROGRAMS /prefix/${QK_BIN_DIR} /prefix/${QK_SHARED_DIR})
cmake_path(ABSOLUTE_PATH QK_SHARED_FROM_PROGRAMS BASE_DIRECTORY ${CMAKE_BINARY_DIR}/programs NORMALIZE
           OUTPUT_VARIABLE QK_BUILD_SHARED_DIR)
