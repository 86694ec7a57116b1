#include "label/diet_statement.h"

#include <gtest/gtest.h>

using namespace enummern;

TEST(DietStatement, FoundOnlyAsTheLastSentenceOfTheOriginLine) {
  struct Case {
    const char* origin;
    const char* statement;
  };
  const Case cases[] = {
      {"Vegan.", "Vegan."},
      {" Aus Kalkstein gewonnen. Vegan.", "Vegan."},
      {"Aus Bienenwachs.|Vegetarisch, nicht vegan.", "Vegetarisch, nicht vegan."},
      {"Aus Bienenwachs\r\nVegetarisch, nicht vegan.", "Vegetarisch, nicht vegan."}, // as shown
      {"Aus Schweinehaut. Tierischen Ursprungs, nicht vegetarisch.", "Tierischen Ursprungs, nicht vegetarisch."},
      {"Aus Fetts\xE4uren.  Je nach Herstellung tierischen oder pflanzlichen Ursprungs.",
       "Je nach Herstellung tierischen oder pflanzlichen Ursprungs."},
      // Not a sentence of its own, not at the end, or not one of the four.
      {"Gewonnen, Vegan.", ""},
      {"Fast vegan.", ""},
      {"Vegan. Aus Mais.", ""},
      {"Aus Mais. Vegan. ", ""},
      {"Aus Mais. Nicht tierischen Ursprungs.", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DietStatementOf(c.origin), c.statement) << c.origin;
  }
}
