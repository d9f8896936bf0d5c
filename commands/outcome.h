#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/sheet.h"

namespace rzy {

// Why a press stopped, for front ends and tests to act on without reading
// the reason's words.
enum class FailureKind : std::uint8_t {
  None,                // the press succeeded
  ZoIsZero,            // Zo reads 0
  NumberTooLarge,      // a typed number is beyond the double range
  ResultTooLarge,      // a step's result leaves the double range
  ShortCircuit,        // R and X both show 0.00: the admittance is infinite
  InfiniteReflection,  // R = -Zo with X = 0
};

// The kind's name in the code ("ShortCircuit"), for tables and logs.
constexpr const char* FailureKindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::None: return "None";
    case FailureKind::ZoIsZero: return "ZoIsZero";
    case FailureKind::NumberTooLarge: return "NumberTooLarge";
    case FailureKind::ResultTooLarge: return "ResultTooLarge";
    case FailureKind::ShortCircuit: return "ShortCircuit";
    case FailureKind::InfiniteReflection: return "InfiniteReflection";
  }
  return "";
}

inline constexpr std::array kAllFailureKinds = {FailureKind::ZoIsZero,       FailureKind::NumberTooLarge,
                                                FailureKind::ResultTooLarge, FailureKind::ShortCircuit,
                                                FailureKind::InfiniteReflection};

// How a press ended. A command that meets an input it cannot compute stops at
// that step, writes nothing after it, and the reason says in plain words what
// is wrong; Calculate then puts back every field as it was before the press.
class Outcome {
 public:
  static Outcome Success() { return Outcome(); }
  static Outcome Failure(FailureKind kind, std::string reason, std::optional<Field> field = std::nullopt) {
    Outcome outcome;
    outcome.kind_ = kind;
    outcome.reason_ = std::move(reason);
    outcome.field_ = field;
    return outcome;
  }

  bool ok() const { return kind_ == FailureKind::None; }
  explicit operator bool() const { return ok(); }

  FailureKind kind() const { return kind_; }
  // Empty on success.
  const std::string& reason() const { return reason_; }
  // The typed field to mend. A single command names it where its step knows;
  // Calculate always names one on failure, so that the window can take the
  // user there.
  std::optional<Field> field() const { return field_; }

  // The same failure, leading to another field.
  Outcome WithField(Field field) const {
    Outcome outcome = *this;
    outcome.field_ = field;
    return outcome;
  }

 private:
  Outcome() = default;

  FailureKind kind_ = FailureKind::None;
  std::string reason_;
  std::optional<Field> field_;
};

}  // namespace rzy
