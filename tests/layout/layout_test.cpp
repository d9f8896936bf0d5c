// The toolkit-free parts every window shares: its words and its colours.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "layout/colours.h"
#include "layout/words.h"

namespace rzy {
namespace {

TEST(Words, EveryBoxAndButtonHasANameOfItsOwnThatStartsWithItsCaption) {
  std::set<std::string> names;
  for (const Control& control : Controls()) {
    if (control.kind == Kind::Label) continue;
    const Words words = control.field ? WordsFor(*control.field) : WordsFor(*control.group);
    EXPECT_TRUE(names.insert(words.name).second) << words.name;
    EXPECT_NE(std::string(words.description), "");
    if (control.group) {
      EXPECT_EQ(std::string(words.name).rfind(control.text, 0), 0u) << words.name;
    }
  }
}

// Every box has a caption of its own on its row, and a unit label where the
// window shows one: the screen readers of every front end rely on it.
TEST(Layout, EachBoxHasItsOwnCaptionAndItsUnit) {
  std::set<const Control*> captions;
  std::map<std::string, std::string> units;
  for (const Control& box : Controls()) {
    if (!box.field) continue;
    const Control* caption = CaptionOf(box);
    ASSERT_NE(caption, nullptr) << FieldName(*box.field);
    EXPECT_TRUE(captions.insert(caption).second) << caption->name;
    if (const Control* unit = UnitOf(box)) units[std::string(FieldName(*box.field))] = SpokenUnit(*unit);
  }
  const std::map<std::string, std::string> expected = {
      {"R_In", "ohms"},  {"X_In", "ohms"},          {"R_Out", "ohms"},         {"X_Out", "ohms"},
      {"G_In", "millisiemens"}, {"B_In", "millisiemens"}, {"RetLossIn", "decibels"}, {"RetLossOut", "decibels"},
  };
  EXPECT_EQ(units, expected);
}

// A narrow screen stacks the blocks: each box must stand in one block with
// its caption and unit, and each input group with its one button.
TEST(Layout, EachBlockHoldsItsBoxesWithTheirLabelsAndItsButton) {
  std::map<Block, int> controls;
  std::map<Block, std::vector<Group>> buttons;
  for (const Control& c : Controls()) {
    ++controls[c.block];
    if (c.group) buttons[c.block].push_back(*c.group);
    if (!c.field) continue;
    EXPECT_EQ(CaptionOf(c)->block, c.block) << FieldName(*c.field);
    if (const Control* unit = UnitOf(c)) {
      EXPECT_EQ(unit->block, c.block) << FieldName(*c.field);
    }
    EXPECT_EQ(c.block == Block::Results, c.kind == Kind::LockedTextBox) << FieldName(*c.field);
  }
  for (const Block block : kAllBlocks) EXPECT_GT(controls[block], 0) << static_cast<int>(block);
  const std::map<Block, std::vector<Group>> expected = {
      {Block::Reflection, {Group::Reflection}},
      {Block::Impedance, {Group::Impedance}},
      {Block::Admittance, {Group::Admittance}},
      {Block::ReturnLoss, {Group::ReturnLoss}},
  };
  EXPECT_EQ(buttons, expected);
}

TEST(Words, ResultPhraseSaysTheMainResults) {
  Sheet sheet;
  sheet[Field::RhoMagIn] = "0.5";
  sheet[Field::RhoAngIn] = "30";
  ASSERT_TRUE(CalcReflection(sheet).ok());
  EXPECT_EQ(ResultPhrase(sheet), "R 97.66 ohms, X 65.11 ohms, G 7.09 millisiemens, B -4.73 millisiemens, return loss 6.02 dB, reflection 0.50 at 30.00 degrees, VSWR 3.00");
}

TEST(Colours, ContrastFollowsWcag) {
  EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({128, 128, 128}, {128, 128, 128}), 1.0, 1e-9);
  EXPECT_NEAR(Contrast({0, 0, 192}, {49, 54, 59}), 1.02, 0.01);  // the maker's blue on a dark grey: unreadable
}

TEST(Colours, TableColoursStandOnLightBackgroundsAndReadOnDarkOnes) {
  const Rgb light[] = {{240, 240, 240}, {239, 240, 241}, {255, 255, 255}, {212, 208, 200}};
  const Rgb dark[] = {{49, 54, 59}, {53, 53, 53}, {32, 32, 32}, {0, 0, 0}, {70, 70, 70}};
  for (const Rgb colour : {kTitleRed, kMakerBlue}) {
    for (const Rgb background : light) {
      const Rgb shown = ReadableOn(colour, background);
      EXPECT_EQ(std::tuple(shown.red, shown.green, shown.blue), std::tuple(colour.red, colour.green, colour.blue));
    }
    for (const Rgb background : dark) {
      const Rgb shown = ReadableOn(colour, background);
      EXPECT_GE(Contrast(shown, background), kReadableContrast);
      // The same hue: the strongest channel stays the strongest.
      EXPECT_EQ(shown.red >= shown.blue, colour.red >= colour.blue);
      EXPECT_LT(Contrast(shown, background), kReadableContrast + 1.0) << "lightened more than it needs";
    }
  }
}

}  // namespace
}  // namespace rzy
