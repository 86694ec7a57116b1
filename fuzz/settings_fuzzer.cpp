// Any settings text: the conversions give finite numbers, write back texts that read as the
// same number again, and the load handlers' readers take it as every stored value.

#include "fuzz_support.h"

#include "settings/number_conversions.h"
#include "settings/settings_store.h"
#include "settings/window_settings.h"

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

using namespace enummern;
using namespace enummern::fuzz;

namespace {

// Every key holds the same text until something is written.
class MapStore : public SettingsStore {
public:
  explicit MapStore(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> Get(const std::string& app, const std::string& section, const std::string& key) override {
    const auto it = values.find({app, section, key});
    return it == values.end() ? text_ : it->second;
  }
  void Set(const std::string& app, const std::string& section, const std::string& key,
           const std::string& value) override {
    values[{app, section, key}] = value;
  }
  std::string Written(const std::string& key) const {
    const SettingsNames names;
    const auto it = values.find({names.app, names.section, key});
    FUZZ_CHECK(it != values.end());
    return it->second;
  }

  std::map<std::tuple<std::string, std::string, std::string>, std::string> values;

private:
  std::string text_;
};

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-14 * std::fabs(b) + 1e-300;
}

void CheckNumberText(double v, const NumberLocale& locale) {
  const std::string text = NumberText(v, locale);
  FUZZ_CHECK(!text.empty() && text.size() < 32);
  FUZZ_CHECK(text.find(locale.groupSeparator) == std::string::npos);
  const auto back = LocaleNumber(text, locale);
  // Fifteen digits of the largest doubles round past the largest one, which does not convert.
  FUZZ_CHECK(back ? Near(*back, v) : std::fabs(v) > 1e308);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const NumberLocale german = GermanNumbers();
  const NumberLocale english = EnglishNumbers();

  const double leading = LeadingNumber(text);
  FUZZ_CHECK(std::isfinite(leading));
  for (const NumberLocale& locale : {german, english}) {
    CheckNumberText(leading, locale);
    if (const auto v = LocaleNumber(text, locale)) {
      FUZZ_CHECK(std::isfinite(*v));
      CheckNumberText(*v, locale);
    }
  }
  // Without group separators and line feeds, both parses read an English number alike.
  if (const auto v = LocaleNumber(text, english); v && text.find_first_of(",\n") == std::string::npos) {
    FUZZ_CHECK(*v == leading);
  }

  // What the load handler writes back reads as itself on the next start (under German after
  // one more start, which drops the fraction at the comma).
  const std::string once = NumberText(leading, english);
  FUZZ_CHECK(NumberText(LeadingNumber(once), english) == once);
  const std::string twice = NumberText(LeadingNumber(NumberText(leading, german)), german);
  FUZZ_CHECK(NumberText(LeadingNumber(twice), german) == twice);

  for (const NumberLocale& locale : {german, english}) {
    MapStore store(text);
    const SettingsNames names;
    const EffectSettings effects = LoadEffectSettings(store, names, locale);
    FUZZ_CHECK(!effects.alpha || (*effects.alpha >= 0 && *effects.alpha <= 255));
    FUZZ_CHECK(store.Written("Transparent") == NumberText(leading, locale));
    FUZZ_CHECK(store.Written("Shadow") == NumberText(leading, locale));

    const PlacementSettings place = LoadPlacementSettings(store, names, locale, 15, 15);
    // Positions a window can take, in pixels.
    FUZZ_CHECK(std::fabs(place.topTwips / 15) <= std::numeric_limits<int>::max());
    FUZZ_CHECK(std::fabs(place.leftTwips / 15) <= std::numeric_limits<int>::max());
    FUZZ_CHECK(place.restoredEntry == leading);

    // The closing handler's "Data" comes back as the same whole entry number.
    const double aktnr = 1 + static_cast<double>(std::hash<std::string>{}(text) % 32767);
    ClosingWindow window;
    window.topTwips = place.topTwips;
    window.leftTwips = place.leftTwips;
    SaveClosingSettings(store, names, locale, window, 15, 15, aktnr);
    FUZZ_CHECK(LoadPlacementSettings(store, names, locale, 15, 15).restoredEntry == aktnr);
  }
  return 0;
}
