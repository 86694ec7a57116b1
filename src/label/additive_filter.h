#pragma once
// Which additives a user asks for by their properties: "the azo dyes", "the colours that are
// not vegetarian", "what can carry soy". The terminal's --list filters and the overview
// window ask the same questions here.

#include "label/properties.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enummern {

enum class DietFilter { Vegan, Vegetarian, NotVegan, NotVegetarian, Unclear };
enum class StatusFilter { Any, Withdrawn, Authorised };

struct AdditiveFilter {
  std::string className; // a class of Properties::classes(), or "" for any
  std::optional<DietFilter> diet;
  bool azoOnly = false;
  std::string allergen; // an allergen group's name, or "" for any
  StatusFilter status = StatusFilter::Any;

  // Whether the filter asks anything at all.
  bool Active() const;
  // Whether an additive with these properties passes; an additive without properties passes
  // only a filter that asks nothing.
  bool Matches(const AdditiveProperties* properties) const;
};

// The words users type, as --diet takes them: vegan, vegetarisch (vegetarian but not vegan),
// nicht-vegan (vegetarian or not), nicht-vegetarisch, unklar (je nach Herstellung).
const std::vector<std::string_view>& DietFilterWords();
std::optional<DietFilter> DietFilterFromWord(std::string_view word);

// A class named in any case, singular or plural (UTF-8): "farbstoffe" => "Farbstoff" (Windows-1252).
std::optional<std::string> ClassFromWord(const Properties& properties, std::string_view utf8);
// An allergen group by its key or name in any case (UTF-8): "soja" => "Soja", "Erdnüsse" => "Erdnüsse".
std::optional<std::string> AllergenFromWord(const Properties& properties, std::string_view utf8);

// All groups an additive can bring: those it always brings, then those it brings by its source.
std::vector<std::string> AllAllergens(const AdditiveProperties& properties);

} // namespace enummern
