# enummern_embed_text(TARGET target FILE path SYMBOL name)
# Compiles the file's bytes into `target` as `extern const std::string_view enummern::name`, so
# the program carries its word lists and needs no file beside it to read a label. The file is
# read when CMake configures; a change to it configures again.
function(enummern_embed_text)
  cmake_parse_arguments(E "" "TARGET;FILE;SYMBOL" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${E_FILE})
  file(READ ${E_FILE} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${E_SYMBOL}.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT "// Made by CMake from ${E_FILE}; do not edit.
#include <string_view>
namespace enummern {
namespace {
const char kBytes[] = {${bytes} '\\0'};
} // namespace
extern const std::string_view ${E_SYMBOL};
const std::string_view ${E_SYMBOL}(kBytes, ${size});
} // namespace enummern
")
  target_sources(${E_TARGET} PRIVATE ${out})
endfunction()
