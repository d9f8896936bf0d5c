#include "web/details_gen.h"

#include <cmath>
#include <cstdio>

#include "figures/smith_chart.h"
#include "layout/words.h"

namespace rzy::web {

namespace {

// A coordinate in user units, to a tenth, with y downwards where `flip`.
std::string N(double value) {
  char text[32];
  const double rounded = std::round(value * kChartScale * 10) / 10;
  std::snprintf(text, sizeof text, "%g", rounded == 0 ? 0.0 : rounded);
  return text;
}

std::string At(chart::Point p) { return N(p.x) + "," + N(-p.y); }

const char* AnchorName(chart::Anchor anchor) {
  switch (anchor) {
    case chart::Anchor::Start: return "start";
    case chart::Anchor::Middle: return "middle";
    case chart::Anchor::End: return "end";
  }
  return "start";
}

// The grid but the unit circle in one path: circles as two half arcs, and the
// reactance arcs clockwise on the screen, as y points down there.
std::string GridPath(const chart::Grid& grid) {
  std::string d;
  const auto circle = [&](const chart::Circle& c) {
    const std::string r = N(c.radius);
    d += "M" + At({c.centre.x - c.radius, c.centre.y}) + "a" + r + "," + r + " 0 1 0 " + N(2 * c.radius) + ",0a" + r +
         "," + r + " 0 1 0 " + N(-2 * c.radius) + ",0";
  };
  for (const chart::Circle& c : grid.resistance) circle(c);
  d += "M" + At(grid.axisFrom) + "L" + At(grid.axisTo);
  for (const chart::Arc& arc : grid.reactance) {
    d += "M" + At(arc.from) + "A" + N(arc.radius) + "," + N(arc.radius) + " 0 " + (arc.sweep > 180 ? "1" : "0") +
         " 1 " + At(arc.to);
  }
  return d;
}

}  // namespace

std::string DetailsHtml() {
  const Words frequency = FrequencyWords();
  std::string html = "<section id=\"details\" aria-labelledby=\"details-title\">\n"
                     "<h2 id=\"details-title\">Details of the load</h2>\n<div id=\"figures\">\n"
                     "<label for=\"frequency\">" +
                     std::string(frequency.name) +
                     "</label><input id=\"frequency\" data-figure=\"frequency\" type=\"text\" placeholder=\"MHz\""
                     " aria-describedby=\"frequency-about frequency-message\" autocomplete=\"off\""
                     " autocapitalize=\"off\" spellcheck=\"false\">\n<span id=\"frequency-about\" hidden>" +
                     frequency.description + "</span><span id=\"frequency-message\" role=\"status\"></span>\n<dl>\n";
  for (const Figure figure : kAllFigures) {
    const FigureWords words = WordsFor(figure);
    html += "<dt>" + std::string(words.caption) + "</dt><dd data-figure=\"" +
            std::string(FigureName(figure)) + "\"></dd>\n";
  }
  const std::string extent = N(chart::kChartExtent);
  const chart::Grid& grid = chart::StandardGrid();
  html += "</dl>\n</div>\n<svg data-figure=\"chart\" viewBox=\"-" + extent + " -" + extent + " " +
          N(2 * chart::kChartExtent) + " " + N(2 * chart::kChartExtent) +
          "\" role=\"application\" tabindex=\"0\" aria-label=\"" + kChartNameEmpty +
          "\" aria-describedby=\"chart-about\">\n<circle class=\"grid\" r=\"" + N(grid.unit.radius) +
          "\"/><path class=\"grid\" d=\"" + GridPath(grid) + "\"/>\n<g>";
  for (const chart::Label& label : grid.labels) {
    html += "<text x=\"" + N(label.at.x) + "\" y=\"" + N(-label.at.y) + "\"";
    if (label.anchor != chart::Anchor::Start) html += std::string(" text-anchor=\"") + AnchorName(label.anchor) + "\"";
    html += ">" + label.text + "</text>";
  }
  html += "</g>\n<g id=\"chart-load\" visibility=\"hidden\"><circle id=\"chart-vswr\" r=\"0\"/>"
          "<circle id=\"chart-point\" r=\"3\"/><text id=\"chart-z\"></text></g>\n</svg>\n"
          "<span id=\"chart-about\" hidden>A click or a tap calculates from that reflection; the arrow keys move the "
          "point and Enter calculates</span>\n</section>\n";
  return html;
}

}  // namespace rzy::web
