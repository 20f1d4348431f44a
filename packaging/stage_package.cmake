# Fills CPack's staging directory ($ENV{DESTDIR}) with the package's files. The build directory's
# packaging/stage.cmake sets the TALLIMO_* paths and includes this file.
#
#   /usr/libexec/tallimo/        the programs: tallorep, install, tally (also as tallo), progman,
#                                tallimo-help, tallimo-view (the text viewer of last resort),
#                                tallimo-clipboard, tallimo-ask-install, transcript-clipboard,
#                                tallimo, and
#                                tallimo-start, which starts a program in the Tallimo directory;
#                                tallimo-qt.so, the programs' real windows, and
#                                tallimo-chart.so, the painter of PNG charts
#   /usr/bin/                    tallorep and tallimo (links), tallimo-install,
#                                tallimo-report, tallimo-count, tallimo-help
#   /usr/share/bash-completion/  the completion of tallimo's subcommands and options
#   /usr/share/tallimo/disk/     the product disk: TALLOREP.EXE and TALLO.EXE as small launchers
#                                of the installed programs, INSTALL as a link to the installer,
#                                tallo.hlp, readme.txt, CTL3DV2.DLL
#   /usr/share/applications/     menu entries: Tallimo, Tallimo Report, Tallimo Installation,
#                                Tallimo Help
#   /usr/share/metainfo/         the AppStream description
#   /usr/share/icons/hicolor/    the icon
#   /usr/share/man/man1/         manual pages
#   /usr/share/doc/tallimo/      copyright, changelog, the read-me text and the help (links)
#   /usr/share/lintian/overrides the reasons for what lintian still notes
set(here ${CMAKE_CURRENT_LIST_DIR})
set(root "$ENV{DESTDIR}${TALLIMO_PACKAGE_PREFIX}")
set(lib ${root}/libexec/tallimo)
set(disk ${root}/share/tallimo/disk)
set(doc ${root}/share/doc/tallimo)
file(MAKE_DIRECTORY ${root}/bin ${lib} ${disk} ${doc} ${root}/share/applications
     ${root}/share/icons/hicolor/32x32/apps ${root}/share/icons/hicolor/scalable/apps
     ${root}/share/man/man1 ${root}/share/lintian/overrides ${root}/share/metainfo)
# The places as the installed system sees them.
set(lib_path ${TALLIMO_PACKAGE_PREFIX}/libexec/tallimo)
set(disk_path ${TALLIMO_PACKAGE_PREFIX}/share/tallimo/disk)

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

# Strips a program or module as Debian strips them.
function(strip_as_debian file)
  if(TALLIMO_STRIP)
    execute_process(COMMAND ${TALLIMO_STRIP} --remove-section=.comment --remove-section=.note
                            --strip-unneeded ${file}
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "strip failed on ${file}")
    endif()
  endif()
endfunction()

# The programs, stripped.
foreach(entry IN LISTS TALLIMO_PROGRAMS)
  string(FIND "${entry}" "=" equals)
  string(SUBSTRING "${entry}" 0 ${equals} name)
  math(EXPR start "${equals} + 1")
  string(SUBSTRING "${entry}" ${start} -1 path)
  copy_as(${path} ${lib}/${name} ${program})
  strip_as_debian(${lib}/${name})
endforeach()

# The modules beside the programs: the Qt backend, loaded for real windows, and the chart
# painter, loaded for PNG pictures.
foreach(module "${TALLIMO_QT_MODULE}=tallimo-qt.so" "${TALLIMO_CHART_MODULE}=tallimo-chart.so")
  string(FIND "${module}" "=" equals)
  string(SUBSTRING "${module}" 0 ${equals} path)
  math(EXPR start "${equals} + 1")
  string(SUBSTRING "${module}" ${start} -1 name)
  if(path STREQUAL "")
    continue()
  endif()
  copy_as(${path} ${lib}/${name} ${data})
  strip_as_debian(${lib}/${name})
