# The four outputs of a run: clipboard, Save As, printer and text viewer. Included by this
# directory's CMakeLists.txt.
add_library(tallorep_outputs STATIC
  clipboard_output.cpp
  save_output.cpp
  save_beside.cpp
  print_line.cpp
  print_progress.cpp
  print_report.cpp
  notepad_output.cpp)
target_include_directories(tallorep_outputs PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
# tallorep_program holds the program-wide windows and instance the outputs use.
target_link_libraries(tallorep_outputs PUBLIC tallorep_output_files tallorep_program
  tallimo_platform)

# A save ended by a signal is Linux's (outputs_save_posix_test.cpp: a forked copy raises it).
tallimo_test(OutputsTests
  SOURCES tests/outputs_fixture.cpp tests/outputs_print_line_test.cpp
          tests/outputs_clipboard_test.cpp
          tests/outputs_notepad_test.cpp tests/outputs_print_test.cpp
          tests/outputs_print_progress_test.cpp tests/outputs_save_test.cpp
  POSIX_SOURCES tests/outputs_save_posix_test.cpp
  LIBS tallorep_outputs tallorep_resources tallorep_testing tallimo_test_support)

# Whole report runs of tallorep on the headless backend, through the scenario runner.
tallimo_test(OutputsScenarioTests
  SOURCES tests/outputs_scenario_test.cpp
  LIBS tallimo_scenario_support tallorep_testing)
add_dependencies(OutputsScenarioTests tallorep)

# The text viewer started for real needs the desktop services of the Qt room.
if(TALLIMO_QT)
  tallimo_test(OutputsViewerTests
    SOURCES tests/outputs_viewer_test.cpp
    LIBS tallimo_scenario_support tallorep_testing)
  add_dependencies(OutputsViewerTests tallorep)
endif()
