#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/sheet.h"

namespace rzy {

// How a press ended. A command that meets an input it cannot compute stops at
// that step: the fields it wrote before keep their new texts, nothing after is
// written, and the reason says in plain words what is wrong.
class Outcome {
 public:
  static Outcome Success() { return Outcome(); }
  static Outcome Failure(std::string reason, std::optional<Field> field = std::nullopt) {
    Outcome outcome;
    outcome.reason_ = std::move(reason);
    outcome.field_ = field;
    return outcome;
  }

  bool ok() const { return reason_.empty(); }
  explicit operator bool() const { return ok(); }

  // Empty on success.
  const std::string& reason() const { return reason_; }
  // The typed field the failure comes from, where there is one, so that the
  // window can take the user there.
  std::optional<Field> field() const { return field_; }

 private:
  Outcome() = default;

  std::string reason_;
  std::optional<Field> field_;
};

}  // namespace rzy
