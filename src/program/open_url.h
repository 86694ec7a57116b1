#pragma once
// Links as the desktop's link handler takes them.

#include <string>

namespace enummern::links {

// Every " " becomes "%20" and every "|" becomes "%7C"; nothing else is touched.
std::string EncodeLink(const std::string& link);

} // namespace enummern::links
