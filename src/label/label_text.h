#pragma once
// A label's text as it arrives from a web shop, a PDF or another system, made plain before it
// is read: the same words in the same code page whatever the source did to them.

#include <string>
#include <string_view>

namespace enummern {

// `pasted` (UTF-8, or Windows-1252 bytes where it is no valid UTF-8) as Windows-1252:
// - soft hyphens, zero-width spaces and a byte-order mark removed; a soft hyphen at a line end
//   joins the two halves of its word;
// - letters with a combining accent (decomposed "a" + U+0308) composed into the code page's
//   letter ("ä"); an accent the code page has no letter for is dropped, the letter kept;
// - every dash and minus (U+2010 to U+2015, U+2212, and their small and full-width forms) a
//   hyphen; every other space (no-break, narrow no-break, thin ...) a blank; line and
//   paragraph separators a line end; tabs, CR and LF kept;
// - any other character the code page lacks, and control characters, a blank.
// "Citronensäure" and "Citronensa\u0308ure" and "Citro\u00ADnen\u00ADsäure" read alike.
std::string LabelText(std::string_view pasted);

} // namespace enummern
