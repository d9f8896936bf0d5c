#include "core/sheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rzy {
namespace {

TEST(Sheet, FreshSheetHoldsTheInitialTexts) {
  const Sheet sheet;
  for (const Field field : kAllFields) {
    EXPECT_EQ(sheet[field], field == Field::Zo ? "50.0" : "0.0") << FieldName(field);
  }
}

TEST(Sheet, FieldsAreNamedLikeTheWindowsBoxesAndFiveAreResults) {
  std::set<std::string> names;
  int results = 0;
  for (const Field field : kAllFields) {
    names.emplace(FieldName(field));
    results += IsResult(field) ? 1 : 0;
  }
  EXPECT_EQ(names.size(), kFieldCount);
  EXPECT_EQ(results, 5);
  EXPECT_EQ(FieldName(Field::RetLossAngIn), "RetLossAngIn");
  EXPECT_TRUE(IsResult(Field::RhoAngOut));
  EXPECT_FALSE(IsResult(Field::RhoAngIn));
}

}  // namespace
}  // namespace rzy
