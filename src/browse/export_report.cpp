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
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    source.captions[k] = FieldCaption(static_cast<Field>(k));
  }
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
  Line(out, "    Nummer:    " + s.caption(Field::Name));
  Line(out);
  Line(out, "      " + s.entry.number + "       " + s.entry.name);
  Line(out);
  Line(out);
  for (const Field field : {Field::Origin, Field::Use, Field::Products, Field::Effects}) {
    Section(out, s.caption(field), s.entry[field]);
  }
  return out;
}

} // namespace enummern