endforeach()

# A script of packaging/ with the package's places filled in.
function(configure_script source destination)
  set(TALLIMO_LIB ${lib_path})
  set(TALLIMO_DISK ${disk_path})
  configure_file(${source} ${destination} @ONLY)
  file(CHMOD ${destination} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# The program-group shell starts the counting program of an item TALLO.EXE as "tallo", and every
# start command runs it under that name, so one single-copy lock and one window class hold.
file(CREATE_LINK tally ${lib}/tallo SYMBOLIC)
file(CREATE_LINK ../libexec/tallimo/tallorep ${root}/bin/tallorep SYMBOLIC)
if(EXISTS ${lib}/tallimo)
  file(CREATE_LINK ../libexec/tallimo/tallimo ${root}/bin/tallimo SYMBOLIC)
  file(MAKE_DIRECTORY ${root}/share/bash-completion/completions)
  copy_as(${here}/completion/tallimo.bash ${root}/share/bash-completion/completions/tallimo
          ${data})
endif()
file(CREATE_LINK ../../../libexec/tallimo/install ${disk}/INSTALL SYMBOLIC)
file(CREATE_LINK ../../tallimo/disk/readme.txt ${doc}/readme.txt SYMBOLIC)
file(CREATE_LINK ../../tallimo/disk/tallo.hlp ${doc}/tallo.html SYMBOLIC)

# The disk's programs are launchers of the installed ones: the installer copies them into the
# user's Tallimo directory, where an upgrade of the package would never reach a real copy.
foreach(launcher "TALLOREP.EXE=tallorep=Tallimo Report" "TALLO.EXE=tallo=The counting program")
  string(REPLACE "=" ";" parts "${launcher}")
  list(GET parts 0 file)
  list(GET parts 1 TALLIMO_PROGRAM)
  list(GET parts 2 TALLIMO_TITLE)
  configure_script(${here}/disk/program.in ${disk}/${file})
endforeach()

configure_script(${here}/bin/tallimo-start.in ${lib}/tallimo-start)
foreach(command tallimo-install tallimo-report tallimo-count tallimo-help)
  configure_script(${here}/bin/${command}.in ${root}/bin/${command})
endforeach()

# The disk's other files. CTL3DV2.DLL comes from the built disk, with the date it was given
# there; file(COPY) keeps a file's date.
file(COPY ${TALLIMO_SOURCE_DIR}/product/tallo.hlp ${TALLIMO_SOURCE_DIR}/product/readme.txt
          ${TALLIMO_DISK_DIR}/CTL3DV2.DLL
     DESTINATION ${disk}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

foreach(entry tallimo-install tallimo-report tallimo-count tallimo-help)
  copy_as(${here}/${entry}.desktop ${root}/share/applications/${entry}.desktop ${data})
endforeach()
copy_as(${here}/org.example.tallimo.metainfo.xml
        ${root}/share/metainfo/org.example.tallimo.metainfo.xml ${data})
copy_as(${TALLIMO_SOURCE_DIR}/report/resources/tallo_icon.png
        ${root}/share/icons/hicolor/32x32/apps/tallimo.png ${data})
copy_as(${here}/icons/tallimo.svg ${root}/share/icons/hicolor/scalable/apps/tallimo.svg ${data})
foreach(page tallorep tallimo-install tallimo-report tallimo-count tallimo-help tallimo)
  copy_as(${TALLIMO_STAGED_DIR}/${page}.1.gz ${root}/share/man/man1/${page}.1.gz ${data})
endforeach()
copy_as(${TALLIMO_STAGED_DIR}/changelog.Debian.gz ${doc}/changelog.Debian.gz ${data})
copy_as(${here}/copyright ${doc}/copyright ${data})
copy_as(${here}/lintian-overrides ${root}/share/lintian/overrides/tallimo ${data})

file(CHMOD_RECURSE ${root} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
