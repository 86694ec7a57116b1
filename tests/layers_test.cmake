# cmake -DSOURCE_DIR=... -P layers_test.cmake
# The layers point downward only: every `#include "folder/..."` of a source file names a
# folder its layer may use, and Qt is included only by the windows. A new include that breaks
# a rule fails here with the file, the line and the rule, before the arrow can spread.
cmake_minimum_required(VERSION 3.25) # IN_LIST

# The project folders each layer of src/ must not include. db is the bottom: it includes only
# itself. The Qt-free layers above it know neither the windows nor the terminal program; the
# terminal program knows no window.
set(forbidden_db browse label settings program ui cli window_program)
set(forbidden_browse ui cli window_program)
set(forbidden_label ui cli window_program)
set(forbidden_settings ui cli window_program)
set(forbidden_program ui cli window_program)
set(forbidden_cli ui window_program)

# Where Qt may be included: the windows, the window program's main, their tests, the empty
# window the start-up benchmark measures against, and the test that lays the shipped texts
# out in the real window.
set(qt_allowed "^src/ui/" "^src/window_program/" "^tests/ui/" "^bench/empty_window\\.cpp$"
               "^tests/data/text_fit_test\\.cpp$")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.h"
     "${SOURCE_DIR}/fuzz/*.cpp" "${SOURCE_DIR}/fuzz/*.h" "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h"
     "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.h")
list(LENGTH files count)
if(count LESS 50)
  message(FATAL_ERROR "nur ${count} Quelldateien unter ${SOURCE_DIR} gefunden")
endif()

set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
  set(layer "")
  if(file MATCHES "^src/([a-z_]+)/")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  set(qt_ok FALSE)
  foreach(pattern IN LISTS qt_allowed)
    if(file MATCHES "${pattern}")
      set(qt_ok TRUE)
    endif()
  endforeach()
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/" AND DEFINED forbidden_${layer})
      if(CMAKE_MATCH_1 IN_LIST forbidden_${layer})
        string(APPEND faults "  ${file}: ${line} (src/${layer} darf src/${CMAKE_MATCH_1} nicht einbinden)\n")
      endif()
    endif()
    if(NOT qt_ok AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*|q[a-z]*\\.h)>")
      string(APPEND faults "  ${file}: ${line} (Qt nur in src/ui und src/window_program)\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Einbindungen gegen die Schichten:\n${faults}")
endif()
message(STATUS "Schichten: ${count} Dateien geprüft")
