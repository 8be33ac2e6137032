# Source collection shared by every subsystem folder.
#
# A file's platform is chosen by its name alone: portable files build everywhere; files whose name
# ends in _win32.cpp use the Windows API and build only in the Windows builds; files ending in
# _posix.cpp use POSIX calls and build in every build that is not Windows; files ending in _x11.cpp
# use X11 and build only with TAVRO_X11 (on in native builds that have the X libraries). No file is
# emptied by a guard inside it. Globbing with CONFIGURE_DEPENDS lets a new file join its subsystem
# without touching any CMakeLists. Program entry points (names ending in _main.cpp or
# _main_win32.cpp, _main_posix.cpp, _main_x11.cpp) stay out of the library; the folder's
# CMakeLists builds them into programs.

function(tavro_collect_sources out_var dir)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(result "")
  foreach(f IN LISTS all)
    if(f MATCHES "_main(_win32|_posix|_x11)?\\.cpp$")
      continue()
    endif()
    if(f MATCHES "_win32\\.cpp$")
      if(WIN32)
        list(APPEND result ${f})
      endif()
    elseif(f MATCHES "_posix\\.cpp$")
      if(NOT WIN32)
        list(APPEND result ${f})
      endif()
    elseif(f MATCHES "_x11\\.cpp$")
      if(TAVRO_X11)
        list(APPEND result ${f})
      endif()
    else()
      list(APPEND result ${f})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# A static library for one subsystem folder, named tavro_<name>.
function(tavro_subsystem_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;WIN32_LIBS;X11_LIBS" ${ARGN})
  tavro_collect_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  # A folder whose every source belongs to another platform (the Win32 window kit in a Linux
  # build) still has headers that build everywhere: it becomes an interface library there.
  if(sources)
    add_library(tavro_${name} STATIC ${sources})
    set(scope PUBLIC)
    tavro_register_library(tavro_${name})
  else()
    add_library(tavro_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(tavro_${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  if(ARG_DEPENDS)
    target_link_libraries(tavro_${name} ${scope} ${ARG_DEPENDS})
  endif()
  if(WIN32 AND ARG_WIN32_LIBS)
    target_link_libraries(tavro_${name} ${scope} ${ARG_WIN32_LIBS})
  endif()
  if(TAVRO_X11 AND ARG_X11_LIBS)
    target_link_libraries(tavro_${name} ${scope} ${ARG_X11_LIBS})
  endif()
endfunction()

# Every subsystem library registers itself here so the test runners can link them all.
function(tavro_register_library target)
  set_property(GLOBAL APPEND PROPERTY TAVRO_LIBRARIES ${target})
endfunction()
