# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCPACK=cpack -DCHANGELOG=packaging/debian/changelog -DPICTURE=1|0
#       -P deb_test.cmake
# Builds the Debian package of this build and checks what it would install.

include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)

find_program(dpkg_deb dpkg-deb)
if(NOT dpkg_deb)
  message("SKIPPED: dpkg-deb ist nicht installiert")
  return()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
require("cpack ist gescheitert:\n${log}" rc EQUAL 0)
file(GLOB debs "${WORK_DIR}/*.deb")
list(LENGTH debs count)
require("kein oder mehr als ein Paket: ${debs}" count EQUAL 1)

execute_process(COMMAND "${dpkg_deb}" -c ${debs} OUTPUT_VARIABLE contents RESULT_VARIABLE rc)
require("dpkg-deb -c ist gescheitert" rc EQUAL 0)
set(entries "./usr/bin/enummern -> ../lib/enummern/enummern" "./usr/lib/enummern/enummern\n"
    "./usr/lib/enummern/enummern-window\n" "./usr/lib/enummern/enummern.dat" "./usr/lib/enummern/enummern.idx"
    "./usr/share/applications/enummern.desktop" "./usr/share/metainfo/example.ravemark.enummern.metainfo.xml"
    "./usr/share/icons/hicolor/scalable/apps/enummern.svg" "./usr/share/doc/enummern/copyright"
    "./usr/share/doc/enummern/changelog.gz" "./usr/share/doc/enummern/QUELLEN.md"
    "./usr/share/man/man1/enummern.1.gz" "./usr/share/bash-completion/completions/enummern")
set(dependencies "libqt6widgets6" "fonts-dejavu-core" "qt6-qpa-plugins" "Recommends: xdg-utils")
# A build with the text recognition ships it and depends on Tesseract's library and model.
if(PICTURE)
  list(APPEND entries "./usr/lib/enummern/picture/enummern-picture.so\n")
  list(APPEND dependencies "libtesseract5" "tesseract-ocr-deu")
endif()
foreach(entry IN LISTS entries)
  string(FIND "${contents}" "${entry}" at)
  require("nicht im Paket: ${entry}\n${contents}" NOT at EQUAL -1)
endforeach()

execute_process(COMMAND "${dpkg_deb}" -f ${debs} Depends Recommends OUTPUT_VARIABLE fields)
foreach(needed IN LISTS dependencies)
  string(FIND "${fields}" "${needed}" at)
  require("${needed} fehlt in den Abhängigkeiten:\n${fields}" NOT at EQUAL -1)
endforeach()

# The description names what most people install it for.
execute_process(COMMAND "${dpkg_deb}" -f ${debs} Description OUTPUT_VARIABLE description)
foreach(needed "Zutatenliste" "--ingredients")
  string(FIND "${description}" "${needed}" at)
  require("die Beschreibung nennt die Prüfung der Zutatenliste nicht (${needed}):\n${description}" NOT at EQUAL -1)
endforeach()

# Debian's own checks of a package: not one error or warning (informational notes may stay).
find_program(lintian lintian)
if(lintian)
  execute_process(COMMAND "${lintian}" --fail-on error,warning ${debs} RESULT_VARIABLE rc OUTPUT_VARIABLE log
                  ERROR_VARIABLE lintian_err)
  string(REGEX MATCH "(^|\n)[EW]: [^\n]*" complaint "${log}")
  require("lintian beanstandet das Paket (${rc}):\n${log}${lintian_err}" rc EQUAL 0 AND NOT complaint)
else()
  set(lintian_missing TRUE)
endif()

# The packaged program answers from the packaged database as it is.
execute_process(COMMAND "${dpkg_deb}" -x ${debs} "${WORK_DIR}/root" RESULT_VARIABLE rc)
require("dpkg-deb -x ist gescheitert" rc EQUAL 0)
file(SHA256 "${WORK_DIR}/root/usr/lib/enummern/enummern.idx" idx_before)
execute_process(COMMAND "${WORK_DIR}/root/usr/bin/enummern" E330 RESULT_VARIABLE rc OUTPUT_VARIABLE report
                ERROR_VARIABLE err)
require("enummern E330 aus dem Paket endete mit ${rc}: ${err}" rc EQUAL 0 AND NOT err)
string(FIND "${report}" "      E330       Citronens" at)
require("kein Bericht zu E330:\n${report}" NOT at EQUAL -1)
file(SHA256 "${WORK_DIR}/root/usr/lib/enummern/enummern.idx" idx_after)
require("der Index im Paket war nicht aktuell" idx_before STREQUAL idx_after)

# The changelog counts the entries the package holds.
execute_process(COMMAND "${WORK_DIR}/root/usr/bin/enummern" --list OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
string(REGEX MATCHALL "\n" lines "${listed}")
list(LENGTH lines entries)
file(READ "${CHANGELOG}" changelog)
string(FIND "${changelog}" " ${entries} Einträgen" at)
require("das Changelog nennt nicht die ${entries} Einträge des Pakets" rc EQUAL 0 AND NOT at EQUAL -1)

file(REMOVE_RECURSE "${WORK_DIR}")
if(lintian_missing)
  message("SKIPPED: lintian ist nicht installiert; alles andere ist geprüft")
endif()
