#pragma once
// What an additive means for a diet: the origin line of every entry ends with one of four
// fixed sentences, so the terminal mode, the data check and a reader all find it in one place.
// The sentences are ASCII, so they are the same bytes in Windows-1252 and in UTF-8.

#include <array>
#include <string_view>

namespace enummern {

inline constexpr std::array<std::string_view, 4> kDietStatements = {
    "Vegan.",
    "Vegetarisch, nicht vegan.",
    "Tierischen Ursprungs, nicht vegetarisch.",
    "Je nach Herstellung tierischen oder pflanzlichen Ursprungs.",
};

// The statement the origin line ends with, as its own last sentence (at the start of the line
// or after a full stop or a line break, stored "|" or shown CR LF, and any spaces); empty when it
// ends with none.
// "Aus Kalkstein gewonnen. Vegan." => "Vegan."; "Fast vegan." => "".
std::string_view DietStatementOf(std::string_view origin);

} // namespace enummern
