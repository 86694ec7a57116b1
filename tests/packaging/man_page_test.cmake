# cmake -DPROGRAM=... -DPAGE=... -P man_page_test.cmake
# The manual page renders without a complaint from man and groff, and names every option that
# the program's own help names.

include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)

find_program(man man)
if(NOT man)
  message("SKIPPED: man ist nicht installiert")
  return()
endif()

set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANWIDTH} 200) # no option is split over two lines
execute_process(COMMAND "${man}" --warnings -l "${PAGE}" RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE complaints)
require("man ${PAGE} endete mit ${rc}:\n${complaints}" rc EQUAL 0)
require("Warnungen beim Setzen von ${PAGE}:\n${complaints}" NOT complaints)

execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE help)
require("enummern --help endete mit ${rc}" rc EQUAL 0)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
require("keine Option in der Hilfe gefunden:\n${help}" options)
foreach(option IN LISTS options)
  string(FIND "${page}" "${option}" at)
  require("die Handbuchseite nennt ${option} nicht" NOT at EQUAL -1)
endforeach()

# German words are not broken at line ends: groff's hyphenation rules are English ones
# ("Bildlau-fleiste"). A break would show as U+2010 at the end of a line at some width.
foreach(width 60 80)
  set(ENV{MANWIDTH} ${width})
  execute_process(COMMAND "${man}" -l "${PAGE}" OUTPUT_VARIABLE narrow ERROR_QUIET)
  string(REGEX MATCH "[^ \n]+‐\n[ ]*[^ \n]+" broken "${narrow}")
  require("die Handbuchseite trennt bei ${width} Zeichen Breite: ${broken}" NOT broken)
endforeach()
