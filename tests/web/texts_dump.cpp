// The same program natively and in WebAssembly, so that the two builds'
// texts can be compared to the character.
//   texts_dump numbers [BLOCK]   number texts of over a million values and
//                                texts, one hash a block of 1000 (or BLOCK's
//                                lines in full)
//   texts_dump presses SEED COUNT typical|extreme
//                                seeded presses, a JSON line each: the group
//                                pressed, the 14 texts before and after, the
//                                outcome and its reason
//   texts_dump places            the window's controls by the page's ids, with
//                                their places and sizes in pixels (JSON)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"
#include "core/number_text.h"
#include "layout/layout.h"

namespace rzy {
namespace {

// libc++ 13 has no std::bit_cast.
std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Bits(std::optional<double> value) {
  if (!value) return "none";
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(BitsOf(*value)));
  return text;
}

std::string Normalized(std::string_view text) {
  Sheet sheet;
  sheet[Field::R_In] = text;
  const bool ok = NormalizeField(sheet, Field::R_In);
  return ok ? sheet[Field::R_In] : "(out of range)";
}

std::string OfValue(double v) {
  const std::string plain = PlainText(v);
  const std::string shown = DisplayText(v);
  return Bits(v) + "|" + plain + "|" + shown + "|" + (InRange(v) ? "in" : "out") + "|" + DisplayText(plain) + "|" +
         Bits(ReadLenient(plain)) + "|" + Bits(ReadStrict(shown)) + "|" + Bits(ReadStrict(plain));
}

std::string OfText(std::string_view text) {
  return std::string(text) + "|" + Bits(ReadLenient(text)) + "|" + Bits(ReadStrict(text)) + "|" + Normalized(text);
}

// Over a million lines: every power of two and its neighbours, random bit
// patterns, random everyday values, and typed texts in and out of range.
std::vector<std::string> NumberLines() {
  std::vector<std::string> lines;
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    for (const double v : {p, -p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)}) lines.push_back(OfValue(v));
  }
  std::mt19937_64 random(11);
  for (int i = 0; i < 600'000; ++i) {
    const double v = FromBits(random());
    if (std::isfinite(v)) lines.push_back(OfValue(v));
  }
  std::uniform_real_distribution<double> everyday(-2000.0, 2000.0);
  for (int i = 0; i < 250'000; ++i) {
    const double v = everyday(random);
    lines.push_back(OfValue(v));
    lines.push_back(OfValue(std::round(v * 100) / 100));  // halves and near-halves of two decimals
  }
  for (const char* text : {"1e999", "-1e999", "1e400", "-1e-400", "1e-400", "9e308", "1.7976931348623157e308",
                           "1.7976931348623158e308", "1.79769313486232E+308", "1.7976931348623E+308", "2e-324",
                           "4.9e-324", "", " ", "abc", "-", ".", "-.", "+", "e5", "1e", "1e+", "12,5", "75 ohm",
                           "1 2 3", "- 5.00", " -5.00", "0x10", "inf", "nan", "-inf", "1.2.3", "\t4\n2", "+7",
                           " 0.00", " -0.01", "1E-20", "1e1.5"}) {
    lines.push_back(OfText(text));
  }
  std::string text;
  for (int i = 0; i < 200'000; ++i) {
    text.clear();
    if (random() % 3 == 0) text += random() % 2 ? '-' : ' ';
    const int digits = 1 + static_cast<int>(random() % 22);
    const int point = static_cast<int>(random() % (digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 3 == 0) {  // one draw a statement: the order must not depend on the compiler
      text += random() % 2 ? 'e' : 'E';
      text += std::to_string(static_cast<int>(random() % 800) - 400);
    }
    if (random() % 8 == 0) text += " ohm";
    lines.push_back(OfText(text));
  }
  return lines;
}

int Numbers(int detail) {
  const std::vector<std::string> lines = NumberLines();
  constexpr std::size_t kBlock = 1000;
  for (std::size_t first = 0; first < lines.size(); first += kBlock) {
    const int block = static_cast<int>(first / kBlock);
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::size_t i = first; i < lines.size() && i < first + kBlock; ++i) {
      if (block == detail) std::printf("%s\n", lines[i].c_str());
      for (const char c : lines[i]) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      hash = (hash ^ '\n') * 1099511628211ull;
    }
    if (detail < 0) std::printf("%d %016llx\n", block, static_cast<unsigned long long>(hash));
  }
  if (detail < 0) std::printf("lines %zu\n", lines.size());
  return 0;
}

