#include "label/label_text.h"

#include "db/cp1252.h"

#include <gtest/gtest.h>

using namespace enummern;

// A label as it arrives, and the plain text the reader gets (shown in UTF-8 here).
TEST(LabelText, PastedTextBecomesPlainCodePageText) {
  struct Case {
    const char* name;
    std::string pasted;
    const char* plain;
  };
  const Case cases[] = {
      {"soft hyphens inside a word", "Citro\u00ADnen\u00ADsäure", "Citronensäure"},
      {"a soft hyphen at a line end joins", "Citronen\u00AD \r\n  säure, Salz", "Citronensäure, Salz"},
      {"a soft hyphen before a blank only goes", "Citronen\u00AD säure", "Citronen säure"},
      {"byte-order mark and zero-width spaces", "\uFEFFE\u200B330", "E330"},
      {"every dash a hyphen", "E\u2010330 E\u2011330 E\u2012330 E\u2013330 E\u2014330 E\u2015330 E\u2212330",
       "E-330 E-330 E-330 E-330 E-330 E-330 E-330"},
      {"odd spaces blanks", "E\u00A0330\u202FE\u2009330\u3000E\u2007330", "E 330 E 330 E 330"},
      {"tabs and line ends kept", "Zucker,\tSalz\r\nHefe\u2028Wasser", "Zucker,\tSalz\r\nHefe\nWasser"},
      {"umlauts decomposed", "A\u0308pfelsa\u0308ure, O\u0308l, U\u0308berzugsmittel, su\u0308ß",
       "Äpfelsäure, Öl, Überzugsmittel, süß"},
      {"every accent the code page composes",
       "e\u0301 e\u0300 e\u0302 n\u0303 a\u030A c\u0327 s\u030C y\u0308 Y\u0308 Z\u030C I\u0302",
       "é è ê ñ å ç š ÿ Ÿ Ž Î"},
      {"an accent without a composed letter drops", "q\u0308 x\u0301y", "q xy"},
      {"an accent at the start drops", "\u0308a", "a"},
      {"characters the code page lacks part words", "Kurkumin\U0001F34BCitronsäure", "Kurkumin Citronsäure"},
      {"control characters blanks", std::string("E\x1B[31m330\x07", 10), "E [31m330 "},
      {"Windows-1252 bytes",
       "Citronens\xE4ure\xAD\n \x96 E\xA0"
       "330",
       "Citronensäure- E 330"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252::ToUtf8(LabelText(c.pasted)), c.plain) << c.name;
  }
}
