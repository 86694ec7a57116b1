#pragma once
// The terminal program answers look-ups itself; a start that asks for a window goes to the
// window program beside it, which alone links Qt. So a look-up loads no window system and a
// window start costs one exec more.

#include <string>
#include <vector>

namespace enummern::cli {

// True for the arguments (those after the program name) that open a window: none, or the
// ingredient-list window's option alone.
bool StartsWindow(const std::vector<std::string>& args);

// Replaces this process with the window program at `program`, with argv unchanged: Qt takes
// the application name from argv[0], so the window keeps the name "enummern" that the desktop
// entry and the window manager know it by. Returns only when that fails, with the German
// message for standard error.
std::string ExecWindowProgram(const std::string& program, char** argv);

} // namespace enummern::cli
