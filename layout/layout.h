#pragma once

// The window's stored layout: every control with its place and size in
// twips, its text, font, colour and tab index. No toolkit: every front end
// builds its window from this one table.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/sheet.h"

namespace rzy {

// 1440 twips make an inch; at 96 dots per inch 15 make one logical pixel.
constexpr int Px(int twips) { return twips / 15; }

struct Size {
  int width;
  int height;
};
// The client area.
inline constexpr Size kClientTwips = {11355, 6390};

enum class Kind { TextBox, LockedTextBox, Button, Label };

// The faces the table names; each front end maps them where they are missing.
inline constexpr const char* kSansSerif = "MS Sans Serif";
inline constexpr const char* kArial = "Arial";
inline constexpr const char* kArialNarrow = "Arial Narrow";

struct FontStyle {
  const char* face;
  int points;
  bool bold;
  bool italic;
};

inline constexpr FontStyle kBoxFont = {kSansSerif, 12, false, false};
inline constexpr FontStyle kLabelFont = {kSansSerif, 12, true, false};
inline constexpr FontStyle kTitleFont = {kArialNarrow, 18, true, false};
inline constexpr FontStyle kMakerFont = {kArial, 18, true, true};
inline constexpr FontStyle kAddressFont = {kArial, 12, true, false};

// The part of the window a control belongs to, in the order a narrow screen
// stacks them: the title, the reference impedance, each input group with its
// button, the result column and the maker's labels.
enum class Block { Title, Reference, Reflection, Impedance, Admittance, ReturnLoss, Results, Maker };
inline constexpr std::array kAllBlocks = {Block::Title,      Block::Reference,  Block::Reflection, Block::Impedance,
                                          Block::Admittance, Block::ReturnLoss, Block::Results,    Block::Maker};

struct Rgb {
  std::uint8_t red, green, blue;
};
inline constexpr Rgb kTitleRed = {192, 0, 0};
inline constexpr Rgb kMakerBlue = {0, 0, 192};
inline constexpr Rgb kLineGrey = {128, 128, 128};

struct Control {
  const char* name;
  int index;  // the member's index in its label array, or -1
  Kind kind;
  const char* text;  // caption, or a text box's initial text
  int left, top, width, height;  // twips
  int tabIndex;
  FontStyle font;
  std::optional<Rgb> colour;  // else the system's text colour
  bool centred;               // labels only; text boxes are always centred
  std::optional<Field> field;  // the sheet field a text box shows
  std::optional<Group> group;  // the group a button calculates from
  Block block;
};

struct Separator {
  const char* name;
  int x1, y1, x2, y2;  // twips
};

// The ohm sign, drawn in a font that has it where the label font does not.
inline constexpr const char* kOhm = "\u03A9";

// The maker's web address: a reserved documentation domain, so that no real
// site is implied.
inline constexpr const char* kWebAddress = "zorvel.example";

std::span<const Control> Controls();
std::span<const Separator> Lines();

// The labels that belong to a box, found on its row of the table: its
// caption, the nearest label to its left, and its unit (Ω, mS or dB), the
// nearest label to its right where that is a unit. Null where there is none.
const Control* CaptionOf(const Control& box);
const Control* UnitOf(const Control& box);

}  // namespace rzy
