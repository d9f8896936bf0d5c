// Writes the page from the window's control table, so that the page and the
// desktop windows have one layout, one set of words and one colour rule.
//   page_gen OUT TEMPLATE CSS SCRIPT MODULE REGULAR BOLD BOLD_ITALIC NARROW_BOLD --icon=PNG|--served
// fills the template's @NAME@ marks: the controls, the style sheet, the fonts
// (woff2 files, inlined), the page's script and the calculator module; with
// --icon the icon inlined, with --served links to the manifest and icons.
//   page_gen --manifest OUT
//   page_gen --service-worker OUT SCRIPT FILE...
// write the web app manifest, and the service worker that keeps FILEs.
//   page_gen --characters FACE OUT
// writes the characters that the captions in FACE (regular, bold,
// bold-italic or narrow-bold) need, so that the fonts carry no others.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/outcome.h"
#include "core/sheet.h"
#include "layout/colours.h"
#include "layout/layout.h"
#include "layout/product.h"
#include "layout/words.h"
#include "web/details_gen.h"

namespace rzy {
namespace {

// The page's colours. The light scheme is the desktop's; the dark one keeps
// every text at the contrast the desktop window keeps.
constexpr Rgb kFace = {239, 239, 239};  // the desktop window's dialog face
constexpr Rgb kDarkFace = {32, 33, 36};
constexpr Rgb kDarkText = {232, 234, 237};
constexpr Rgb kDarkBox = {20, 20, 22};
constexpr Rgb kDarkButton = {60, 64, 67};
constexpr Rgb kFailureRed = {160, 0, 0};
// The focus ring: at least 3 : 1 against the face, the boxes and the buttons
// of its scheme.
constexpr Rgb kFocus = {0, 84, 194};
constexpr Rgb kDarkFocus = {138, 180, 248};

// What the page and the installed app say they are.
constexpr const char* kDescription =
    "A calculator for radio-frequency engineers: reflection coefficient, impedance, admittance and return loss "
    "on a line, from any one of them";

// Below the window's width, and on touch screens at any width (a tablet is
// wider than the window), the page stacks the window's blocks.
constexpr const char* kNarrow = "(max-width: 756.98px), (pointer: coarse)";
// A touch screen with room for the blocks in two or three panels.
constexpr const char* kTwoPanelsWide = "(pointer: coarse) and (min-width: 600px)";
constexpr const char* kThreePanelsWide = "(pointer: coarse) and (min-width: 960px)";

std::string Css(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The browser keeps a page whose characters all lie in Latin-1 as 8-bit
// text, and decodes and parses it faster than one with a single character
// beyond: those become character references in the markup.
std::string Latin1Markup(std::string_view html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const auto lead = static_cast<unsigned char>(html[i]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC4 ? 2 : 1;
    if (length == 1) {
      out += html[i];
      continue;
    }
    if (i + length > html.size()) throw std::runtime_error("the page's markup ends inside a character");
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(html[i + k]) & 0x3F);
    out += "&#" + std::to_string(static_cast<unsigned long>(code)) + ';';
    i += length - 1;
  }
  return out;
}

// Where a reference cannot stand (scripts, styles), a character beyond
// Latin-1 is refused: written there, it would be written as an escape.
void CheckLatin1(std::string_view text, const char* what) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0xC4) {
      throw std::runtime_error(std::string(what) + " holds a character beyond Latin-1; write it as an escape");
    }
  }
}

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const auto byte = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const unsigned n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

std::string Box(int left, int top, int width, int height) {
  std::ostringstream style;
  style << "left:" << Px(left) << "px;top:" << Px(top) << "px;width:" << Px(width) << "px;height:" << Px(height)
        << "px";
  return style.str();
}

// The font file that draws a style.
std::string_view FaceOf(const FontStyle& font) {
  if (std::string_view(font.face) == kArialNarrow) return "narrow-bold";
  if (font.bold) return font.italic ? "bold-italic" : "bold";
  return "regular";
}

// Sizes in pixels at 96 dots per inch, as the desktop window's fonts.
int FontPixels(const FontStyle& font) { return font.points * 96 / 72; }

std::string FontClass(const FontStyle& font) {
  return "font-" + std::string(FaceOf(font)) + "-" + std::to_string(FontPixels(font));
}

