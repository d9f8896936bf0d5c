#include "tests/commands/press_invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "commands/commands.h"
#include "commands/arithmetic.h"
#include "commands/failures.h"
#include "core/number_text.h"

namespace rzy::testing {
namespace {

std::string Quoted(Field field, const std::string& text) {
  return std::string(FieldName(field)) + " = \"" + text.substr(0, 80) + (text.size() > 80 ? "..." : "") + "\"";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool MentionsIgnoringCase(std::string_view text, std::string_view word) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == b; }) != text.end();
}

// A text the system wrote: no word of a non-finite number, and both readers
// read it as the same finite number.
bool IsNumberText(const std::string& text) {
  if (MentionsIgnoringCase(text, "nan") || MentionsIgnoringCase(text, "inf")) return false;
  const std::optional<double> lenient = ReadLenient(text);
  const double strict = ReadStrict(text);
  return lenient && std::isfinite(strict) && *lenient == strict;
}

// " ##0.00" as the writer writes it: a blank, a minus sign only before a
// number other than zero, no leading zeros, exactly two decimals, at most 15
// significant digits; and it reads back as the number it shows.
bool IsDisplayText(const std::string& text) {
  const std::size_t size = text.size();
  if (size < 5 || text[0] != ' ' || text[size - 3] != '.' || !IsDigit(text[size - 2]) || !IsDigit(text[size - 1])) {
    return false;
  }
  const bool negative = text[1] == '-';
  const std::size_t first = negative ? 2 : 1;
  const std::size_t point = size - 3;
  if (point == first || (text[first] == '0' && point - first > 1)) return false;
  std::uint64_t hundredths = 0;
  int digits = 0, firstNonZero = -1, lastNonZero = -1;
  for (std::size_t i = first; i < size; ++i) {
    if (i == point) continue;
    const char c = text[i];
    if (!IsDigit(c)) return false;
    if (c != '0') {
      if (firstNonZero < 0) firstNonZero = digits;
      lastNonZero = digits;
    }
    if (digits < 18) hundredths = hundredths * 10 + static_cast<std::uint64_t>(c - '0');
    ++digits;
  }
  if (negative && firstNonZero < 0) return false;
  if (lastNonZero - firstNonZero + 1 > 15) return false;
  const double strict = ReadStrict(text);
  if (digits <= 15) {
    // Hundredths below 10^15 divided by 100 give the double nearest the text.
    const double shown = static_cast<double>(hundredths) / 100;
    return strict == (negative ? -shown : shown);
  }
  const std::optional<double> lenient = ReadLenient(text);
  return lenient && std::isfinite(strict) && *lenient == strict;
}

std::vector<Field> TypedFields(Group group) {
  const std::array<Field, 2> inputs = InputsOf(group);
  return {Field::Zo, inputs[0], inputs[1]};
}

