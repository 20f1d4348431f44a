# tallimo_program(NAME SOURCES... LIBS ... [ICON image.png]): a shipped program, placed in
# build/bin. ICON is the program's icon "TALLO" (a 32 x 32 PNG), which on Windows becomes an .ico
# file in the program's resources, at 16, 32, 48 and 256 pixels made from it (make_ico.py).
# WINDOWED: a program a person starts from the desktop; on Windows it opens no console window
# (its messages still reach the console it was started from, see program_main_win32.cpp).
function(tallimo_program name)
  cmake_parse_arguments(ARG "WINDOWED" "ICON" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(WIN32 AND ARG_WINDOWED)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  # On Windows each program carries its version information (its file name is known only at
  # generation time: some programs set OUTPUT_NAME after this) and its icon.
  if(WIN32)
    set(TALLIMO_RC_PROGRAM "$<TARGET_FILE_BASE_NAME:${name}>")
    set(TALLIMO_RC_FILE "$<TARGET_FILE_NAME:${name}>")
    set(TALLIMO_RC_ICON "")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
    if(ARG_ICON)
      find_package(Python3 REQUIRED COMPONENTS Interpreter)
      set(ico ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
      get_filename_component(png ${ARG_ICON} ABSOLUTE)
      add_custom_command(OUTPUT ${ico}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/make_ico.py ${ico} ${png}
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/make_ico.py ${png}
        COMMENT "Making the icon ${name}.ico" VERBATIM)
      set(TALLIMO_RC_ICON "TALLO ICON \"${ico}\"")
      set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
    endif()
    file(READ ${PROJECT_SOURCE_DIR}/cmake/version.rc.in template)
    string(CONFIGURE "${template}" resource @ONLY)
    file(GENERATE OUTPUT ${rc} CONTENT "${resource}")
    target_sources(${name} PRIVATE ${rc})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLIMO_BIN_DIR})
  tallimo_real_windows(${name})
  set_property(GLOBAL APPEND PROPERTY TALLIMO_PROGRAMS ${name})
endfunction()

# tallimo_real_windows(NAME): the program NAME finds the Qt backend's module beside it when it
# shows real windows (entry/qt_loader.cpp). Programs built outside build/bin get a link to it.
function(tallimo_real_windows name)
  if(NOT TALLIMO_QT)
    return()
  endif()
  add_dependencies(${name} tallimo_qt_module)
  get_target_property(directory ${name} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT directory STREQUAL TALLIMO_BIN_DIR)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:tallimo_qt_module>
              $<TARGET_FILE_DIR:${name}>/$<TARGET_FILE_NAME:tallimo_qt_module>)
  endif()
endfunction()

# tallimo_test(NAME [LINUX_ONLY] [ALONE] SOURCES... [POSIX_SOURCES ...] LIBS ... [ENV var=value ...]
# [LABEL kind]): a GoogleTest executable registered with ctest. Tests run with their own build
# directory as the working directory. What needs facilities Windows lacks (fork, FIFOs, Unix
# sockets, the XDG rules) is built on Linux only: POSIX_SOURCES are left out of the Windows
# build, and a LINUX_ONLY test is not built there at all.
#
# Each test has a ctest label, so that one kind can be run alone (ctest -L scenario): `fault`
# (the fault suite under tests/faults), `qt` (on the real widgets), `scenario` (whole programs
# through scenarios) or `unit`; LABEL names it where the rule does not fit. A LINUX_ONLY test's
# label is KIND-linux-only (-L takes a regular expression: -L KIND and -L linux-only both find
# it). In a Qt build every test that runs programs through scenarios runs a second time on the
# real widgets, offscreen, from the same scenarios: those are named NAME.qt, labelled `qt`; in a
# Windows build on the native windows: NAME.win32, labelled `win32`.
function(tallimo_test name)
  cmake_parse_arguments(ARG "LINUX_ONLY;ALONE" "LABEL" "SOURCES;POSIX_SOURCES;LIBS;ENV" ${ARGN})
  if(ARG_LINUX_ONLY AND WIN32)
    return()
  endif()
  set(sources ${ARG_SOURCES})
  if(NOT WIN32)
    list(APPEND sources ${ARG_POSIX_SOURCES})
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tallimo_test_env GTest::gtest GTest::gmock
    GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALLIMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TALLIMO_BIN_DIR="${TALLIMO_BIN_DIR}")
  set(scripted OFF)
  if("${ARG_LIBS}" MATCHES "tallimo_scenario_support")
    set(scripted ON)
  endif()
  set(on_widgets OFF)
  if("${ARG_LIBS}" MATCHES "Qt6::|tallimo_qt")
    set(on_widgets ON)
  endif()
  set(label ${ARG_LABEL})
  if(NOT label)
    if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/faults$")
      set(label fault)
    elseif(on_widgets)
      set(label qt)
    elseif(scripted)
      set(label scenario)
    else()
      set(label unit)
    endif()
  endif()
  set(qt_label qt)
  if(ARG_LINUX_ONLY)
    set(label ${label}-linux-only)
    set(qt_label qt-linux-only)
  endif()
  # ALONE: the test uses what every test's programs share (a display's focus, a Wine prefix's
  # clipboard), so it runs while no other test does.
  set(alone FALSE)
  if(ARG_ALONE)
    set(alone TRUE)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}" LABELS ${label}
      RUN_SERIAL ${alone})
  # (One variable: a list would not survive the discovery. The scenario runner makes the
  # programs' windows offscreen.)
  if(TALLIMO_QT AND scripted AND NOT on_widgets)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_SUFFIX .qt
      PROPERTIES ENVIRONMENT TALLIMO_TEST_BACKEND=qt LABELS ${qt_label})
  endif()
  # On Windows they run a second time on the native windows of the Win32 backend (under Wine
  # they need a display: scripts/test-windows gives them one): NAME.win32, labelled `win32`.
  # A test labelled `win32` runs its programs on the native windows already.
  if(WIN32 AND scripted AND NOT on_widgets AND NOT label STREQUAL "win32")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_SUFFIX .win32
      PROPERTIES ENVIRONMENT TALLIMO_TEST_BACKEND=win32 LABELS win32)
  endif()
endfunction()
