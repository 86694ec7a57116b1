#include "cli/picture_input.h"

#include "picture/picture_reading.h"

#include <cstdio>

namespace enummern::cli {

std::string PictureFileText(const std::string& name) {
  const std::string bytes = picture::ReadPictureFile(name, stdin);
  return picture::ReadPictureText(bytes, {}, picture::ModulePath()).value_or(std::string());
}

} // namespace enummern::cli