// A class for each font of the control table.
std::string FontRules() {
  std::set<std::string> done;
  std::string rules;
  for (const Control& c : Controls()) {
    if (!done.insert(FontClass(c.font)).second) continue;
    const bool narrow = std::string_view(c.font.face) == kArialNarrow;
    rules += "." + FontClass(c.font) + " { font: " + (c.font.italic ? "italic " : "") + (c.font.bold ? "700 " : "400 ") +
             std::to_string(FontPixels(c.font)) + "px " +
             (narrow ? "'Liberation Sans Narrow','Arial Narrow'" : "'Liberation Sans',Arial") + ",sans-serif; }\n";
  }
  return rules;
}

// The narrow layout's own texts: a heading over the results, and the unit
// of the angle boxes, in the captions' face.
constexpr const char* kResultsHeading = "Results";
constexpr const char* kDegree = "\u00B0";

bool IsAngle(const Control& c) {
  return c.field == Field::RhoAngIn || c.field == Field::RhoAngOut || c.field == Field::RetLossAngIn;
}

std::string CharactersOf(std::string_view face) {
  std::string characters;
  for (const Control& c : Controls()) {
    if (c.text != nullptr && FaceOf(c.font) == face) characters += c.text;
  }
  if (face == FaceOf(kLabelFont)) characters += std::string(kResultsHeading) + kDegree;
  return characters;
}

std::string ColourClass(Rgb colour) { return "colour-" + Css(colour).substr(1); }

// A class for each colour of the control table: as it stands on the light
// face, and lightened to a readable contrast on the dark one.
std::string ColourRules() {
  std::string light;
  std::string dark;
  std::set<std::string> done;
  for (const Control& c : Controls()) {
    if (!c.colour || !done.insert(ColourClass(*c.colour)).second) continue;
    light += "." + ColourClass(*c.colour) + " { color: " + Css(*c.colour) + "; }\n";
    dark += "  ." + ColourClass(*c.colour) + " { color: " + Css(ReadableOn(*c.colour, kDarkFace)) + "; }\n";
  }
  return light + "@media (prefers-color-scheme: dark) {\n" + dark + "}\n";
}

std::string Id(const Control& control) {
  if (control.field) return std::string(FieldName(*control.field));
  std::string id = control.name;
  if (control.index >= 0) id += "_" + std::to_string(control.index);
  return id;
}

const char* BlockName(Block block) {
  switch (block) {
    case Block::Title: return "Title";
    case Block::Reference: return "Reference";
    case Block::Reflection: return "Reflection";
    case Block::Impedance: return "Impedance";
    case Block::Admittance: return "Admittance";
    case Block::ReturnLoss: return "ReturnLoss";
    case Block::Results: return "Results";
    case Block::Maker: return "Maker";
  }
  return "";
}

// Where the touch and narrow layouts put the controls: grid areas on one
// grid. The window's blocks stack in panels side by side (one on a phone,
// two or three on a tablet or a landscape phone); each panel has the grid's
// columns edge, caption, box, unit and edge. In a panel the blocks follow
// the table's order, each box on a row of its own between its caption and
// its unit, followed by a row for the reason of a failed press, so that the
// reason shows right below the field to mend (in sight even above a
// phone's keyboard), and a group's button below its boxes. The first panel
// sets the rows; the others put their controls on its control rows, so
// that they make it no taller.
struct Reflow {
  std::map<const Control*, std::string> cells;  // grid-area of each control
  std::map<Block, std::string> frames;          // of each framed block
  std::map<const Control*, std::string> degree; // of each angle box's unit
  std::map<const Control*, std::string> failure;  // the reason's, for each typed box
  std::string heading;                          // the results' heading
  std::string rows;                             // grid-template-rows
  std::string columns;                          // grid-template-columns
};

bool Framed(Block block) { return block != Block::Title && block != Block::Maker; }

enum class RowKind { Pad, Control, Failure };

