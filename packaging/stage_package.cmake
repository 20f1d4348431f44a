# Fills CPack's staging directory ($ENV{DESTDIR}) with the package's files. The build directory's
# packaging/stage.cmake sets the TALLIMO_* paths and includes this file.
#
#   /usr/lib/tallimo/            the programs: tallorep, install, tally (also as tallo),
#                                progman, transcript-clipboard; tallimo-qt.so, their real windows
#   /usr/bin/                    tallorep (a link), tallimo-install, tallimo-report
#   /usr/share/tallimo/disk/     the product disk: TALLOREP.EXE, TALLO.EXE and INSTALL as links
#                                to the programs, tallo.hlp, readme.txt, CTL3DV2.DLL
#   /usr/share/applications/     menu entries for the installer and the report program
#   /usr/share/icons/hicolor/    the icon
#   /usr/share/man/man1/         manual pages
#   /usr/share/doc/tallimo/      copyright, changelog, the read-me text and the help (links)
#   /usr/share/lintian/overrides the reasons for what lintian still notes
set(here ${CMAKE_CURRENT_LIST_DIR})
set(root "$ENV{DESTDIR}${TALLIMO_PACKAGE_PREFIX}")
set(lib ${root}/lib/tallimo)
set(disk ${root}/share/tallimo/disk)
set(doc ${root}/share/doc/tallimo)
file(MAKE_DIRECTORY ${root}/bin ${lib} ${disk} ${doc} ${root}/share/applications
     ${root}/share/icons/hicolor/32x32/apps ${root}/share/icons/hicolor/scalable/apps
     ${root}/share/man/man1 ${root}/share/lintian/overrides)

set(program 755)
set(data 644)
function(copy_as source destination mode)
  file(COPY_FILE ${source} ${destination} ONLY_IF_DIFFERENT)
  if(mode STREQUAL "755")
    file(CHMOD ${destination} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${destination} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endfunction()

# The programs, stripped as Debian strips them.
foreach(entry IN LISTS TALLIMO_PROGRAMS)
  string(FIND "${entry}" "=" equals)
  string(SUBSTRING "${entry}" 0 ${equals} name)
  math(EXPR start "${equals} + 1")
  string(SUBSTRING "${entry}" ${start} -1 path)
  copy_as(${path} ${lib}/${name} ${program})
  if(TALLIMO_STRIP)
    execute_process(COMMAND ${TALLIMO_STRIP} --remove-section=.comment --remove-section=.note
                            --strip-unneeded ${lib}/${name}
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "strip failed on ${lib}/${name}")
    endif()
  endif()
endforeach()

# The Qt backend's module beside the programs, which load it for real windows.
if(TALLIMO_QT_MODULE)
  copy_as(${TALLIMO_QT_MODULE} ${lib}/tallimo-qt.so ${data})
  if(TALLIMO_STRIP)
    execute_process(COMMAND ${TALLIMO_STRIP} --remove-section=.comment --remove-section=.note
                            --strip-unneeded ${lib}/tallimo-qt.so
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "strip failed on ${lib}/tallimo-qt.so")
    endif()
  endif()
endif()

# Links. The disk's programs point at the installed ones, so the disk holds no second copy and
# the installer finds progman beside itself. The program-group shell starts the counting program
# of an item TALLO.EXE as "tallo".
file(CREATE_LINK tally ${lib}/tallo SYMBOLIC)
file(CREATE_LINK ../lib/tallimo/tallorep ${root}/bin/tallorep SYMBOLIC)
file(CREATE_LINK ../../../lib/tallimo/tallorep ${disk}/TALLOREP.EXE SYMBOLIC)
file(CREATE_LINK ../../../lib/tallimo/tally ${disk}/TALLO.EXE SYMBOLIC)
file(CREATE_LINK ../../../lib/tallimo/install ${disk}/INSTALL SYMBOLIC)
file(CREATE_LINK ../../tallimo/disk/readme.txt ${doc}/readme.txt SYMBOLIC)
file(CREATE_LINK ../../tallimo/disk/tallo.hlp ${doc}/tallo.html SYMBOLIC)

# The disk's other files. CTL3DV2.DLL comes from the built disk, with the date it was given
# there; file(COPY) keeps a file's date.
file(COPY ${TALLIMO_SOURCE_DIR}/product/tallo.hlp ${TALLIMO_SOURCE_DIR}/product/readme.txt
          ${TALLIMO_DISK_DIR}/CTL3DV2.DLL
     DESTINATION ${disk}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

copy_as(${here}/tallimo-install ${root}/bin/tallimo-install ${program})
copy_as(${here}/tallimo-report ${root}/bin/tallimo-report ${program})
copy_as(${here}/tallimo-install.desktop ${root}/share/applications/tallimo-install.desktop ${data})
copy_as(${here}/tallimo-report.desktop ${root}/share/applications/tallimo-report.desktop ${data})
copy_as(${TALLIMO_SOURCE_DIR}/report/resources/tallo_icon.png
        ${root}/share/icons/hicolor/32x32/apps/tallimo.png ${data})
copy_as(${here}/icons/tallimo.svg ${root}/share/icons/hicolor/scalable/apps/tallimo.svg ${data})
foreach(page tallorep tallimo-install tallimo-report)
  copy_as(${TALLIMO_STAGED_DIR}/${page}.1.gz ${root}/share/man/man1/${page}.1.gz ${data})
endforeach()
copy_as(${TALLIMO_STAGED_DIR}/changelog.Debian.gz ${doc}/changelog.Debian.gz ${data})
copy_as(${here}/copyright ${doc}/copyright ${data})
copy_as(${here}/lintian-overrides ${root}/share/lintian/overrides/tallimo ${data})

file(CHMOD_RECURSE ${root} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
