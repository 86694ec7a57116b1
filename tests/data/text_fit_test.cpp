// Every text of the database fits its box in the main window, with the font the window falls
// back to where "Tahoma" is missing: DejaVu Sans Bold 9 pt at 96 dpi. A hidden line or a cut
// name is a fact the reader never sees, so the test names each entry and field that overflows.
//
// The window is found through what the reader sees: each display field by the caption of the
// frame around it, so the test measures the real fields at their real sizes.

#include "db/index_builder.h"
#include "support/database_fixture.h"
#include "ui/window_fixture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace enummern;
using namespace enummern::testing;

namespace {

const QString kFallbackFamily = QStringLiteral("DejaVu Sans");

QString Caption(const QWidget& field) {
  const auto* frame = qobject_cast<const QGroupBox*>(field.parentWidget());
  return frame ? frame->title().remove(QLatin1Char(':')) : QString();
}

// The display fields: every text box, and the one-line fields for number and name (the
// search field is the reader's own).
struct DisplayFields {
  QLineEdit* number = nullptr;
  std::vector<QLineEdit*> lines;
  std::vector<QPlainTextEdit*> texts;
};

DisplayFields FindFields(QWidget& window) {
  DisplayFields fields;
  for (QLineEdit* line : window.findChildren<QLineEdit*>()) {
    const QString caption = Caption(*line);
    if (caption == QStringLiteral("E-Nr")) {
      fields.number = line;
      fields.lines.push_back(line);
    } else if (caption == QStringLiteral("Bezeichnung")) {
      fields.lines.push_back(line);
    }
  }
  const auto texts = window.findChildren<QPlainTextEdit*>();
  fields.texts.assign(texts.begin(), texts.end());
  return fields;
}

// Puts the fallback font on every display field, in the size and weight the window gives them.
// Fails when the system does not have it: then the measure would be of some other font.
void UseFallbackFont(const DisplayFields& fields) {
  std::vector<QWidget*> all(fields.lines.begin(), fields.lines.end());
  all.insert(all.end(), fields.texts.begin(), fields.texts.end());
  for (QWidget* field : all) {
    QFont font = field->font();
    font.setFamily(kFallbackFamily);
    field->setFont(font);
    const QFontInfo info(font);
    ASSERT_EQ(info.family(), kFallbackFamily) << "the font DejaVu Sans is missing (package fonts-dejavu-core)";
    ASSERT_TRUE(info.bold());
    ASSERT_EQ(info.pointSizeF(), 9.0);
    ASSERT_EQ(field->logicalDpiY(), 96);
  }
}

// The width a line edit gives its text: its contents less the text margins and the two pixels
// it keeps clear on either side.
int UsableWidth(const QLineEdit& line) {
  QStyleOptionFrame option;
  option.initFrom(&line);
  option.rect = line.rect();
  option.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line) : 0;
  const QRect contents = line.style()->subElementRect(QStyle::SE_LineEditContents, &option, &line);
  return contents.marginsRemoved(line.textMargins()).width() - 2 * 2;
}

// "E120 Herkunft: 3 Zeilen, Platz für 2" for each field of the entry on display that overflows.
std::vector<std::string> Misfits(const DisplayFields& fields) {
  std::vector<std::string> found;
  const std::string entry = fields.number->text().toStdString();
  for (const QLineEdit* line : fields.lines) {
    const double width = QFontMetricsF(line->font()).horizontalAdvance(line->text());
    const int usable = UsableWidth(*line);
    if (width > usable) {
      found.push_back(entry + " " + Caption(*line).toStdString() + ": " +
                      std::to_string(std::lround(std::ceil(width))) + " Pixel breit, Platz für " +
                      std::to_string(usable));
    }
  }
  for (const QPlainTextEdit* text : fields.texts) {
    const QTextDocument& doc = *text->document();
    double height = 0;
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
      height += doc.documentLayout()->blockBoundingRect(block).height();
      lines += block.layout()->lineCount();
    }
    const int room = text->viewport()->height();
    if (height > room) {
      const int linesThatFit = static_cast<int>(room / (height / lines));
      found.push_back(entry + " " + Caption(*text).toStdString() + ": " + std::to_string(lines) +
                      " Zeilen, Platz für " + std::to_string(linesThatFit));
    }
  }
  return found;
}

// Shows every entry of the database at appBase ("<folder>/KXB.") and collects what overflows.
std::vector<std::string> MisfitsOfEveryEntry(const std::string& appBase) {
  WindowFixture w(appBase);
  QWidget& window = w.Start();
  const DisplayFields fields = FindFields(window);
  EXPECT_NE(fields.number, nullptr);
  EXPECT_EQ(fields.lines.size(), 2u);
  EXPECT_EQ(fields.texts.size(), 4u);
  if (::testing::Test::HasFailure()) {
    return {};
  }
  UseFallbackFont(fields);
  if (::testing::Test::HasFailure()) {
    return {};
  }
  std::vector<std::string> found;
  auto* stepper = window.findChild<QScrollBar*>();
  for (int n = 1; n <= stepper->maximum(); ++n) {
    stepper->setValue(n);
    for (auto& misfit : Misfits(fields)) {
      found.push_back(std::move(misfit));
    }
  }
  return found;
}

} // namespace

TEST(TextFit, TheMeasureFindsAHiddenLineAndACutName) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 3; ++k) {
    const auto entry = SampleEntry(k);
    lines.insert(lines.end(), entry.begin(), entry.end());
  }
  lines[5 + 2] = " W|W|W";                            // E2 Verwendung: three lines in a box for two
  lines[5 + 4] = " W|W|W|W";                          // E2 Gesundheitliche Auswirkungen: four fit
  lines[10] = "E3    " + std::string(60, 'W');        // a name far wider than its field
  lines[10 + 1] = " " + std::string(200, 'i') + " x"; // one long line wrapped into two still fits
  TestDatabase db(lines);

  const auto found = MisfitsOfEveryEntry(db.base());
  ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
  EXPECT_EQ(found[0], "E2 Verwendung: 3 Zeilen, Platz für 2");
  EXPECT_EQ(found[1].rfind("E3 Bezeichnung: ", 0), 0u) << found[1];
}

TEST(TextFit, EveryTextOfTheShippedDatabaseFitsItsBox) {
  TempDir dir;
  std::filesystem::copy_file(ENUMMERN_DATA_FILE, dir.File("KXB.dat"));
  BuildIndexFile(dir.File("KXB.dat"), dir.File("KXB.idx"), nullptr);

  const auto found = MisfitsOfEveryEntry(dir.File("KXB."));
  for (const auto& misfit : found) {
    ADD_FAILURE() << misfit;
  }
  EXPECT_TRUE(found.empty()) << found.size() << " Texte passen nicht in ihr Feld";
}
