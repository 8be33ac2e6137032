# The packages a player installs, made by CPack from the install() rules of the program folders
# (scripts/package runs it):
#   Windows builds: the setup program (NSIS, from packaging/nsis/NSIS.template.in) and a portable
#                   zip of the same files;
#   Linux builds with the X11 parts: the Debian package of tavro.
# The file names carry the project's version; the setup program shows it and writes it into the
# uninstall entry.
if(NOT (WIN32 OR TAVRO_X11))
  return()
endif()

set(CPACK_PACKAGE_NAME "FlerinTavro")
set(CPACK_PACKAGE_VENDOR "Flerin Tavro")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assistant for the browser game Vanta")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.flerintavro.com/")
set(CPACK_PACKAGE_CONTACT "Flerin Tavro <support@flerintavro.com>")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
# Players get no debug information (the win64 preset keeps line tables for the tests' backtraces).
set(CPACK_STRIP_FILES ON)
# cpack builds nothing by itself: scripts/package builds the shipped programs only, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# One package of everything installed by default (rules marked EXCLUDE_FROM_ALL stay out), not a
# setup program with components to choose.
set(CPACK_MONOLITHIC_INSTALL ON)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(tavro_arch win64)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    # A 64-bit setup program: it sees the 64-bit registry and Program Files as the program does.
    set(CPACK_TAVRO_NSIS_TARGET amd64-unicode)
  else()
    set(tavro_arch win32)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
    set(CPACK_TAVRO_NSIS_TARGET x86-unicode)
  endif()
  set(CPACK_GENERATOR "NSIS;ZIP")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY "Flerin Tavro")
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "FlerinTavro")
  set(CPACK_NSIS_PACKAGE_NAME "Flerin Tavro")
  set(CPACK_NSIS_DISPLAY_NAME "Flerin Tavro")
  set(CPACK_NSIS_URL_INFO_ABOUT "${CPACK_PACKAGE_HOMEPAGE_URL}")
  set(CPACK_NSIS_CONTACT "support@flerintavro.com")
  set(CPACK_TAVRO_NSIS_ICON "${CMAKE_SOURCE_DIR}/resources/artwork/128_program.ico")
  # The setup program's own version resource wants four numbers.
  set(CPACK_TAVRO_VERSION_NUMBERS "${tavro_version_numbers}")
  string(REPLACE "," "." CPACK_TAVRO_VERSION_NUMBERS "${CPACK_TAVRO_VERSION_NUMBERS}")
  # CPack finds NSIS.template.in on the module path before its own.
  list(PREPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/packaging/nsis)
  # One name per generator: FlerinTavro-1.0-win64-setup.exe and FlerinTavro-1.0-win64-portable.zip,
  # whose files sit in a folder of the same name.
  set(CPACK_TAVRO_FILE_STEM "FlerinTavro-${PROJECT_VERSION}-${tavro_arch}")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/cpack_file_names.cmake)
else()
  include(GNUInstallDirs)
  set(CPACK_GENERATOR "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME flerin-tavro)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # flerin-tavro_1.0_amd64.deb
  # Not "games": the package holds no game, only a player's helper for one (lintian's rule).
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The X libraries tavro links, as dpkg-shlibdeps reads them from the program.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; these are the lines below it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
tavro finds the browser window that shows the game Vanta on an X11
desktop, reads the game's state from the screen and decides what to
click next; with --autoplay it clicks that itself, round after round.
It runs in a terminal and prints its status there.]=])

  set(tavro_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/flerin-tavro)
  set(staged ${CMAKE_BINARY_DIR}/packaging)
  file(MAKE_DIRECTORY ${staged})
  # Debian wants manual pages and changelogs compressed, without a name or time stamp in the
  # gzip header (gzip -n), so the same sources make the same package.
  function(tavro_gzip source target)
    execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
  endfunction()

  configure_file(${CMAKE_SOURCE_DIR}/packaging/tavro.1 ${staged}/tavro.1 @ONLY)
  tavro_gzip(${staged}/tavro.1 ${staged}/tavro.1.gz)
  install(FILES ${staged}/tavro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The changelog's date is the configure time's, or SOURCE_DATE_EPOCH's for a reproducible build.
  string(TIMESTAMP tavro_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${staged}/changelog @ONLY)
  tavro_gzip(${staged}/changelog ${staged}/changelog.gz)

  # The README's parts for Linux players: how to install and run tavro, and its own section.
  include(${CMAKE_SOURCE_DIR}/cmake/ReadmePart.cmake)
  tavro_readme_part(${CMAKE_SOURCE_DIR}/README.md ${staged}/README.md
                    "### Linux: Debian package" "### tavro (Linux)" "## On Linux (X11): tavro and the browser demo")
  install(FILES ${staged}/README.md ${staged}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
          DESTINATION ${tavro_doc_dir})
endif()

include(CPack)
