# The program's version comes from project(FlerinTavro VERSION ...) alone. This writes it into
# generated/tavro_version.h for the code and the resources, and offers the header to targets as
# tavro_version (an interface library: link it to see the header).
set(tavro_version_numbers "")
foreach(part IN ITEMS MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND tavro_version_numbers ${number})
endforeach()
list(JOIN tavro_version_numbers "," tavro_version_numbers)

set(TAVRO_VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/tavro_version.h)
configure_file(${CMAKE_SOURCE_DIR}/cmake/tavro_version.h.in ${TAVRO_VERSION_HEADER} @ONLY)
add_library(tavro_version INTERFACE)
target_include_directories(tavro_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
