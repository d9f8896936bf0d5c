// Prints the press table, the reasons a failed press gives and the window's
// controls as one JSON object, for the tests that drive a front end from a
// language of their own (the page's in node, the desktop's AT-SPI client in
// Python): they read this rather than the table's text.
//
//   table_tool [PRESS_TABLE]
//
// {"reasons": {KIND: TEXT}, "cases": [{"name", "button", "typed": [[FIELD, TEXT]],
//  "expected": [[FIELD, TEXT]], "fails", "failField", "failKind", "reason"}],
//  "controls": [{"name", "kind", "text", "tabIndex", "field", "group",
//  "accessibleName", "description"}]}
// A failing case's "expected" lists every field, unchanged.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "layout/layout.h"
#include "layout/words.h"
#include "tests/press_cases/press_cases.h"

namespace rzy {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The table's texts that may be missing (a label's caption, a box's words).
std::string Quoted(const char* text) { return Quoted(std::string_view(text != nullptr ? text : "")); }

std::string TextsJson(const testing::Texts& texts) {
  std::string out = "[";
  for (const auto& [field, text] : texts) {
    if (out.size() > 1) out += ", ";
    out += '[';
    out += Quoted(FieldName(field));
    out += ", ";
    out += Quoted(text);
    out += ']';
  }
  return out + "]";
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::TextBox: return "TextBox";
    case Kind::LockedTextBox: return "LockedTextBox";
    case Kind::Button: return "Button";
    case Kind::Label: return "Label";
  }
  return "";
}

std::string Json(const testing::PressTable& table) {
  std::string out = "{\n\"reasons\": {";
  bool first = true;
  for (const auto& [kind, text] : table.reasons) {
    out += (first ? "\n  " : ",\n  ") + Quoted(FailureKindName(kind)) + ": " + Quoted(text);
    first = false;
  }
  out += "\n},\n\"cases\": [";
  first = true;
  for (const testing::PressCase& c : table.cases) {
    out += first ? "\n  {" : ",\n  {";
    first = false;
    out += "\"name\": " + Quoted(c.name) + ", \"button\": " + Quoted(GroupName(c.group));
    out += ", \"typed\": " + TextsJson(c.typed) + ", \"expected\": " + TextsJson(c.expected);
    out += std::string(", \"fails\": ") + (c.fails ? "true" : "false");
    if (c.fails) {
      out += ", \"failField\": " + Quoted(FieldName(c.failField)) + ", \"failKind\": " +
             Quoted(FailureKindName(c.failKind)) + ", \"reason\": " + Quoted(c.reason);
    }
    out += "}";
  }
  out += "\n],\n\"controls\": [";
  first = true;
  for (const Control& control : Controls()) {
    out += first ? "\n  {" : ",\n  {";
    first = false;
    out += "\"name\": " + Quoted(control.name) + ", \"kind\": " + Quoted(KindName(control.kind)) +
           ", \"text\": " + Quoted(control.text) + ", \"tabIndex\": " + std::to_string(control.tabIndex);
    if (control.field) {
      const Words words = WordsFor(*control.field);
      out += ", \"field\": " + Quoted(FieldName(*control.field)) + ", \"accessibleName\": " + Quoted(words.name) +
             ", \"description\": " + Quoted(words.description);
    }
    if (control.group) {
      const Words words = WordsFor(*control.group);
      out += ", \"group\": " + Quoted(GroupName(*control.group)) + ", \"accessibleName\": " + Quoted(words.name) +
             ", \"description\": " + Quoted(words.description);
    }
    out += "}";
  }
  return out + "\n]\n}\n";
}

}  // namespace
}  // namespace rzy

int main(int argc, char** argv) {
  try {
    const std::string json = rzy::Json(rzy::testing::ReadPressTable(argc > 1 ? argv[1] : RZY_PRESS_CASES));
    std::fputs(json.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "table_tool: %s\n", error.what());
    return 1;
  }
}
