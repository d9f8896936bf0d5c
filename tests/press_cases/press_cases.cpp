#include "tests/press_cases/press_cases.h"

#include <fstream>
#include <stdexcept>

#include "commands/commands.h"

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

bool IsButton(std::string_view name) {
  return name == "Reflection" || name == "Impedance" || name == "ReturnLoss" || name == "Admittance";
}

// `Field="text" ...`, and in the last column `fails=FIELD` too.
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
      if (target != "-") {
        failure->failField = FieldNamed(target);
        if (!failure->failField) throw std::runtime_error("no field " + std::string(target));
      }
      continue;
    }
    const std::optional<Field> field = FieldNamed(name);
    if (!field) throw std::runtime_error("no field " + std::string(name));
    const std::size_t close = column.size() > 1 && column[0] == '"' ? column.find('"', 1) : std::string_view::npos;
    if (close == std::string_view::npos) throw std::runtime_error("no quoted text after " + std::string(name));
    texts.emplace_back(*field, std::string(column.substr(1, close - 1)));
    column.remove_prefix(close + 1);
  }
}

}  // namespace

std::optional<Field> FieldNamed(std::string_view name) {
  for (const Field field : kAllFields) {
    if (FieldName(field) == name) return field;
  }
  return std::nullopt;
}

std::vector<PressCase> ReadPressCases(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<PressCase> cases;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (Trim(line).empty() || Trim(line).front() == '#') continue;
    try {
      const std::vector<std::string_view> columns = Columns(line);
      if (columns.size() != 4) throw std::runtime_error("not four columns");
      PressCase c;
      c.name = columns[0];
      c.button = columns[1];
      if (!IsButton(c.button)) throw std::runtime_error("no button " + c.button);
      ReadTexts(columns[2], c.typed, nullptr);
      ReadTexts(columns[3], c.expected, &c);
      cases.push_back(std::move(c));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return cases;
}

Outcome PressButton(std::string_view button, Sheet& sheet) {
  if (button == "Reflection") return CalcReflection(sheet);
  if (button == "Impedance") return CalcImpedance(sheet);
  if (button == "ReturnLoss") return CalcReturnLoss(sheet);
  if (button == "Admittance") return CalcAdmittance(sheet);
  throw std::invalid_argument("no button " + std::string(button));
}

}  // namespace rzy::testing
