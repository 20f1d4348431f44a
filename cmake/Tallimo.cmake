# tallimo_program(NAME SOURCES... LIBS ...): a shipped program, placed in build/bin.
function(tallimo_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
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

# tallimo_test(NAME [LINUX_ONLY] SOURCES... [POSIX_SOURCES ...] LIBS ... [ENV var=value ...]): a
# GoogleTest executable registered with ctest. Tests run with their own build directory as the
# working directory. What needs facilities Windows lacks (fork, FIFOs, Unix sockets, the XDG
# rules) is built on Linux only: POSIX_SOURCES are left out of the Windows build, and a
# LINUX_ONLY test is not built there at all; on Linux such tests carry the label linux-only.
function(tallimo_test name)
  cmake_parse_arguments(ARG "LINUX_ONLY" "" "SOURCES;POSIX_SOURCES;LIBS;ENV" ${ARGN})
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
  set(labels)
  if(ARG_LINUX_ONLY)
    set(labels LABELS linux-only)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}" ${labels})
endfunction()
