#pragma once

// One press of a group's Calculate button, as every front end makes it: the
// texts the boxes show go in; what comes out is all a front end needs to
// update its window, so that it only moves texts and focus.

#include <optional>
#include <string>
#include <vector>

#include "commands/outcome.h"
#include "core/sheet.h"
#include "figures/figures.h"

namespace rzy {

// Why a press failed and where the user mends it.
struct Failure {
  FailureKind kind = FailureKind::None;
  std::string reason;  // the message to show, in plain words
  Field field = Field::Zo;  // the box to take the user to, its text selected
};

// A box whose text the press changed, and its new text.
struct Change {
  Field field = Field::Zo;
  std::string text;
};

struct Pressed {
  std::optional<Failure> failure;  // empty when the press succeeded
  Sheet sheet;                     // what the boxes show afterwards
  std::vector<Change> changes;     // in field order; none after a failure
  std::string phrase;              // the results for a screen reader; empty after a failure
  FigureTexts figures;             // the details' texts after a success; all empty after a failure

  bool ok() const { return !failure.has_value(); }
};

// Presses the group's button on the sheet the boxes show.
Pressed Press(Group group, const Sheet& shown);

}  // namespace rzy
