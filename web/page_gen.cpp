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

// Below the window's width, and on touch screens at any width (a tablet is
// wider than the window), the page stacks the window's blocks.
constexpr const char* kNarrow = "(max-width: 756.98px), (pointer: coarse)";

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

// A class for each font of the design.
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

std::string CharactersOf(std::string_view face) {
  std::string characters;
  for (const Control& c : Controls()) {
    if (c.text != nullptr && FaceOf(c.font) == face) characters += c.text;
  }
  return characters;
}

std::string ColourClass(Rgb colour) { return "colour-" + Css(colour).substr(1); }

// A class for each colour of the design: as designed on the light face, and
// lightened to a readable contrast on the dark one.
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

// Where the narrow layout puts a control: a grid row and column span. The
// grid's columns are an edge, caption, box, unit and an edge; the blocks
// stack in the table's order, each box on a row of its own between its
// caption and its unit, a group's button below its boxes, then a row for the
// reason of a failed press, so that it shows beside the field to mend.
struct Cell {
  int row;
  const char* columns;
};

struct Reflow {
  std::map<const Control*, Cell> cells;
  std::map<Block, std::pair<int, int>> frames;  // the rows a framed block spans, end excluded
  std::map<const Control*, int> failureRow;     // of each typed box
  std::string rows;                             // grid-template-rows
};

bool Framed(Block block) { return block != Block::Title && block != Block::Maker; }

Reflow ReflowOf(std::span<const Control> controls) {
  Reflow reflow;
  int row = 1;
  const auto addRow = [&](const char* size) {
    reflow.rows += reflow.rows.empty() ? size : std::string(" ") + size;
    return row++;
  };
  for (const Block block : kAllBlocks) {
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
    const int first = row;
    if (framed) addRow("6px");
    for (const Control* banner : banners) reflow.cells[banner] = {addRow("auto"), "1/auto/-1"};
    for (const Control* box : boxes) {
      const int at = addRow("auto");
      reflow.cells[box] = {at, "3"};
      reflow.cells[CaptionOf(*box)] = {at, "2"};
      if (const Control* unit = UnitOf(*box)) reflow.cells[unit] = {at, "4"};
    }
    if (button != nullptr) reflow.cells[button] = {addRow("auto"), "3"};
    if (!boxes.empty() && block != Block::Results) {
      const int failure = addRow("auto");
      for (const Control* box : boxes) reflow.failureRow[box] = failure;
    }
    if (framed) {
      addRow("6px");
      reflow.frames[block] = {first, row};
      addRow("10px");
    }
  }
  return reflow;
}

// The window's places, and the narrow layout's cells, as rules by id.
std::string PlaceRules() {
  const auto controls = Controls();
  const Reflow reflow = ReflowOf(controls);
  std::ostringstream desktop;
  std::ostringstream narrow;
  for (const Control& c : controls) {
    desktop << "#" << Id(c) << "{" << Box(c.left, c.top, c.width, c.height) << "}\n";
    const auto cell = reflow.cells.find(&c);
    if (cell == reflow.cells.end()) throw std::runtime_error("no place in the narrow layout for " + Id(c));
    narrow << "#" << Id(c) << "{grid-area:" << cell->second.row << "/" << cell->second.columns << "}\n";
  }
  for (const Separator& line : Lines()) {
    desktop << "#" << line.name << "{left:" << Px(line.x1) << "px;top:" << Px(line.y1)
            << "px;width:" << Px(line.x2 - line.x1) << "px;height:1px}\n";
  }
  for (const auto& [block, rows] : reflow.frames) {
    narrow << "#block-" << BlockName(block) << "{grid-area:" << rows.first << "/1/" << rows.second << "/-1}\n";
  }
  narrow << "#Form1{grid-template-rows:" << reflow.rows << "}\n";
  return desktop.str() + "@media " + kNarrow + " {\n" + narrow.str() + "}\n";
}

std::string Window() {
  std::ostringstream html;
  const Sheet initial;
  const auto controls = Controls();
  const Reflow reflow = ReflowOf(controls);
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
      if (const auto row = reflow.failureRow.find(c); row != reflow.failureRow.end()) {
        html << " data-failure-row=\"" << row->second << "\"";
      }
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

std::string Fonts(const std::string& regular, const std::string& bold, const std::string& boldItalic,
                  const std::string& narrowBold) {
  const auto face = [](const char* family, int weight, const char* style, const std::string& path) {
    return std::string("@font-face{font-family:'") + family + "';font-weight:" + std::to_string(weight) +
           ";font-style:" + style + ";src:url(data:font/woff2;base64," + Base64(Read(path)) + ") format('woff2')}\n";
  };
  return face("Liberation Sans", 400, "normal", regular) + face("Liberation Sans", 700, "normal", bold) +
         face("Liberation Sans", 700, "italic", boldItalic) + face("Liberation Sans Narrow", 700, "normal", narrowBold);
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
       << "  \"description\": \"Reflection coefficient, impedance, admittance and return loss on a line\",\n"
       << "  \"start_url\": \"reflection-zy.html\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
       << "  \"theme_color\": \"" << Css(kFace) << "\",\n  \"background_color\": \"" << Css(kFace) << "\",\n"
       << "  \"user_preferences\": {\"color_scheme_dark\": {\"theme_color\": \"" << Css(kDarkFace)
       << "\", \"background_color\": \"" << Css(kDarkFace) << "\"}},\n"
       << "  \"icons\": [\n"
       << "    {\"src\": \"reflection-zy-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\", \"purpose\": \"any\"},\n"
       << "    {\"src\": \"reflection-zy-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", \"purpose\": \"any\"},\n"
       << "    {\"src\": \"reflection-zy-maskable-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\","
          " \"purpose\": \"maskable\"}\n  ]\n}\n";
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

// The style sheet and the script without their comments, which the page
// need not carry: /* ... */ in CSS, and in the script whole lines that
// start with //.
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
    out += line + "\n";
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
        {"PLACES", PlaceRules()},
        {"FOCUS", Css(kFocus)},
        {"DARK_FOCUS", Css(kDarkFocus)},
        {"SERVED", served ? "true" : "false"},
        {"FAILURE_KINDS", FailureKinds()},
    };
    Write(args[0], Fill(Read(args[1]), {
                                           {"HEAD", Head(served, served ? "" : args[9].substr(7))},
                                           {"STYLE", Fill(WithoutComments(Read(args[2]) + Read(Beside(args[2], "details.css")), true), colours)},
                                           {"FONTS", Fonts(args[5], args[6], args[7], args[8])},
                                           {"WINDOW", Window()},
                                           {"SCRIPT", Fill(WithoutComments(Read(args[3]) + Read(Beside(args[3], "details.js")), false), colours)},
                                           {"DETAILS", web::DetailsHtml()},
                                           {"MODULE", module},
                                           {"NAME", kWindowName},
                                       }));
  } catch (const std::exception& error) {
    std::cerr << "page_gen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
