#include "tests/commands/press_invariants.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "commands/commands.h"
#include "core/number_text.h"

namespace rzy::testing {
namespace {

std::string Quoted(Field field, const std::string& text) {
  return std::string(FieldName(field)) + " = \"" + text.substr(0, 80) + (text.size() > 80 ? "..." : "") + "\"";
}

bool Mentions(std::string text, const char* word) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find(word) != std::string::npos;
}

// A text the system wrote: no word of a non-finite number, and both readers
// read it as the same finite number.
bool IsNumberText(const std::string& text) {
  if (Mentions(text, "nan") || Mentions(text, "inf")) return false;
  const std::optional<double> lenient = ReadLenient(text);
  const double strict = ReadStrict(text);
  return lenient && std::isfinite(strict) && *lenient == strict;
}

bool IsDisplayText(const std::string& text) {
  if (text.size() < 5 || text[0] != ' ') return false;
  std::size_t i = 1;
  if (text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digits || i + 3 != text.size() || text[i] != '.') return false;
  if (!std::isdigit(static_cast<unsigned char>(text[i + 1])) || !std::isdigit(static_cast<unsigned char>(text[i + 2]))) {
    return false;
  }
  return IsNumberText(text) && DisplayText(std::string_view(text)) == text;
}

}  // namespace

std::string SettledSheetProblem(const Sheet& sheet) {
  const std::string& zo = sheet[Field::Zo];
  if (!IsNumberText(zo) || PlainText(ReadStrict(zo)) != zo) return "not a plain text: " + Quoted(Field::Zo, zo);
  for (const Field field : kAllFields) {
    if (field != Field::Zo && !IsDisplayText(sheet[field])) return "not a display text: " + Quoted(field, sheet[field]);
  }
  const std::pair<Field, Field> copies[] = {
      {Field::RhoMagIn, Field::RhoMagOut}, {Field::RhoAngIn, Field::RhoAngOut}, {Field::RetLossAngIn, Field::RhoAngOut},
      {Field::RetLossIn, Field::RetLossOut}, {Field::R_Out, Field::R_In},      {Field::X_Out, Field::X_In},
  };
  for (const auto& [copy, original] : copies) {
    if (sheet[copy] != sheet[original]) {
      return "copy differs: " + Quoted(copy, sheet[copy]) + " but " + Quoted(original, sheet[original]);
    }
  }
  return {};
}

std::string PressProblem(const Sheet& before, const Sheet& after, bool ok, const std::string& reason) {
  if (!ok) {
    if (reason.empty()) return "a failure without a reason";
    for (const Field field : kAllFields) {
      const std::string& text = after[field];
      if (text == before[field]) continue;
      if (text.empty() && (field == Field::G_In || field == Field::B_In)) continue;
      if (!IsNumberText(text)) return "a failed press wrote " + Quoted(field, text);
    }
    return {};
  }
  if (!reason.empty()) return "a success with a reason: " + reason;
  if (std::string problem = SettledSheetProblem(after); !problem.empty()) return problem;
  Sheet once = after;
  if (!CalcImpedance(once).ok()) return "Impedance failed on a settled sheet";
  Sheet twice = once;
  if (!CalcImpedance(twice).ok() || twice != once) return "a second Impedance press changed the sheet";
  return {};
}

}  // namespace rzy::testing
