# tallimo_program(NAME SOURCES... LIBS ...): a shipped program, placed in build/bin.
function(tallimo_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLIMO_BIN_DIR})
  set_property(GLOBAL APPEND PROPERTY TALLIMO_PROGRAMS ${name})
endfunction()

# tallimo_test(NAME SOURCES... LIBS ... [ENV var=value ...] [LABEL kind]): a GoogleTest
# executable registered with ctest. Tests run with their own build directory as the working
# directory.
#
# Each test has a ctest label, so that one kind can be run alone (ctest -L scenario): `fault`
# (the fault suite under tests/faults), `qt` (on the real widgets), `scenario` (whole programs
# through scenarios) or `unit`; LABEL names it where the rule does not fit. In a Qt build every
# test that runs programs through scenarios runs a second time on the real widgets, offscreen,
# from the same scenarios: those are named NAME.qt and labelled `qt` too.
function(tallimo_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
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
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}" LABELS ${label})
  # (One variable: a list would not survive the discovery. The scenario runner makes the
  # programs' windows offscreen.)
  if(TALLIMO_QT AND scripted AND NOT on_widgets)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_SUFFIX .qt
      PROPERTIES ENVIRONMENT TALLIMO_TEST_BACKEND=qt LABELS qt)
  endif()
endfunction()
