# The steps the packaging test scripts share; include() it from a script run with cmake -P.

# Fails the test with the message unless the condition (the further arguments) holds.
function(require condition_text)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${condition_text}")
  endif()
endfunction()

# Installs the build in BUILD_DIR afresh below WORK_DIR/root/usr and sets `usr` to that folder.
# Further arguments go to cmake --install (--component Terminal).
macro(install_afresh)
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  set(usr "${WORK_DIR}/root/usr")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${usr}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  string(JOIN " " _install_args cmake --install ${ARGN})
  require("${_install_args} ist gescheitert:\n${log}" rc EQUAL 0)
endmacro()
