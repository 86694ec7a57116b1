#include "program/open_url.h"

#include <gtest/gtest.h>

using namespace enummern;

TEST(Links, EncodeLinkTouchesOnlyBlanksAndBars) {
  EXPECT_EQ(links::EncodeLink(""), "");
  EXPECT_EQ(links::EncodeLink("a b|c"), "a%20b%7Cc");
  EXPECT_EQ(links::EncodeLink("  ||"), "%20%20%7C%7C");
  EXPECT_EQ(links::EncodeLink("mailto:x@y.de?subject=E 100%20&body=\"ä\";$(id)"),
            "mailto:x@y.de?subject=E%20100%20&body=\"ä\";$(id)");
}