Reflow ReflowOf(std::span<const Control> controls, const std::vector<std::vector<Block>>& panels) {
  Reflow reflow;
  std::vector<RowKind> kinds;
  std::vector<std::string> sizes;
  const bool single = panels.size() == 1;
  const auto area = [](int row, const std::string& columns) { return std::to_string(row) + "/" + columns; };
  const auto append = [&](RowKind kind, const char* size) {
    kinds.push_back(kind);
    sizes.push_back(size);
    return static_cast<int>(kinds.size());  // grid lines count from 1
  };
  if (!single) {
    for (const Control& c : controls) {
      if (c.block == Block::Title) reflow.cells[&c] = area(append(RowKind::Control, "auto"), "1/auto/-1");
    }
  }
  const int start = static_cast<int>(kinds.size()) + 1;
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const int base = 5 * static_cast<int>(p);
    const auto column = [&](int k) { return std::to_string(base + k); };
    const std::string whole = column(1) + "/auto/" + column(6);
    const std::string inner = column(2) + "/auto/" + column(5);
    int next = start;
    // A row for the panel: the first panel makes its own; the others take
    // the first one's rows of the same use from where they are.
    const auto take = [&](RowKind kind, const char* size) {
      if (p == 0) return append(kind, size);
      while (kind == RowKind::Control && next <= static_cast<int>(kinds.size()) && kinds[next - 1] != RowKind::Control) {
        ++next;
      }
      if (next > static_cast<int>(kinds.size())) append(kind, size);
      return next++;
    };
    const auto row = [&](const char* size = "auto") { return take(RowKind::Control, size); };
    for (const Block block : panels[p]) {
      std::vector<const Control*> boxes;
      std::vector<const Control*> banners;
      const Control* button = nullptr;
      std::set<const Control*> labelsOfBoxes;
      for (const Control& c : controls) {
        if (c.block != block) continue;
        if (c.field) {
          boxes.push_back(&c);
          labelsOfBoxes.insert(CaptionOf(c));
          labelsOfBoxes.insert(UnitOf(c));
        } else if (c.group) {
          button = &c;
        }
      }
      for (const Control& c : controls) {
        if (c.block == block && c.kind == Kind::Label && !labelsOfBoxes.contains(&c)) banners.push_back(&c);
      }
      const auto byTop = [](const Control* a, const Control* b) { return a->top < b->top; };
      std::sort(boxes.begin(), boxes.end(), byTop);
      std::sort(banners.begin(), banners.end(), byTop);
      const bool framed = Framed(block);
      const int first = framed ? take(RowKind::Pad, "6px") : 0;
      if (block == Block::Results) reflow.heading = area(row(), inner);
      for (const Control* banner : banners) reflow.cells[banner] = area(row(), whole);
      for (const Control* box : boxes) {
        const int at = row();
        reflow.cells[box] = area(at, column(3));
        reflow.cells[CaptionOf(*box)] = area(at, column(2));
        if (const Control* unit = UnitOf(*box)) reflow.cells[unit] = area(at, column(4));
        if (IsAngle(*box)) reflow.degree[box] = area(at, column(4));
        if (block != Block::Results) reflow.failure[box] = area(take(RowKind::Failure, "auto"), inner);
      }
      if (button != nullptr) reflow.cells[button] = area(row(), column(3));
      if (framed) {
        const int last = take(RowKind::Pad, "6px");
        reflow.frames[block] = std::to_string(first) + "/" + column(1) + "/" + std::to_string(last + 1) + "/" + column(6);
        take(RowKind::Pad, "10px");
      }
    }
  }
  for (const std::string& size : sizes) reflow.rows += (reflow.rows.empty() ? "" : " ") + size;
  for (std::size_t p = 0; p < panels.size(); ++p) {
    reflow.columns += (p == 0 ? "" : " ") + std::string("0 max-content minmax(0, 1fr) max-content 0");
  }
  return reflow;
}

// The layouts' panels: a phone's one column; two on a tablet upright or a
// phone turned; three on a tablet turned.
const std::vector<std::vector<Block>> kColumn = {{kAllBlocks.begin(), kAllBlocks.end()}};
const std::vector<std::vector<Block>> kTwoPanels = {
    {Block::Reference, Block::Reflection, Block::Impedance, Block::Admittance, Block::ReturnLoss},
    {Block::Results, Block::Maker}};
