#pragma once

// The calculator's whole state: the texts of the window's fourteen fields.
// Commands read and write these texts; no number survives a press except as text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rzy {

enum class Field : std::uint8_t {
  Zo,
  RhoMagIn,
  RhoAngIn,
  R_In,
  X_In,
  G_In,
  B_In,
  RetLossIn,
  RetLossAngIn,
  R_Out,
  X_Out,
  RetLossOut,
  RhoMagOut,
  RhoAngOut,
};

inline constexpr std::array kAllFields = {
    Field::Zo,        Field::RhoMagIn,     Field::RhoAngIn, Field::R_In,
    Field::X_In,      Field::G_In,         Field::B_In,     Field::RetLossIn,
    Field::RetLossAngIn, Field::R_Out,     Field::X_Out,    Field::RetLossOut,
    Field::RhoMagOut, Field::RhoAngOut,
};

inline constexpr std::size_t kFieldCount = kAllFields.size();

// The four input groups, each with its own Calculate button and command.
// The order is the window's (and the Windows program's control ids).
enum class Group : std::uint8_t { Reflection, Impedance, Admittance, ReturnLoss };

inline constexpr std::array kAllGroups = {Group::Reflection, Group::Impedance, Group::Admittance,
                                          Group::ReturnLoss};

// The group's button name ("ReturnLoss"), as the window's button is named.
std::string_view GroupName(Group group);

// The two fields the user types for the group, besides Zo, in the window's
// tab order: the Admittance group's B_In comes before G_In, the Return-loss
// group's angle before the loss.
std::array<Field, 2> InputsOf(Group group);

// The field's name, as the window's text box is named ("RhoMagIn").
std::string_view FieldName(Field field);

// True for the five read-only result fields.
bool IsResult(Field field);

class Sheet {
 public:
  // A fresh sheet: "50.0" in Zo and "0.0" everywhere else.
  Sheet();

  std::string& operator[](Field field) { return texts_[Index(field)]; }
  const std::string& operator[](Field field) const { return texts_[Index(field)]; }

  friend bool operator==(const Sheet&, const Sheet&) = default;

 private:
  static constexpr std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

  std::array<std::string, kFieldCount> texts_;
};

}  // namespace rzy
