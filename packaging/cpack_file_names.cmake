# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE): the Windows packages' file names
# say which is the setup program and which the portable zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_TAVRO_FILE_STEM}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_TAVRO_FILE_STEM}-portable")
endif()