const std::vector<std::vector<Block>> kThreePanels = {
    {Block::Reference, Block::Reflection, Block::Impedance}, {Block::Admittance, Block::ReturnLoss},
    {Block::Results, Block::Maker}};

std::string ReflowRules(const Reflow& reflow) {
  std::ostringstream rules;
  for (const Control& c : Controls()) {
    const auto cell = reflow.cells.find(&c);
    if (cell == reflow.cells.end()) throw std::runtime_error("no place in the narrow layout for " + Id(c));
    rules << "#" << Id(c) << "{grid-area:" << cell->second << "}\n";
  }
  for (const auto& [block, at] : reflow.frames) rules << "#block-" << BlockName(block) << "{grid-area:" << at << "}\n";
  for (const auto& [box, at] : reflow.degree) rules << "#" << Id(*box) << "-unit{grid-area:" << at << "}\n";
  for (const auto& [box, at] : reflow.failure) {
    rules << "#Form1>#failure[data-field=" << Id(*box) << "]{grid-area:" << at << "}\n";
  }
  rules << "#results-heading{grid-area:" << reflow.heading << "}\n";
  rules << "#Form1{grid-template-rows:" << reflow.rows << ";grid-template-columns:" << reflow.columns << "}\n";
  return rules.str();
}

// The window's places, and the touch and narrow layouts' areas, as rules by id.
std::string PlaceRules() {
  const auto controls = Controls();
  std::ostringstream desktop;
  for (const Control& c : controls) desktop << "#" << Id(c) << "{" << Box(c.left, c.top, c.width, c.height) << "}\n";
  for (const Separator& line : Lines()) {
    desktop << "#" << line.name << "{left:" << Px(line.x1) << "px;top:" << Px(line.y1)
            << "px;width:" << Px(line.x2 - line.x1) << "px;height:1px}\n";
  }
  return desktop.str() + "@media " + kNarrow + " {\n" + ReflowRules(ReflowOf(controls, kColumn)) + "}\n@media " +
         kTwoPanelsWide + " {\n" + ReflowRules(ReflowOf(controls, kTwoPanels)) + "}\n@media " + kThreePanelsWide +
         " {\n" + ReflowRules(ReflowOf(controls, kThreePanels)) + "}\n";
}

