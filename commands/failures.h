#pragma once

// The reasons a command stops, each with its plain words.

#include <initializer_list>
#include <optional>

#include "commands/outcome.h"
#include "core/sheet.h"

namespace rzy::steps {

// NormalizeField on each field in turn, stopping at the first whose number
// is beyond range (that field keeps what the user typed).
Outcome Normalize(Sheet& sheet, std::initializer_list<Field> fields);

Outcome ZoIsZero();
Outcome ShortCircuit();
Outcome InfiniteReflection();
// A step's result leaves the range of numbers; field is where to look, if known.
Outcome TooLarge(std::optional<Field> field = std::nullopt);

}  // namespace rzy::steps
