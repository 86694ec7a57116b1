#pragma once
// What the terminal mode writes must not steer the terminal. Arguments and standard input may
// hold anything: an escape sequence repeated in a message would change the title, the colours
// or worse. These functions turn such text into what can be shown as it is.

#include <string>
#include <string_view>

namespace enummern::cli {

// Text from the user, to be repeated inside a message: every control character (C0, DEL and
// the C1 range U+0080 to U+009F) as \xHH, line ends and tabs too, so that one message stays one
// line; the bidirectional format characters (U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069) as \uHHHH; bytes that are no valid UTF-8 as U+FFFD.
// "E\x1b]0;x\x07" => "E\\x1b]0;x\\x07".
std::string ShownInput(std::string_view utf8);

// A whole answer or message text: the same, except that line ends and tabs stay.
std::string TerminalSafe(std::string_view utf8);

} // namespace enummern::cli
