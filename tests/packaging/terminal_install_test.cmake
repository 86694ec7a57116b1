# cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPPDIR=lib/enummern -DBINDIR=bin -DMANDIR=share/man
#       -DDATADIR=share -DDOCDIR=share/doc/enummern -P terminal_install_test.cmake
# Installs only the terminal program's component, which is what a build without the windows
# installs: the program, its data and index, manual page, completion and documents, and
# nothing of the windows. The installed program answers from its own folder.

include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)

install_afresh(--component Terminal)

set(app "${usr}/${APPDIR}")
foreach(f "${app}/enummern" "${app}/enummern.dat" "${app}/enummern.idx" "${usr}/${MANDIR}/man1/enummern.1.gz"
          "${usr}/${DATADIR}/bash-completion/completions/enummern" "${usr}/${DOCDIR}/copyright"
          "${usr}/${DOCDIR}/changelog.gz")
  require("fehlt: ${f}" EXISTS "${f}")
endforeach()
foreach(f "${app}/enummern-window" "${usr}/${DATADIR}/applications/enummern.desktop"
          "${usr}/${DATADIR}/icons/hicolor/scalable/apps/enummern.svg")
  require("gehört nicht zum Terminal: ${f}" NOT EXISTS "${f}")
endforeach()
require("${BINDIR}/enummern ist kein Verweis" IS_SYMLINK "${usr}/${BINDIR}/enummern")

execute_process(COMMAND "${usr}/${BINDIR}/enummern" --show E100 WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
require("enummern --show E100 endete mit ${rc}: ${err}" rc EQUAL 0)
string(FIND "${report}" "      E100       " at)
require("kein Bericht über E100:\n${report}" NOT at EQUAL -1)

file(REMOVE_RECURSE "${WORK_DIR}")
