# The Debian package: `cpack -G DEB` in the build directory, or scripts/package. What goes where
# is in stage_package.cmake, which CPack runs to fill its staging directory.
#
# The package is staged by a script of ours instead of install() rules: an install rule would
# make CMake's "install" target, and the installer's program file build/bin/install already
# gives Ninja a target of that name.
#
# product/CMakeLists.txt includes this file at the end of the top-level directory, once every
# program's target exists.
set(here ${CMAKE_CURRENT_LIST_DIR})
set(staged ${CMAKE_BINARY_DIR}/packaging)

# Every program the package holds, where it is built, as NAME=TARGET: NAME is its file name in
# the package.
set(program_targets tallorep=tallorep install=tallimo_install tally=tally
    transcript-clipboard=tallimo_transcript_tool tallimo-ask-install=tallimo_ask_install
    progman=progman tallimo-help=tallimo_help tallimo-view=tallimo_view
    tallimo-clipboard=tallimo_clipboard tallimo=tallimo)
set(programs)
set(packaged_targets)
foreach(pair IN LISTS program_targets)
  string(REPLACE "=" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 target)
  if(TARGET ${target})
    list(APPEND programs "${name}=$<TARGET_FILE:${target}>")
    list(APPEND packaged_targets ${target})
  endif()
endforeach()
list(JOIN programs "\" \"" program_words)
# The Qt backend's module, which the programs load from beside them for real windows.
set(qt_module "")
if(TARGET tallimo_qt_module)
  set(qt_module "$<TARGET_FILE:tallimo_qt_module>")
  list(APPEND packaged_targets tallimo_qt_module)
endif()
# The chart painter's module, loaded from beside the programs for PNG pictures.
set(chart_module "")
if(TARGET tallimo_chart_module)
  set(chart_module "$<TARGET_FILE:tallimo_chart_module>")
  list(APPEND packaged_targets tallimo_chart_module)
endif()

find_program(TALLIMO_STRIP NAMES strip)
file(GENERATE OUTPUT ${staged}/stage.cmake CONTENT
"# Written by packaging/tallimo_package.cmake for this build directory.
set(TALLIMO_PACKAGE_PREFIX /usr)
set(TALLIMO_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(TALLIMO_DISK_DIR \"${CMAKE_BINARY_DIR}/disk\")
set(TALLIMO_STAGED_DIR \"${staged}\")
set(TALLIMO_STRIP \"${TALLIMO_STRIP}\")
set(TALLIMO_VERSION \"${PROJECT_VERSION}\")
set(TALLIMO_PROGRAMS \"${program_words}\")
set(TALLIMO_QT_MODULE \"${qt_module}\")
set(TALLIMO_CHART_MODULE \"${chart_module}\")
include(\"${here}/stage_package.cmake\")
")

# Manual pages and the changelog, compressed as Debian wants them (best compression, no name or
# time stamp inside).
set(compressed)
foreach(source man/tallorep.1 man/tallimo-install.1 man/tallimo-report.1 man/tallimo-count.1
               man/tallimo-help.1 man/tallimo.1 changelog)
  get_filename_component(name ${source} NAME)
  if(name STREQUAL "changelog")
    set(name changelog.Debian)
  endif()
  add_custom_command(OUTPUT ${staged}/${name}.gz
    COMMAND gzip -9n -c ${here}/${source} > ${staged}/${name}.gz
    DEPENDS ${here}/${source}
    VERBATIM)
  list(APPEND compressed ${staged}/${name}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})
# Everything the package holds, and nothing else: what scripts/package builds.
add_custom_target(package_contents)
add_dependencies(package_contents packaging_files product_disk ${packaged_targets})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tallimo developers")
set(CPACK_PACKAGE_CONTACT "The Tallimo developers <tallimo-dev@lists.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics reports from daily counts")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALL_SCRIPTS ${staged}/stage.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The body; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Tallimo keeps daily counts per category of numbered statistics series.
Its report program, Tallimo Report, makes reports over one month, several
months or any range of days: daily figures, monthly totals and the period
total, captioned for reading or as comma or tab separated values, saved as
a text file, printed (or written as PDF), shown in a text viewer or placed
on the clipboard.

The package holds the counting program, the report program, the installer
that sets up a Tallimo directory with a sample statistics series from the
product disk in /usr/share/tallimo/disk, the program-group shell that adds
the Tallimo menu, and the help window. The programs can also be driven by
scenario files, headless.")
include(CPack)
