#pragma once
// Ingredient lists as German packs print them, with the additives each must yield, and the
// forms such a text takes when it is copied from a web shop, a PDF or another system. The
// label check's tests and its measure of found and false finds read the same table.

#include <string>
#include <string_view>
#include <vector>

namespace enummern::testing {

struct RealLabel {
  const char* product;
  const char* text;                     // UTF-8
  std::vector<std::string> additives;   // the numbers it must yield, in label order, each once
  std::vector<const char*> noAdditives; // words in it that name no additive
};

const std::vector<RealLabel>& RealLabels();

// The forms a pasted label arrives in.
enum class TextForm { Clean, SoftHyphens, LineWrap, Decomposed, EnDash };
inline constexpr TextForm kTextForms[] = {TextForm::Clean, TextForm::SoftHyphens, TextForm::LineWrap,
                                          TextForm::Decomposed, TextForm::EnDash};
const char* FormName(TextForm form);

// The clean UTF-8 text in that form: soft hyphens (U+00AD) inside the longer words, as web
// shops hyphenate; lines of at most 40 characters with long words broken by a hyphen at the
// line end, as a PDF wraps them; umlauts decomposed (NFD); every hyphen an en dash.
std::string InForm(std::string_view clean, TextForm form);

} // namespace enummern::testing
