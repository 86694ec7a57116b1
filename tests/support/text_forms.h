#pragma once
// The forms a label's text takes on its way into the check: pasted from a web shop, a PDF or
// another system, printed in capitals, typed without umlauts, read from a photo by an OCR.
// The tests, the bench's score and its 1 MB measure all make them here.

#include <string>
#include <string_view>

namespace enummern::testing {

enum class TextForm {
  Clean,       // as typed
  SoftHyphens, // soft hyphens (U+00AD) inside the longer words, as web shops hyphenate
  LineWrap,    // printed: lines of at most 40 characters, long words broken with a hyphen
  Decomposed,  // umlauts decomposed (NFD)
  EnDash,      // every hyphen an en dash
  AllCaps,     // every letter a capital, ß as SS
  Ascii,       // ä, ö, ü, ß as ae, oe, ue, ss
  OcrLike,     // lines broken inside words without a hyphen, no blank after a comma, and in
               // E-numbers the letter O for 0 and l for 1 ("E l6Oa")
  WebShop,     // one item a line after a bullet and a tab; a class on its own line, its items below
};

// The forms that carry the typed text unchanged to the reader: the tests force the tuned labels
// exact in each of them.
inline constexpr TextForm kPastedForms[] = {TextForm::Clean, TextForm::SoftHyphens, TextForm::LineWrap,
                                            TextForm::Decomposed, TextForm::EnDash};
inline constexpr TextForm kTextForms[] = {TextForm::Clean,      TextForm::SoftHyphens, TextForm::LineWrap,
                                          TextForm::Decomposed, TextForm::EnDash,      TextForm::AllCaps,
                                          TextForm::Ascii,      TextForm::OcrLike,     TextForm::WebShop};

const char* FormName(TextForm form); // German, for tables: "gedruckt (Trennstrich)"

// The clean UTF-8 text in that form.
std::string InForm(std::string_view clean, TextForm form);

} // namespace enummern::testing
