#include "browse/search_field.h"

namespace enummern {

std::optional<std::u16string> TransliterateField(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 4);
  bool replaced = false;
  for (const char16_t c : text) {
    const char16_t* with = nullptr;
    switch (c) {
    case u'Ä':
      with = u"Ae";
      break;
    case u'Ö':
      with = u"Oe";
      break;
    case u'Ü':
      with = u"Ue";
      break;
    case u'ä':
      with = u"ae";
      break;
    case u'ö':
      with = u"oe";
      break;
    case u'ü':
      with = u"ue";
      break;
    case u'ß':
      with = u"ss";
      break;
    default:
      out += c;
      continue;
    }
    out += with;
    replaced = true;
  }
  if (!replaced) {
    return std::nullopt;
  }
  return out;
}

} // namespace enummern
