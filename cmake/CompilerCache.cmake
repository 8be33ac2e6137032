# Compiles through ccache when it is installed, so a fresh clone on a machine that has built the
# same sources before compiles almost nothing. The cache lives outside the checkout (ccache's own
# default, the user's cache folder, or CCACHE_DIR when set). Paths under the source tree are
# hashed relative to it, so two clones in different folders share their entries. TAVRO_CCACHE=OFF
# compiles without it.
option(TAVRO_CCACHE "Compile through ccache when it is installed" ON)
find_program(TAVRO_CCACHE_PROGRAM ccache)
if(TAVRO_CCACHE AND TAVRO_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Large enough for every preset (about 1.5 GiB in all), unless the user sized it.
  if(DEFINED ENV{CCACHE_MAXSIZE})
    set(tavro_ccache_size $ENV{CCACHE_MAXSIZE})
  else()
    set(tavro_ccache_size 6G)
  endif()
  # include_file_ctime and include_file_mtime let a header just checked out (a fresh clone) count
  # by its contents rather than its times.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${tavro_ccache_size}
      "CCACHE_SLOPPINESS=include_file_ctime,include_file_mtime"
      ${TAVRO_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
