# cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=x.y.z -DAPPDIR=lib/enummern -DBINDIR=bin -DPICTURE=1|0
#       -P install_test.cmake
# Installs the build into a temporary root and runs the installed program through its link in
# bin, from another folder; the freshly built index must let it start without writing.

include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)

install_afresh()

set(app "${usr}/${APPDIR}")
set(installed "${app}/enummern" "${app}/enummern-window" "${app}/enummern.dat" "${app}/enummern.idx"
    "${usr}/share/applications/enummern.desktop" "${usr}/share/metainfo/example.ravemark.enummern.metainfo.xml"
    "${usr}/share/icons/hicolor/scalable/apps/enummern.svg")
if(PICTURE)
  list(APPEND installed "${app}/picture/enummern-picture.so")
endif()
foreach(f IN LISTS installed)
  require("fehlt: ${f}" EXISTS "${f}")
endforeach()
require("${BINDIR}/enummern ist kein Verweis" IS_SYMLINK "${usr}/${BINDIR}/enummern")
file(READ_SYMLINK "${usr}/${BINDIR}/enummern" target)
file(RELATIVE_PATH wanted "${usr}/${BINDIR}" "${app}/enummern")
require("${BINDIR}/enummern zeigt auf '${target}', nicht auf '${wanted}'" target STREQUAL wanted)

# The release in the metainfo must follow the project's version.
file(READ "${usr}/share/metainfo/example.ravemark.enummern.metainfo.xml" metainfo)
string(FIND "${metainfo}" "<release version=\"${VERSION}\"" at)
require("metainfo nennt Version ${VERSION} nicht" NOT at EQUAL -1)

# The index is current: the program leaves the folder exactly as it was.
set(stat_args -c "%n %i %s %Y")
execute_process(COMMAND stat ${stat_args} "${app}/enummern.idx" OUTPUT_VARIABLE idx_before)
file(GLOB before RELATIVE "${app}" "${app}/*")
file(CHMOD "${app}" PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND "${usr}/${BINDIR}/enummern" --show E100 WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
file(CHMOD "${app}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
require("enummern --show E100 endete mit ${rc}: ${err}" rc EQUAL 0)
require("Meldungen auf stderr: ${err}" NOT err)
string(REGEX MATCH "^([^\n]*\n)([^\n]*\n)([^\n]*\n)([^\n]*\n)([^\n]*\n)([^\n]*\n)([^\n]*\n)([^\n]*)" lines "${report}")
set(line8 "${CMAKE_MATCH_8}")
string(FIND "${line8}" "      E100       " at)
require("Zeile 8 des Berichts: '${line8}'\n${report}" at EQUAL 0)
execute_process(COMMAND stat ${stat_args} "${app}/enummern.idx" OUTPUT_VARIABLE idx_after)
file(GLOB after RELATIVE "${app}" "${app}/*")
require("der Index wurde neu geschrieben" idx_before STREQUAL idx_after)
require("im Programmordner hat sich etwas geändert: ${before} -> ${after}" before STREQUAL after)

file(REMOVE_RECURSE "${WORK_DIR}")
