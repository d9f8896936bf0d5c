#include "tests/press_cases/press_cases.h"

#include <fstream>
#include <stdexcept>


namespace rzy::testing {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  for (std::size_t bar; (bar = line.find('|')) != std::string_view::npos; line.remove_prefix(bar + 1)) {
    columns.push_back(Trim(line.substr(0, bar)));
  }
  columns.push_back(Trim(line));
  return columns;
}

std::string_view QuotedText(std::string_view& column, std::string_view after) {
  const std::size_t close = column.size() > 1 && column[0] == '"' ? column.find('"', 1) : std::string_view::npos;
  if (close == std::string_view::npos) throw std::runtime_error("no quoted text after " + std::string(after));
  const std::string_view text = column.substr(1, close - 1);
  column.remove_prefix(close + 1);
  return text;
}

std::optional<FailureKind> KindNamed(std::string_view name) {
  for (const FailureKind known : kAllFailureKinds) {
    if (name == FailureKindName(known)) return known;
  }
  return std::nullopt;
}

// `Field="text" ...`, and in the last column `fails=FIELD:KIND` and
// `reason="text"` too.
void ReadTexts(std::string_view column, Texts& texts, PressCase* failure) {
  while (!(column = Trim(column)).empty()) {
    const std::size_t equals = column.find('=');
    if (equals == std::string_view::npos) throw std::runtime_error("no '=' in \"" + std::string(column) + "\"");
    const std::string_view name = column.substr(0, equals);
    column.remove_prefix(equals + 1);
    if (failure != nullptr && name == "fails") {
      const std::string_view target = column.substr(0, column.find(' '));
      column.remove_prefix(target.size());
      failure->fails = true;
      const std::size_t colon = target.find(':');
      const std::optional<Field> field = FieldNamed(target.substr(0, colon));
      if (!field) throw std::runtime_error("no field in fails=" + std::string(target));
      failure->failField = *field;
      const std::optional<FailureKind> kind =
          KindNamed(colon == std::string_view::npos ? "" : target.substr(colon + 1));
      if (!kind) throw std::runtime_error("no failure kind in fails=" + std::string(target));
      failure->failKind = *kind;
      continue;
    }
    if (failure != nullptr && name == "reason") {
      failure->reason = QuotedText(column, name);
      continue;
    }
    const std::optional<Field> field = FieldNamed(name);
    if (!field) throw std::runtime_error("no field " + std::string(name));
    texts.emplace_back(*field, std::string(QuotedText(column, name)));
  }
}

}  // namespace

std::optional<Field> FieldNamed(std::string_view name) {
  for (const Field field : kAllFields) {
    if (FieldName(field) == name) return field;
  }
  return std::nullopt;
}

std::optional<Group> GroupNamed(std::string_view name) {
  for (const Group group : kAllGroups) {
    if (GroupName(group) == name) return group;
  }
  return std::nullopt;
}

PressTable ReadPressTable(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  PressTable table;
  std::vector<PressCase>& cases = table.cases;
  const auto reasonOf = [&table](FailureKind kind) -> const std::string* {
    for (const auto& [known, text] : table.reasons) {
      if (known == kind) return &text;
    }
    return nullptr;
  };
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (Trim(line).empty() || Trim(line).front() == '#') continue;
    try {
      const std::vector<std::string_view> columns = Columns(line);
      if (columns.size() == 3 && columns[0] == "reason") {
        const std::optional<FailureKind> kind = KindNamed(columns[1]);
        if (!kind) throw std::runtime_error("no failure kind " + std::string(columns[1]));
        if (reasonOf(*kind) != nullptr) throw std::runtime_error("a second reason for " + std::string(columns[1]));
        std::string_view text = columns[2];
        table.reasons.emplace_back(*kind, std::string(QuotedText(text, columns[1])));
        if (!Trim(text).empty()) throw std::runtime_error("more after the reason");
        continue;
      }
      if (columns.size() != 4) throw std::runtime_error("not four columns");
      PressCase c;
      c.name = columns[0];
      const std::optional<Group> group = GroupNamed(columns[1]);
      if (!group) throw std::runtime_error("no button " + std::string(columns[1]));
      c.group = *group;
      ReadTexts(columns[2], c.typed, nullptr);
      ReadTexts(columns[3], c.expected, &c);
      if (c.fails) {
        // A failed press changes no field: every one is checked.
        if (!c.expected.empty()) throw std::runtime_error("a failing press with texts after it");
        if (c.reason.empty()) {
          const std::string* reason = reasonOf(c.failKind);
          if (reason == nullptr) throw std::runtime_error("no reason for " + std::string(FailureKindName(c.failKind)));
          c.reason = *reason;
        }
        const Sheet unchanged = SheetWith(c.typed);
        for (const Field field : kAllFields) c.expected.emplace_back(field, unchanged[field]);
      }
      if (!c.fails && !c.reason.empty()) throw std::runtime_error("a reason for a press that succeeds");
      cases.push_back(std::move(c));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return table;
}

std::vector<PressCase> ReadPressCases(const std::string& path) { return ReadPressTable(path).cases; }

}  // namespace rzy::testing
