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

inline constexpr std::size_t kFieldCount = 14;

inline constexpr std::array<Field, kFieldCount> kAllFields = {
    Field::Zo,        Field::RhoMagIn,     Field::RhoAngIn, Field::R_In,
    Field::X_In,      Field::G_In,         Field::B_In,     Field::RetLossIn,
    Field::RetLossAngIn, Field::R_Out,     Field::X_Out,    Field::RetLossOut,
    Field::RhoMagOut, Field::RhoAngOut,
};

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
