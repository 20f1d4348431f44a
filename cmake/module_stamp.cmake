# Script mode: writes OUTPUT, a header defining TALLIMO_MODULE_STAMP, a hash of the names (below
# ROOT) and contents of the files named in LIST (one path a line), so that one commit's sources
# give one stamp wherever they are. The header is rewritten only when the hash changes, so that
# what includes it is rebuilt only then.
file(STRINGS "${LIST}" sources)
set(contents "")
foreach(source IN LISTS sources)
  file(READ "${source}" text)
  file(RELATIVE_PATH name "${ROOT}" "${source}")
  string(APPEND contents "${name}\n${text}\n")
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING "${hash}" 0 16 stamp)
set(header "// Written by cmake/module_stamp.cmake.\n#define TALLIMO_MODULE_STAMP \"${stamp}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
