#include "browse/export_report.h"

#include "browse/entry_fields.h"
#include "db/blanks.h"

#include <string_view>

namespace enummern {
namespace {

void Line(std::string& out, std::string_view text = {}) {
  out += text;
  out += "\r\n";
}

// A field's caption, an empty line, the text (its own breaks continue unindented), and
// two empty lines.
void Section(std::string& out, const std::string& caption, const std::string& text) {
  Line(out, "    " + caption);
  Line(out);
  Line(out, "      " + text);
  Line(out);
  Line(out);
}

} // namespace

ReportSource WithStandardCaptions(ReportSource source) {
  source.captionName = FieldCaption(Field::Name);
  source.captionOrigin = FieldCaption(Field::Origin);
  source.captionUse = FieldCaption(Field::Use);
  source.captionProducts = FieldCaption(Field::Products);
  source.captionEffects = FieldCaption(Field::Effects);
  return source;
}

std::string ExportReport(const ReportSource& s) {
  const std::string_view title = TrimBlanks(s.title);
  std::string out;
  Line(out);
  Line(out, "  " + std::string(title));
  Line(out, "  " + std::string(title.size(), '-'));
  Line(out);
  Line(out);
  Line(out, "    Nummer:    " + s.captionName);
  Line(out);
  Line(out, "      " + s.number + "       " + s.name);
  Line(out);
  Line(out);
  Section(out, s.captionOrigin, s.origin);
  Section(out, s.captionUse, s.use);
  Section(out, s.captionProducts, s.products);
  Section(out, s.captionEffects, s.effects);
  return out;
}

} // namespace enummern