bool Contains(const std::vector<Field>& fields, Field field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Whether some number of the press is large enough (or Zo small enough
// beside it) that a square or a product could leave the double range.
bool NearTheEdgeOfTheRange(const Sheet& before, const Sheet& after, const std::vector<Field>& typed) {
  constexpr long double kLarge = 1e100L;
  const std::optional<double> zo = ReadLenient(before[Field::Zo]);
  std::vector<std::optional<double>> values;
  for (const Field field : typed) values.push_back(ReadLenient(before[field]));
  for (const Field field : {Field::R_In, Field::X_In}) values.push_back(ReadLenient(after[field]));
  for (const std::optional<double>& value : values) {
    if (!value || !InRange(*value)) return true;
    const long double magnitude = std::fabs(static_cast<long double>(*value));
    if (magnitude > kLarge) return true;
    if (zo && *zo != 0 && magnitude / std::fabs(static_cast<long double>(*zo)) > kLarge) return true;
  }
  // 10^(-L/20) beyond the range: a return loss below about -6165 dB.
  if (Contains(typed, Field::RetLossIn)) {
    const std::optional<double> loss = ReadLenient(before[Field::RetLossIn]);
    if (loss && *loss < -6000) return true;
  }
  return false;
}

// Whether the failure is one the input calls for, and says where. `after`
// must be `before`, field for field; the reason is checked against the sheet
// as the failing step left it, before the press put the fields back.
std::string FailureProblem(Group group, const Sheet& before, const Sheet& shown, const Outcome& outcome) {
  const std::string& reason = outcome.reason();
  const std::optional<Field> field = outcome.field();
  if (reason.empty()) return "a failure without a reason";
  for (const Field f : kAllFields) {
    if (shown[f] != before[f]) return "a failed press changed " + Quoted(f, before[f]) + " to \"" + shown[f] + "\"";
  }
  Sheet after = before;
  if (RunCommand(group, after).kind() != outcome.kind()) return "the command alone fails otherwise: " + reason;
  for (const Field f : kAllFields) {
    const std::string& text = after[f];
    if (text != before[f] && !IsNumberText(text)) return "a failing step wrote " + Quoted(f, text);
  }
  const std::vector<Field> typed = TypedFields(group);
  if (!field) return "a failure that names no field: " + reason;
  if (!Contains(typed, *field)) {
    return "the failure names " + std::string(FieldName(*field)) + ", not a field of the pressed group: " + reason;
  }
  const auto reads = [&](Field f) { return ReadStrict(after[f]); };
  // Each kind keeps its own words, whichever step gave it.
  const auto says = [&](const Outcome& model) {
    return reason == model.reason() ? std::string() : "the reason \"" + reason + "\" for " + model.reason();
  };

  switch (outcome.kind()) {
  case FailureKind::None: return "a failure of no kind: " + reason;
  case FailureKind::ZoIsZero:
    if (reads(Field::Zo) != 0) return "Zo refused as 0: " + Quoted(Field::Zo, after[Field::Zo]);
    if (field != Field::Zo) return "a Zo of 0 that does not name Zo";
    return says(steps::ZoIsZero());
  case FailureKind::ShortCircuit:
    if (reads(Field::R_In) != 0 || reads(Field::X_In) != 0) {
      return "a short circuit with " + Quoted(Field::R_In, after[Field::R_In]) + " and " +
             Quoted(Field::X_In, after[Field::X_In]);
    }
    return says(steps::ShortCircuit());
  case FailureKind::InfiniteReflection: {
    // |Z + Zo| / Zo is zero in doubles: R = -Zo, and X = 0 or so small that its square is.
    const double zo = reads(Field::Zo);
    const double c = reads(Field::R_In) / zo + 1, d = reads(Field::X_In) / zo;
    if (!(zo != 0 && std::pow(c, 2.0) + std::pow(d, 2.0) == 0)) {
      return "an infinite reflection without R = -Zo and X = 0: " + Quoted(Field::R_In, after[Field::R_In]) + ", " +
             Quoted(Field::X_In, after[Field::X_In]);
    }
    return says(steps::InfiniteReflection());
  }
  case FailureKind::ResultTooLarge:
    if (!NearTheEdgeOfTheRange(before, after, typed)) return "too large, with no large number in sight";
    return says(steps::TooLarge());
  case FailureKind::NumberTooLarge: {
    const std::string& text = after[*field];
    const std::optional<double> value = ReadLenient(text);
    if (text != before[*field] || (value && InRange(*value))) {
      return "refused as too large a number: " + Quoted(*field, text);
    }
    if (reason.find(" is too large a number: ") == std::string::npos) return "a typed number beyond range said as: " + reason;
    return {};
  }
  }
  return "a failure of no known kind: " + reason;
}

std::string SuccessProblem(Group group, const Sheet& after) {
  if (std::string problem = SettledSheetProblem(after); !problem.empty()) return problem;
  if (std::string problem = PhysicsProblem(after); !problem.empty()) return problem;
  Sheet once = after;
  const Outcome again = Calculate(Group::Impedance, once);
  const bool chained = group != Group::Impedance;
  if (chained && (!again.ok() || once != after)) {
    return "an Impedance press after " + std::string(GroupName(group)) + " changed the sheet" +
           (again.ok() ? std::string() : ": " + again.reason());
  }
  // After Impedance itself the next press works from the two-decimal R and X,
  // and these can call for a failure of their own (X rounded to 0 beside R = -Zo).
  if (!again.ok()) {
    std::string problem = FailureProblem(Group::Impedance, after, once, again);
    return problem.empty() ? problem : "a second Impedance press: " + problem;
  }
  if (once == after) return {};
  Sheet twice = once;
  if (!Calculate(Group::Impedance, twice).ok() || twice != once) return "a second Impedance press changed the sheet";
  return {};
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

std::string PhysicsProblem(const Sheet& sheet) {
  using Real = long double;
  const auto read = [&](Field field) { return static_cast<Real>(ReadStrict(sheet[field])); };
  const Real zo = read(Field::Zo), r = read(Field::R_In), x = read(Field::X_In);
  const Real g = read(Field::G_In), b = read(Field::B_In);
  const Real loss = read(Field::RetLossOut), magnitude = read(Field::RhoMagOut), angle = read(Field::RhoAngOut);
  const auto shown = [&](std::initializer_list<Field> fields) {
    std::string all;
    for (const Field field : fields) all.append(" ").append(Quoted(field, sheet[field]));
    return all;
  };

  if (magnitude < 0) return "a negative magnitude:" + shown({Field::RhoMagOut});
  if (std::fabs(angle) > 180) return "an angle beyond a half turn:" + shown({Field::RhoAngOut});
  if (loss > 400) return "a return loss above 400 dB:" + shown({Field::RetLossOut});
  if (r != 0 && zo != 0) {
    // |Γ| < 1 exactly when R / Zo > 0.
    const bool passive = (r > 0) == (zo > 0);
    if (passive ? (magnitude > 1 || loss < 0) : (magnitude < 1 || loss > 0)) {
      return std::string(passive ? "|G| above 1 or a negative return loss for R and Zo of one sign:"
                                 : "|G| below 1 or a positive return loss for R and Zo of two signs:") +
             shown({Field::Zo, Field::R_In, Field::RhoMagOut, Field::RetLossOut});
    }
  }

  // Both shown values are roundings of the one |Γ| (at least the floor 1e-20).
  constexpr Real kHalf = 0.005L;
  const Real slack = 1e-9L * (1 + std::fabs(loss));
  const Real lossAtLeast = -20 * std::log10(magnitude + kHalf) - kHalf - slack;
  const Real lossAtMost = -20 * std::log10(std::max(magnitude - kHalf, static_cast<Real>(kFloor))) + kHalf + slack;
  if (loss < lossAtLeast || loss > lossAtMost) {
    return "the return loss is not -20 log10 of the magnitude:" + shown({Field::RhoMagOut, Field::RetLossOut});
  }

  const Real squares = r * r + x * x;
  if (squares == 0) return "a success with R and X both 0:" + shown({Field::R_In, Field::X_In});
  const Real gExpected = 1000 * r / squares, bExpected = -1000 * x / squares;
  if (std::fabs(g - gExpected) > kHalf + 1e-9L * std::fabs(gExpected) ||
      std::fabs(b - bExpected) > kHalf + 1e-9L * std::fabs(bExpected)) {
    return "G + jB is not 1000 / (R + jX):" + shown({Field::R_In, Field::X_In, Field::G_In, Field::B_In});
  }
  return {};
}

std::string PressProblem(Group group, const Sheet& before, const Sheet& after, const Outcome& outcome) {
  if (!outcome.ok()) return FailureProblem(group, before, after, outcome);
  if (!outcome.reason().empty()) return "a success with a reason: " + outcome.reason();
  return SuccessProblem(group, after);
}

}  // namespace rzy::testing
