// A press as the front ends make it: what comes back is all they apply.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/press.h"
#include "tests/commands/sheet_checks.h"

namespace rzy {
namespace {

using testing::PressCase;

// Every row of the shared table: applying the changes to the typed boxes
// gives what the commands compute; a failure names its field and brings no
// phrase, no change and no figures.
TEST(PressResult, CarriesEverythingAFrontEndApplies) {
  for (const PressCase& c : testing::ReadPressCases(RZY_PRESS_CASES)) {
    SCOPED_TRACE(c.name);
    const Sheet shown = testing::SheetWith(c.typed);
    const Pressed pressed = Press(c.group, shown);
    Sheet computed = shown;
    const Outcome outcome = Calculate(c.group, computed);
    ASSERT_EQ(pressed.ok(), !c.fails);
    Sheet applied = shown;
    for (const Change& change : pressed.changes) {
      EXPECT_NE(shown[change.field], change.text) << FieldName(change.field);
      applied[change.field] = change.text;
    }
    EXPECT_EQ(applied, computed) << testing::Describe(applied);
    EXPECT_EQ(pressed.sheet, computed);
    if (c.fails) {
      EXPECT_EQ(pressed.failure->field, c.failField);
      EXPECT_EQ(pressed.failure->kind, c.failKind);
      EXPECT_EQ(pressed.failure->reason, outcome.reason());
      EXPECT_TRUE(pressed.changes.empty());
      EXPECT_EQ(pressed.phrase, "");
      for (const std::string& text : pressed.figures) EXPECT_EQ(text, "");
    } else {
      EXPECT_NE(pressed.phrase, "");
      for (const std::string& text : pressed.figures) EXPECT_NE(text, "");
    }
  }
}

// The figures are those of the load the boxes show after the press.
TEST(PressResult, FiguresOfTheLoadShown) {
  Sheet shown;
  shown[Field::R_In] = "100";
  shown[Field::X_In] = "50";
  const Pressed pressed = Press(Group::Impedance, shown);
  ASSERT_TRUE(pressed.ok());
  EXPECT_EQ(TextOf(pressed.figures, Figure::Vswr), "2.62");
  EXPECT_EQ(TextOf(pressed.figures, Figure::Series), std::string(kGiveFrequency));
}

}  // namespace
}  // namespace rzy
