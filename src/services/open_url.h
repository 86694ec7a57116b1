#pragma once
// Hands a web address or a mail link to the desktop's default handler.

#include <cstdint>
#include <functional>
#include <string>

namespace enummern::links {

// Every " " becomes "%20" and every "|" becomes "%7C"; nothing else is touched.
std::string EncodeLink(const std::string& link);

// Starts the launcher program (`xdg-open`) detached, with the encoded link as its one
// argument: no shell and no command line, so nothing in a link can change what runs.
// Returns the launcher's process id; raises AppError when it cannot be started.
// windowStyle is accepted for callers' sake; the launcher has no window of its own.
// Tests name another launcher program.
std::int32_t OpenURL(const std::string& link, std::int32_t windowStyle, const std::string& launcher = "xdg-open");

} // namespace enummern::links
