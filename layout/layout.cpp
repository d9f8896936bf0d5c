#include "layout/layout.h"

#include "layout/words.h"

namespace rzy {
namespace {

using F = Field;
using K = Kind;
using B = Block;

constexpr std::optional<Rgb> kSystemColour = std::nullopt;

constexpr Control Label(Block block, const char* name, int index, const char* caption, int left, int top, int width,
                            int tabIndex) {
  return {name, index, K::Label, caption, left, top, width, 375, tabIndex, kLabelFont, kSystemColour, false,
          std::nullopt, std::nullopt, block};
}

// The initial texts of the boxes are the sheet's own.
constexpr Control Box(Block block, F field, Kind kind, int left, int top, int width, int tabIndex) {
  return {nullptr, -1, kind, nullptr, left, top, width, 420, tabIndex, kBoxFont, kSystemColour, true,
          field, std::nullopt, block};
}
constexpr Control Typed(Block block, F field, int left, int top, int tabIndex) {
  return Box(block, field, K::TextBox, left, top, 1335, tabIndex);
}
constexpr Control Result(F field, int top, int tabIndex) {
  return Box(Block::Results, field, K::LockedTextBox, 9120, top, 1335, tabIndex);
}

constexpr Control Calculate(Block block, const char* name, Group group, int top, int tabIndex) {
  return {name, -1, K::Button, "Calculate", 5040, top, 1215, 495, tabIndex, kBoxFont, kSystemColour, true,
          std::nullopt, group, block};
}

constexpr Control Banner(Block block, const char* name, const char* caption, int left, int top, int width, int height,
                             int tabIndex, FontStyle font, Rgb colour) {
  return {name, -1, K::Label, caption, left, top, width, height, tabIndex, font, colour, true,
          std::nullopt, std::nullopt, block};
}

constexpr std::array kControls = {
    // Reference row and title.
    Label(B::Reference, "Label1", 0, "Reference Z", 840, 360, 1695, 1),
    Box(B::Reference, F::Zo, K::TextBox, 2640, 240, 975, 0),
    Banner(B::Title, "TITLE", "REFLECTION  -  IMPEDANCE - ADMITTANCE", 4320, 240, 6495, 495, 33, kTitleFont, kTitleRed),

    // Reflection group.
    Label(B::Reflection, "Label2", 1, "Reflection Mag", 480, 1320, 1935, 4),
    Typed(B::Reflection, F::RhoMagIn, 2640, 1200, 2),
    Label(B::Reflection, "Label2", 0, "Reflection Angle", 480, 1920, 2055, 5),
    Typed(B::Reflection, F::RhoAngIn, 2640, 1800, 3),
    Calculate(B::Reflection, "Reflection", Group::Reflection, 1440, 12),

    // Impedance group.
    Label(B::Impedance, "Label8", 0, "Resistance", 840, 2760, 1455, 15),
    Typed(B::Impedance, F::R_In, 2640, 2640, 13),
    Label(B::Impedance, "Label10", 1, kOhm, 4080, 2760, 255, 17),
    Label(B::Impedance, "Label9", 0, "Reactance", 840, 3240, 1455, 16),
    Typed(B::Impedance, F::X_In, 2640, 3120, 14),
    Label(B::Impedance, "Label11", 1, kOhm, 4080, 3240, 255, 18),
    Calculate(B::Impedance, "Impedance", Group::Impedance, 2880, 19),

    // Admittance group.
    Label(B::Admittance, "Label19", 1, "Conductance", 840, 3840, 1695, 40),
    Typed(B::Admittance, F::G_In, 2640, 3720, 36),
    Label(B::Admittance, "Label21", 0, "mS", 4080, 3840, 495, 38),
    Label(B::Admittance, "Label20", 1, "Susceptance", 840, 4320, 1695, 39),
    Typed(B::Admittance, F::B_In, 2640, 4200, 35),
    Label(B::Admittance, "Label22", 0, "mS", 4080, 4320, 495, 37),
    Calculate(B::Admittance, "Admittance", Group::Admittance, 3960, 41),

    // Return-loss group: the angle box comes before the loss box in the tab order.
    Label(B::ReturnLoss, "Label16", 0, "Return Loss", 480, 5160, 1935, 30),
    Typed(B::ReturnLoss, F::RetLossIn, 2640, 5040, 29),
    Label(B::ReturnLoss, "Label18", 1, "dB", 4200, 5160, 375, 31),
    Label(B::ReturnLoss, "Label17", 0, "Reflection Angle", 480, 5760, 2175, 28),
    Typed(B::ReturnLoss, F::RetLossAngIn, 2640, 5640, 27),
    Calculate(B::ReturnLoss, "ReturnLoss", Group::ReturnLoss, 5280, 32),

    // Result column.
    Label(B::Results, "Label4", 2, "Resistance", 7320, 1320, 1455, 8),
    Result(F::R_Out, 1200, 6),
    Label(B::Results, "Label6", 0, kOhm, 10680, 1320, 255, 10),
    Label(B::Results, "Label5", 3, "Reactance", 7320, 1920, 1455, 9),
    Result(F::X_Out, 1800, 7),
    Label(B::Results, "Label7", 0, kOhm, 10680, 1920, 255, 11),
    Label(B::Results, "Label12", 4, "Return Loss", 6960, 2880, 2295, 25),
    Result(F::RetLossOut, 2760, 24),
    Label(B::Results, "Label15", 0, "dB", 10680, 2880, 375, 26),
    Label(B::Results, "Label13", 2, "Reflection Mag", 6960, 3480, 1935, 22),
    Result(F::RhoMagOut, 3360, 20),
    Label(B::Results, "Label14", 3, "Reflection Angle", 6960, 4080, 2055, 23),
    Result(F::RhoAngOut, 3960, 21),

    // The maker's labels.
    Banner(B::Maker, "ZORVEL", "ZORVEL", 7680, 5280, 2295, 375, 34, kMakerFont, kMakerBlue),
    Banner(B::Maker, "web_address", kWebAddress, 7680, 5760, 2295, 375, 42, kAddressFont, kMakerBlue),
};

constexpr std::array kLines = {
    Separator{"Line1", 360, 2400, 11040, 2400},
    Separator{"Line3", 360, 3600, 4320, 3600},
    Separator{"Line2", 360, 4800, 11040, 4800},
};

}  // namespace

std::span<const Control> Controls() { return kControls; }
std::span<const Separator> Lines() { return kLines; }

namespace {

// The label on the box's row nearest to it on one side: the label's middle
// lies within the box's height.
const Control* NearestLabel(const Control& box, bool toTheLeft) {
  const Control* nearest = nullptr;
  int gap = 0;
  for (const Control& label : kControls) {
    const int middle = label.top + label.height / 2;
    if (label.kind != Kind::Label || middle < box.top || middle > box.top + box.height) continue;
    const int distance = toTheLeft ? box.left - label.left : label.left - box.left;
    if (distance > 0 && (nearest == nullptr || distance < gap)) {
      nearest = &label;
      gap = distance;
    }
  }
  return nearest;
}

}  // namespace

const Control* CaptionOf(const Control& box) { return NearestLabel(box, true); }

const Control* UnitOf(const Control& box) {
  const Control* label = NearestLabel(box, false);
  return label != nullptr && SpokenUnit(*label) != nullptr ? label : nullptr;
}

}  // namespace rzy
