// Writes the page from the window's control table, so that the page and the
// desktop windows have one layout, one set of words and one colour rule.
//   page_gen OUT TEMPLATE CSS SCRIPT MODULE REGULAR BOLD BOLD_ITALIC NARROW_BOLD
// fills the template's @NAME@ marks: the controls, the style sheet, the fonts
// (woff2 files, inlined), the page's script and the calculator module.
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
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/sheet.h"
#include "layout/colours.h"
#include "layout/layout.h"
#include "layout/product.h"
#include "layout/words.h"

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

// Sizes in pixels at 96 dots per inch, as the desktop window's fonts.
std::string Font(const FontStyle& font) {
  std::ostringstream style;
  const bool narrow = std::string_view(font.face) == kArialNarrow;
  style << ";font:" << (font.italic ? "italic " : "") << (font.bold ? 700 : 400) << " " << font.points * 96 / 72
        << "px " << (narrow ? "'Liberation Sans Narrow','Arial Narrow'" : "'Liberation Sans',Arial") << ",sans-serif";
  return style.str();
}

// The font file that draws a style.
std::string_view FaceOf(const FontStyle& font) {
  if (std::string_view(font.face) == kArialNarrow) return "narrow-bold";
  if (font.bold) return font.italic ? "bold-italic" : "bold";
  return "regular";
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

std::string Window() {
  std::ostringstream html;
  const Sheet initial;
  const auto controls = Controls();
  // Labels, then lines, then the boxes and buttons in tab order: later ones
  // are drawn on top, so boxes cover the labels that reach into them, and the
  // document order is the keyboard's and a screen reader's order.
  for (const Control& c : controls) {
    if (c.kind != Kind::Label) continue;
    std::string style = Box(c.left, c.top, c.width, c.height) + Font(c.font);
    if (c.centred) style += ";text-align:center";
    const std::string classes = c.colour ? "label " + ColourClass(*c.colour) : "label";
    html << "<div id=\"" << Id(c) << "\" class=\"" << classes << "\" style=\"" << style << "\">";
    if (std::string_view(c.text) == kOhm) {
      html << "<span aria-hidden=\"true\">" << kOhm << "</span><span class=\"unseen\">" << SpokenUnit(c) << "</span>";
    } else {
      html << Escape(c.text);
    }
    html << "</div>\n";
  }
  for (const Separator& line : Lines()) {
    html << "<div id=\"" << line.name << "\" class=\"line\" style=\"left:" << Px(line.x1) << "px;top:" << Px(line.y1)
         << "px;width:" << Px(line.x2 - line.x1) << "px;height:1px\"></div>\n";
  }
  std::vector<const Control*> focusable;
  for (const Control& c : controls) {
    if (c.kind != Kind::Label) focusable.push_back(&c);
  }
  std::sort(focusable.begin(), focusable.end(),
            [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
  for (const Control* c : focusable) {
    const std::string style = Box(c->left, c->top, c->width, c->height) + Font(c->font);
    const Words words = c->field ? WordsFor(*c->field) : WordsFor(*c->group);
    const std::string id = Id(*c);
    if (c->field) {
      html << "<input id=\"" << id << "\" type=\"text\" data-field=\"" << static_cast<int>(*c->field)
           << "\" value=\"" << Escape(initial[*c->field]) << "\" aria-label=\"" << Escape(words.name)
           << "\" aria-describedby=\"" << id << "-about\" autocomplete=\"off\" autocapitalize=\"off\""
           << " spellcheck=\"false\"" << (c->kind == Kind::LockedTextBox ? " readonly" : "") << " style=\"" << style
           << "\">\n";
    } else {
      html << "<button id=\"" << id << "\" type=\"button\" data-group=\"" << static_cast<int>(*c->group)
           << "\" aria-label=\"" << Escape(words.name) << "\" aria-describedby=\"" << id << "-about\" style=\""
           << style << "\">" << Escape(c->text) << "</button>\n";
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

int main(int argc, char** argv) {
  using namespace rzy;
  if (argc == 4 && std::string_view(argv[1]) == "--characters") {
    std::ofstream out(argv[3], std::ios::binary);
    out << CharactersOf(argv[2]) << "\n";
    return out ? 0 : 1;
  }
  if (argc != 10) {
    std::cerr << "usage: page_gen OUT TEMPLATE CSS SCRIPT MODULE REGULAR BOLD BOLD_ITALIC NARROW_BOLD\n"
                 "       page_gen --characters FACE OUT\n";
    return 2;
  }
  try {
    const std::string module = Read(argv[5]);
    if (module.find("</script") != std::string::npos) throw std::runtime_error("the module holds </script");
    const std::map<std::string, std::string> colours = {
        {"FACE", Css(kFace)},
        {"LINE", Css(kLineGrey)},
        {"COLOURS", ColourRules()},
        {"FAILURE", Css(kFailureRed)},
        {"DARK_FACE", Css(kDarkFace)},
        {"DARK_TEXT", Css(kDarkText)},
        {"DARK_BOX", Css(kDarkBox)},
        {"DARK_BUTTON", Css(kDarkButton)},
        {"DARK_FAILURE", Css(ReadableOn(kFailureRed, kDarkFace))},
        {"WIDTH", std::to_string(Px(kClientTwips.width))},
        {"HEIGHT", std::to_string(Px(kClientTwips.height))},
    };
    const std::string page = Fill(Read(argv[2]), {
                                                     {"STYLE", Fill(Read(argv[3]), colours)},
                                                     {"FONTS", Fonts(argv[6], argv[7], argv[8], argv[9])},
                                                     {"WINDOW", Window()},
                                                     {"SCRIPT", Fill(Read(argv[4]), colours)},
                                                     {"MODULE", module},
                                                     {"NAME", kWindowName},
                                                 });
    std::ofstream out(argv[1], std::ios::binary);
    out << page;
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "page_gen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
