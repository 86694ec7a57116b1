#include "label/additive_filter.h"

#include "browse/search_text.h"
#include "db/cp1252.h"

#include <algorithm>

namespace enummern {
namespace {

struct DietWord {
  std::string_view word;
  DietFilter filter;
};
constexpr DietWord kDietFilterWords[] = {
    {"vegan", DietFilter::Vegan},          {"vegetarisch", DietFilter::Vegetarian},
    {"nicht-vegan", DietFilter::NotVegan}, {"nicht-vegetarisch", DietFilter::NotVegetarian},
    {"unklar", DietFilter::Unclear},
};

bool DietPasses(DietFilter filter, Diet diet) {
  switch (filter) {
  case DietFilter::Vegan:
    return diet == Diet::Vegan;
  case DietFilter::Vegetarian:
    return diet == Diet::Vegetarian;
  case DietFilter::NotVegan:
    return diet == Diet::Vegetarian || diet == Diet::NotVegetarian;
  case DietFilter::NotVegetarian:
    return diet == Diet::NotVegetarian;
  case DietFilter::Unclear:
    return diet == Diet::DependsOnMaking;
  }
  return false;
}

// Typed words compare by the search field's rules: case and umlaut spelling do not count.
std::optional<std::string> Form(std::string_view utf8) {
  const std::optional<std::string> bytes = cp1252::FromUtf8(utf8);
  return bytes ? std::optional<std::string>(SearchForm(*bytes)) : std::nullopt;
}

} // namespace

bool AdditiveFilter::Active() const {
  return !className.empty() || diet || azoOnly || !allergen.empty() || status != StatusFilter::Any;
}

bool AdditiveFilter::Matches(const AdditiveProperties* p) const {
  if (p == nullptr) {
    return !Active();
  }
  if (!className.empty() && std::find(p->classes.begin(), p->classes.end(), className) == p->classes.end()) {
    return false;
  }
  if (diet && !DietPasses(*diet, p->diet)) {
    return false;
  }
  if (azoOnly && !p->azo) {
    return false;
  }
  if (!allergen.empty()) {
    const std::vector<std::string> all = AllAllergens(*p);
    if (std::find(all.begin(), all.end(), allergen) == all.end()) {
      return false;
    }
  }
  return status == StatusFilter::Any || (status == StatusFilter::Withdrawn) == p->withdrawn;
}

const std::vector<std::string_view>& DietFilterWords() {
  static const std::vector<std::string_view> words = [] {
    std::vector<std::string_view> w;
    for (const DietWord& d : kDietFilterWords) {
      w.push_back(d.word);
    }
    return w;
  }();
  return words;
}

std::optional<DietFilter> DietFilterFromWord(std::string_view word) {
  const std::optional<std::string> form = Form(word);
  for (const DietWord& d : kDietFilterWords) {
    // "nicht vegan" typed with a blank is the same word.
    std::string spaced(d.word);
    std::replace(spaced.begin(), spaced.end(), '-', ' ');
    if (form && (*form == SearchForm(d.word) || *form == SearchForm(spaced))) {
      return d.filter;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ClassFromWord(const Properties& properties, std::string_view utf8) {
  // "modifizierte-stärke" as a terminal word needs no quotes.
  std::string spaced(utf8);
  std::replace(spaced.begin(), spaced.end(), '-', ' ');
  const std::optional<std::string> form = Form(spaced);
  if (!form) {
    return std::nullopt;
  }
  for (const std::string& c : properties.classes()) {
    const std::string base = SearchForm(c);
    // Plurals as labels print them: "Farbstoffe", "Emulgatoren", "modifizierte Stärken".
    for (const char* ending : {"", "E", "N", "EN"}) {
      if (*form == base + ending) {
        return c;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> AllergenFromWord(const Properties& properties, std::string_view utf8) {
  const std::optional<std::string> form = Form(utf8);
  if (!form) {
    return std::nullopt;
  }
  for (const AllergenGroup& g : properties.allergenGroups()) {
    if (*form == SearchForm(g.key) || *form == SearchForm(g.name)) {
      return g.name;
    }
  }
  return std::nullopt;
}

std::vector<std::string> AllAllergens(const AdditiveProperties& properties) {
  std::vector<std::string> all = properties.allergens;
  for (const std::string& g : properties.maybeAllergens) {
    if (std::find(all.begin(), all.end(), g) == all.end()) {
      all.push_back(g);
    }
  }
  return all;
}

} // namespace enummern
