# Fails when one of PROGRAMS (a ;-separated list of executables) needs a test library at run
# time: tests may link QtTest or GoogleTest, the shipped programs must not.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND readelf -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
    message(FATAL_ERROR "cannot read the libraries ${program} needs")
  endif()
  string(REGEX MATCHALL "\\[lib(Qt6Test|gtest|gmock)[^]]*\\]" found "${dynamic}")
  if(found)
    message(FATAL_ERROR "${program} needs ${found}")
  endif()
endforeach()