std::string Window() {
  std::ostringstream html;
  const Sheet initial;
  const auto controls = Controls();
  const Reflow reflow = ReflowOf(controls, kColumn);
  // The narrow layout's frames, then the labels, then the lines, then the
  // boxes and buttons in tab order: later ones are drawn on top, so boxes
  // cover the labels that reach into them, and the document order is the
  // keyboard's and a screen reader's order.
  for (const auto& [block, rows] : reflow.frames) {
    html << "<div id=\"block-" << BlockName(block) << "\" class=\"block\" aria-hidden=\"true\"></div>\n";
  }
  for (const Control& c : controls) {
    if (c.kind != Kind::Label) continue;
    std::string classes = "label " + FontClass(c.font);
    if (c.colour) classes += " " + ColourClass(*c.colour);
    if (c.centred) classes += " centred";
    // The title is the page's heading.
    const char* tag = c.block == Block::Title ? "h1" : "div";
    html << "<" << tag << " id=\"" << Id(c) << "\" class=\"" << classes << "\">";
    if (std::string_view(c.text) == kOhm) {
      html << "<span aria-hidden=\"true\">" << kOhm << "</span><span class=\"unseen\">" << SpokenUnit(c) << "</span>";
    } else {
      html << Escape(c.text);
    }
    html << "</" << tag << ">\n";
  }
  // The narrow layout's heading over the results, and the angle boxes'
  // unit; the desktop window has neither.
  const std::string labelClasses = "label narrow-only " + FontClass(kLabelFont);
  html << "<h2 id=\"results-heading\" class=\"" << labelClasses << "\">" << kResultsHeading << "</h2>\n";
  for (const Control& c : controls) {
    if (IsAngle(c)) {
      html << "<div id=\"" << Id(c) << "-unit\" class=\"" << labelClasses << "\" aria-hidden=\"true\">" << kDegree
           << "</div>\n";
    }
  }
  for (const Separator& line : Lines()) html << "<div id=\"" << line.name << "\" class=\"line\"></div>\n";
  std::vector<const Control*> focusable;
  for (const Control& c : controls) {
    if (c.kind != Kind::Label) focusable.push_back(&c);
  }
  std::sort(focusable.begin(), focusable.end(),
            [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
  for (const Control* c : focusable) {
    const std::string font = FontClass(c->font);
    const Words words = c->field ? WordsFor(*c->field) : WordsFor(*c->group);
    const std::string id = Id(*c);
    if (c->field) {
      // A text keyboard on phones: a numeric pad may lack the minus sign,
      // and the exponent's e must be typeable.
      html << "<input id=\"" << id << "\" class=\"" << font << "\" type=\"text\" data-field=\""
           << static_cast<int>(*c->field) << "\"";
      // The group whose Calculate the keyboard's Enter key presses.
      if (c->kind != Kind::LockedTextBox) {
        for (const Control& button : controls) {
          if (button.group && button.block == c->block) {
            html << " data-press=\"" << static_cast<int>(*button.group) << "\" enterkeyhint=\"go\"";
          }
        }
      }
      if (c->field == Field::Zo) html << " autofocus";
      html << " value=\"" << Escape(initial[*c->field]) << "\" aria-label=\"" << Escape(words.name)
           << "\" aria-describedby=\"" << id << "-about\" autocomplete=\"off\" autocapitalize=\"off\""
           << " autocorrect=\"off\" spellcheck=\"false\"" << (c->kind == Kind::LockedTextBox ? " readonly" : "")
           << ">\n";
    } else {
      html << "<button id=\"" << id << "\" class=\"" << font << "\" type=\"button\" data-group=\"" << static_cast<int>(*c->group)
           << "\" aria-label=\"" << Escape(words.name) << "\" aria-describedby=\"" << id << "-about\">"
           << Escape(c->text) << "</button>\n";
    }
    html << "<span id=\"" << id << "-about\" hidden>" << Escape(words.description) << "</span>\n";
  }
  return html.str();
}

// The fonts as FontFace objects made from their bytes before the body is
// read: they are ready for the first layout, which then looks up no
// fallback, and the style sheet carries no rules that only hold data.
std::string Fonts(const std::string& regular, const std::string& bold, const std::string& boldItalic,
                  const std::string& narrowBold) {
  const auto face = [](const char* family, int weight, const char* style, const std::string& path) {
    return std::string("['") + family + "','" + std::to_string(weight) + "','" + style + "','" + Base64(Read(path)) +
           "'],\n";
  };
  return "for (const [family, weight, style, data] of [\n" + face("Liberation Sans", 400, "normal", regular) +
         face("Liberation Sans", 700, "normal", bold) + face("Liberation Sans", 700, "italic", boldItalic) +
         face("Liberation Sans Narrow", 700, "normal", narrowBold) +
         "]) document.fonts.add(new FontFace(family, Uint8Array.from(atob(data), (c) => c.charCodeAt(0)), "
         "{weight, style}));\n";
}

// Replaces each @NAME@ mark in one pass, so that no filled-in text is
// searched for marks again.
std::string Fill(std::string_view text, const std::map<std::string, std::string>& marks) {
  std::string out;
  for (std::size_t at; (at = text.find('@')) != std::string_view::npos;) {
    out.append(text.substr(0, at));
    text.remove_prefix(at);
    const std::size_t close = text.find('@', 1);
    const auto mark = close == std::string_view::npos ? marks.end() : marks.find(std::string(text.substr(1, close - 1)));
    if (mark == marks.end()) {
      out += '@';
      text.remove_prefix(1);
    } else {
      out += mark->second;
      text.remove_prefix(close + 1);
    }
  }
  out.append(text);
  return out;
}

}  // namespace
}  // namespace rzy

