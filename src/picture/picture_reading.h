#pragma once
// The text of a picture for the programs: read by the module beside them (picture_module.h),
// loaded the first time a picture is read.

#include <cstdio>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace enummern::picture {

// The text in the picture `bytes` as PictureText gives it (UTF-8; empty: no text; nothing:
// stopped), read by the module at `modulePath`. Raises AppError with PictureText's messages,
// and when the module or a library it needs cannot be loaded.
std::optional<std::string> ReadPictureText(std::string_view bytes, const std::stop_token& stop,
                                           const std::string& modulePath);

// The module beside the running program.
std::string ModulePath();

// The bytes of the picture file `name` (UTF-8 in messages); "-" reads `standardInput`. Raises
// AppError "Kann Bild 'NAME' nicht lesen (cause)!" when the file cannot be read, and when it
// holds more than kPictureLimit.
std::string ReadPictureFile(const std::string& name, std::FILE* standardInput);

} // namespace enummern::picture
