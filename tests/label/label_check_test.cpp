// What a group named on a label tells of its members: the notes of the members merged.

#include "label/label_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace enummern;

namespace {

const std::string kVegan = "Vegan.";
const std::string kAnimal = "Tierischen Ursprungs, nicht vegetarisch.";

LabelNotes Notes(std::string diet, std::vector<std::string> warnings, bool withdrawn) {
  return LabelNotes{std::move(diet), std::move(warnings), withdrawn};
}

} // namespace

TEST(GroupNotes, MergeTheMembersNotes) {
  struct Case {
    const char* name;
    std::vector<LabelNotes> members;
    LabelNotes group;
  };
  const Case cases[] = {
      {"no members", {}, Notes("", {}, false)},
      {"one member is the group", {Notes(kVegan, {"A"}, true)}, Notes(kVegan, {"A"}, true)},
      {"a diet all share", {Notes(kVegan, {}, false), Notes(kVegan, {}, false)}, Notes(kVegan, {}, false)},
      {"diets that differ say none", {Notes(kVegan, {}, false), Notes(kAnimal, {}, false)}, Notes("", {}, false)},
      {"a member without a diet says none",
       {Notes(kVegan, {}, false), Notes("", {}, false), Notes(kVegan, {}, false)},
       Notes("", {}, false)},
      {"every warning once, in the members' order",
       {Notes("", {"B", "A"}, false), Notes("", {"A", "C"}, false)},
       Notes("", {"B", "A", "C"}, false)},
      {"withdrawn when all are", {Notes("", {}, true), Notes("", {}, true)}, Notes("", {}, true)},
      {"not withdrawn while one member is allowed", {Notes("", {}, true), Notes("", {}, false)}, Notes("", {}, false)},
  };
  for (const Case& c : cases) {
    const LabelNotes got = GroupNotes(c.members);
    EXPECT_EQ(got.diet, c.group.diet) << c.name;
    EXPECT_EQ(got.warnings, c.group.warnings) << c.name;
    EXPECT_EQ(got.withdrawn, c.group.withdrawn) << c.name;
  }
}