namespace rzy {
namespace {

// The page's head: the icon and the browser's colours; for a server, the
// manifest that makes the page installable.
std::string Head(bool served, const std::string& icon) {
  std::string head = "<meta name=\"theme-color\" media=\"(prefers-color-scheme: light)\" content=\"" + Css(kFace) +
                     "\">\n<meta name=\"theme-color\" media=\"(prefers-color-scheme: dark)\" content=\"" +
                     Css(kDarkFace) + "\">\n";
  if (served) {
    return head + "<link rel=\"icon\" type=\"image/png\" sizes=\"192x192\" href=\"reflection-zy-192.png\">\n"
                  "<link rel=\"apple-touch-icon\" href=\"reflection-zy-192.png\">\n"
                  "<link rel=\"manifest\" href=\"reflection-zy.webmanifest\">\n";
  }
  return head + "<link rel=\"icon\" type=\"image/png\" href=\"data:image/png;base64," + Base64(Read(icon)) + "\">\n";
}

std::string Manifest(const std::string& name) {
  std::ostringstream json;
  json << "{\n  \"name\": \"" << name << "\",\n  \"short_name\": \"Reflection ZY\",\n"
       << "  \"description\": \"" << kDescription << "\",\n"
       << "  \"start_url\": \"reflection-zy.html\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
       << "  \"theme_color\": \"" << Css(kFace) << "\",\n  \"background_color\": \"" << Css(kFace) << "\",\n"
       << "  \"user_preferences\": {\"color_scheme_dark\": {\"theme_color\": \"" << Css(kDarkFace)
       << "\", \"background_color\": \"" << Css(kDarkFace) << "\"}},\n"
       << "  \"icons\": [\n"
       << "    {\"src\": \"reflection-zy-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\", \"purpose\": \"any\"},\n"
       << "    {\"src\": \"reflection-zy-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", \"purpose\": \"any\"},\n"
       << "    {\"src\": \"reflection-zy-maskable-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\","
          " \"purpose\": \"maskable\"}\n  ],\n"
       // Touchstone files: opened by the installed app, or shared to it (the
       // service worker hands a shared file to the page).
       << "  \"file_handlers\": [{\"action\": \"reflection-zy.html\", \"accept\": {\"application/octet-stream\":"
          " [\".s1p\", \".s2p\", \".ts\"]}}],\n"
       << "  \"share_target\": {\"action\": \"reflection-zy.html?share\", \"method\": \"POST\","
          " \"enctype\": \"multipart/form-data\", \"params\": {\"files\": [{\"name\": \"file\", \"accept\":"
          " [\".s1p\", \".s2p\", \".ts\", \"text/plain\", \"application/octet-stream\"]}]}}\n}\n";
  return json.str();
}

// The service worker names its cache after the served files' contents, so
// that a new build is a new worker and the browser fetches it on a visit.
std::string ServiceWorker(const std::string& script, const std::vector<std::string>& files) {
  std::uint64_t hash = 14695981039346656037ull;
  std::string names;
  for (const std::string& file : files) {
    for (const char c : Read(file)) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    const std::string name = file.substr(file.find_last_of('/') + 1);
    names += (names.empty() ? "'" : ", '") + name + "'";
  }
  char version[17];
  std::snprintf(version, sizeof version, "%016llx", static_cast<unsigned long long>(hash));
  return Fill(Read(script), {{"VERSION", version}, {"FILES", names}});
}

// The failure kinds' names in their order, for the page's script.
std::string FailureKinds() {
  std::string names;
  for (int kind = 0; kind <= static_cast<int>(FailureKind::InfiniteReflection); ++kind) {
    names += (kind == 0 ? "'" : ", '") + std::string(FailureKindName(static_cast<FailureKind>(kind))) + "'";
  }
  return names;
}

// The style sheet and the script without their comments and indentation,
// which the page need not carry: /* ... */ in CSS, and in the script whole
// lines that start with //.
std::string WithoutComments(std::string text, bool css) {
  std::string out;
  if (css) {
    for (std::size_t at; (at = text.find("/*")) != std::string::npos;) {
      const std::size_t end = text.find("*/", at);
      if (end == std::string::npos) break;
      std::size_t from = at;
      while (from > 0 && text[from - 1] == ' ') --from;
      text.erase(from, end + 2 - from);
    }
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || (!css && line.compare(first, 2, "//") == 0)) continue;
    out += line.substr(first) + "\n";
  }
  return out;
}

// The file `name` in the folder of `path`.
std::string Beside(const std::string& path, const char* name) {
  return path.substr(0, path.find_last_of('/') + 1) + name;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace
}  // namespace rzy

int main(int argc, char** argv) {
  using namespace rzy;
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "--characters") {
      Write(args[2], CharactersOf(args[1]) + "\n");
      return 0;
    }
    if (args.size() == 2 && args[0] == "--manifest") {
      Write(args[1], Manifest(kWindowName));
      return 0;
    }
    if (args.size() >= 4 && args[0] == "--service-worker") {
      Write(args[1], ServiceWorker(args[2], {args.begin() + 3, args.end()}));
      return 0;
    }
    if (args.size() != 10 || (args[9] != "--served" && args[9].rfind("--icon=", 0) != 0)) {
      std::cerr << "usage: page_gen OUT TEMPLATE CSS SCRIPT MODULE REGULAR BOLD BOLD_ITALIC NARROW_BOLD "
                   "--icon=PNG|--served\n"
                   "       page_gen --characters FACE OUT\n"
                   "       page_gen --manifest OUT\n"
                   "       page_gen --service-worker OUT SCRIPT FILE...\n";
      return 2;
    }
    const bool served = args[9] == "--served";
    const std::string module = Read(args[4]);
    if (module.find("</script") != std::string::npos) throw std::runtime_error("the module holds </script");
    const std::map<std::string, std::string> colours = {
        {"FACE", Css(kFace)},
        {"LINE", Css(kLineGrey)},
        {"COLOURS", ColourRules()},
        {"FONT_CLASSES", FontRules()},
        {"FAILURE", Css(kFailureRed)},
        {"DARK_FACE", Css(kDarkFace)},
        {"DARK_TEXT", Css(kDarkText)},
        {"DARK_BOX", Css(kDarkBox)},
        {"DARK_BUTTON", Css(kDarkButton)},
        {"DARK_FAILURE", Css(ReadableOn(kFailureRed, kDarkFace))},
        {"WIDTH", std::to_string(Px(kClientTwips.width))},
        {"HEIGHT", std::to_string(Px(kClientTwips.height))},
        {"NARROW", kNarrow},
        {"PANELS", kTwoPanelsWide},
        {"PLACES", PlaceRules()},
        {"FOCUS", Css(kFocus)},
        {"DARK_FOCUS", Css(kDarkFocus)},
        {"SERVED", served ? "true" : "false"},
        {"FAILURE_KINDS", FailureKinds()},
    };
    const std::string style = Fill(WithoutComments(Read(args[2]) + Read(Beside(args[2], "details.css")) + Read(Beside(args[2], "file.css")), true), colours);
    // The first script runs before the first frame; the page's behaviour
    // and the sections beside the window wait as text until after it.
    const std::string start = WithoutComments(Read(Beside(args[3], "start.js")), false);
    const std::string script = Fill(
        WithoutComments(Read(args[3]) + Read(Beside(args[3], "details.js")) + Read(Beside(args[3], "file.js")), false),
        colours);
    const std::string beside = Latin1Markup(web::DetailsHtml() + web::FileHtml());
    CheckLatin1(style, "the style");
    CheckLatin1(start, "the first script");
    CheckLatin1(script, "the page's script");
    for (const auto& [text, what] : {std::pair{&script, "the page's script"}, std::pair{&beside, "the details' markup"}}) {
      if (text->find("</script") != std::string::npos) throw std::runtime_error(std::string(what) + " holds </script");
    }
    CheckLatin1(module, "the module");
    const std::string page = Fill(Latin1Markup(Read(args[1])), {
                                                 {"HEAD", Latin1Markup(Head(served, served ? "" : args[9].substr(7)))},
                                                 {"STYLE", style},
                                                 {"FONTS", Fonts(args[5], args[6], args[7], args[8])},
                                                 {"WINDOW", Latin1Markup(Window())},
                                                 {"START", start},
                                                 {"SCRIPT", script},
                                                 {"DETAILS", beside},
                                                 {"MODULE", module},
                                                 {"WASM", served ? "" : Base64(Read(Beside(args[4], "reflection-zy.wasm.gz")))},
                                                 {"NAME", Latin1Markup(kWindowName)},
                                                 {"DESCRIPTION", Latin1Markup(kDescription)},
                                             });
    Write(args[0], page);
  } catch (const std::exception& error) {
    std::cerr << "page_gen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
