#include "program/version_text.h"

#include <gtest/gtest.h>

using enummern::VersionText;

TEST(VersionText, MinorInTwoDigitsAndRevisionLetter) {
  EXPECT_EQ(VersionText(2, 10, 0), "2.10");
  EXPECT_EQ(VersionText(2, 5, 1), "2.05a");
  EXPECT_EQ(VersionText(1, 0, 9999), "1.00\xDF");
  EXPECT_EQ(VersionText(1, 123, 26), "1.23z");
  EXPECT_EQ(VersionText(3, 0, 200), "3.00") << "no character above 255";
  EXPECT_EQ(VersionText(), "2.10");
}
