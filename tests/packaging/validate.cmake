# cmake -DTOOL=name [-DARGS="a b"] -DFILE=path -P validate.cmake
# Runs a validator on a packaging file; fails on its complaints, and reports SKIPPED when the
# tool is not installed (./test installs it).
find_program(validator ${TOOL})
if(NOT validator)
  message("SKIPPED: ${TOOL} ist nicht installiert")
  return()
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${validator} ${args} ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} lehnt ${FILE} ab (${rc})")
endif()
