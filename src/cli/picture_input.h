#pragma once
// The picture named on the command line, read from its file or from standard input and handed
// to the text recognition beside the program.

#include <string>

namespace enummern::cli {

// The text in the picture file `name` ("-": standard input) as the recognition reads it
// (UTF-8); empty when none. Raises AppError when the file or the picture cannot be read.
std::string PictureFileText(const std::string& name);

} // namespace enummern::cli