std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Array(const Sheet& sheet) {
  std::string out = "[";
  for (const Field field : kAllFields) {
    if (out.size() > 1) out += ',';
    out += Json(sheet[field]);
  }
  return out + "]";
}

// A number as a person types it: up to `decimals` decimals, often fewer.
std::string Typed(std::mt19937_64& random, double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % (decimals + 1)), value);
  return text;
}

int Presses(unsigned seed, int count, bool extreme) {
  std::mt19937_64 random(seed);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  // Extreme sheets reach far out: magnitudes from 1e-30 to 1e45 and |Γ| near 1.
  const auto wide = [&] {
    const double sign = random() % 2 ? 1 : -1;
    return sign * std::pow(10.0, uniform(-30, 45));
  };
  const auto scientific = [&](double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v);
    return std::string(text);
  };
  const double zos[] = {50, 75, 25, 100, 300, 600, 1};
  for (int i = 0; i < count; ++i) {
    Sheet sheet;
    if (extreme) {
      sheet[Field::Zo] = scientific(std::fabs(wide()));
      sheet[Field::RhoMagIn] = random() % 2 ? scientific(1 - std::pow(10.0, uniform(-16, 0))) : scientific(wide());
      sheet[Field::RhoAngIn] = scientific(uniform(-1e4, 1e4));
      sheet[Field::R_In] = scientific(wide());
      sheet[Field::X_In] = scientific(wide());
      sheet[Field::G_In] = scientific(wide());
      sheet[Field::B_In] = scientific(wide());
      sheet[Field::RetLossIn] = scientific(wide());
      sheet[Field::RetLossAngIn] = scientific(uniform(-1e4, 1e4));
    } else {
      sheet[Field::Zo] = random() % 4 ? Typed(random, zos[random() % 7], 1) : Typed(random, uniform(1, 1000), 3);
      sheet[Field::RhoMagIn] = Typed(random, uniform(0, 1), 3);
      sheet[Field::RhoAngIn] = Typed(random, uniform(-180, 180), 2);
      sheet[Field::R_In] = Typed(random, uniform(0, 1000), 3);
      sheet[Field::X_In] = Typed(random, uniform(-1000, 1000), 3);
      sheet[Field::G_In] = Typed(random, uniform(0, 100), 3);
      sheet[Field::B_In] = Typed(random, uniform(-100, 100), 3);
      sheet[Field::RetLossIn] = Typed(random, uniform(0, 60), 2);
      sheet[Field::RetLossAngIn] = Typed(random, uniform(-180, 180), 2);
    }
    const int group = static_cast<int>(random() % 4);
    const Sheet before = sheet;
    const Outcome outcome = Calculate(static_cast<Group>(group), sheet);
    std::printf("{\"group\":%d,\"before\":%s,\"ok\":%s,\"after\":%s,\"reason\":%s}\n", group, Array(before).c_str(),
                outcome ? "true" : "false", Array(sheet).c_str(), Json(outcome.reason()).c_str());
  }
  return 0;
}

int Places() {
  std::string json;
  for (const Control& c : Controls()) {
    std::string id = c.field ? std::string(FieldName(*c.field)) : std::string(c.name);
    if (!c.field && c.index >= 0) id += "_" + std::to_string(c.index);
    json += (json.empty() ? "{" : ",\n ") + std::string("\"") + id + "\": {\"left\": " + std::to_string(Px(c.left)) +
            ", \"top\": " + std::to_string(Px(c.top)) + ", \"width\": " + std::to_string(Px(c.width)) +
            ", \"height\": " + std::to_string(Px(c.height)) + "}";
  }
  std::printf("%s}\n", json.c_str());
  return 0;
}

}  // namespace
}  // namespace rzy

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "numbers") return rzy::Numbers(argc > 2 ? std::atoi(argv[2]) : -1);
  if (mode == "places") return rzy::Places();
  if (mode == "presses" && argc == 5) {
    return rzy::Presses(static_cast<unsigned>(std::atoi(argv[2])), std::atoi(argv[3]),
                        std::string_view(argv[4]) == "extreme");
  }
  std::fprintf(stderr, "usage: texts_dump numbers [BLOCK] | presses SEED COUNT typical|extreme | places\n");
  return 2;
}
