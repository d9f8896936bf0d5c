#include "tests/figures/figure_cases.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace rzy::testing {

namespace {

// `name="text" ...`
std::vector<std::pair<std::string, std::string>> Texts(std::string_view column) {
  std::vector<std::pair<std::string, std::string>> texts;
  while (true) {
    while (!column.empty() && column.front() == ' ') column.remove_prefix(1);
    if (column.empty()) return texts;
    const std::size_t open = column.find("=\"");
    const std::size_t close = open == std::string_view::npos ? open : column.find('"', open + 2);
    if (close == std::string_view::npos) throw std::runtime_error("cannot read \"" + std::string(column) + "\"");
    texts.emplace_back(column.substr(0, open), column.substr(open + 2, close - open - 2));
    column.remove_prefix(close + 1);
  }
}

}  // namespace

std::vector<FigureCase> ReadFigureCases(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<FigureCase> cases;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.find_first_not_of(' ') == std::string::npos || line[line.find_first_not_of(' ')] == '#') continue;
    const std::size_t first = line.find('|');
    const std::size_t second = first == std::string::npos ? first : line.find('|', first + 1);
    if (second == std::string::npos) throw std::runtime_error(path + ":" + std::to_string(number) + ": not three columns");
    FigureCase c;
    c.name = line.substr(0, line.find_last_not_of(' ', first - 1) + 1);
    for (const auto& [name, text] : Texts(std::string_view(line).substr(first + 1, second - first - 1))) {
      if (name == "Zo") c.zo = text;
      else if (name == "R") c.r = text;
      else if (name == "X") c.x = text;
      else if (name == "frequency") c.frequency = text;
      else throw std::runtime_error(path + ":" + std::to_string(number) + ": unknown input " + name);
    }
    c.figures = Texts(std::string_view(line).substr(second + 1));
    cases.push_back(std::move(c));
  }
  return cases;
}

}  // namespace rzy::testing
