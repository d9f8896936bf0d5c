#include "commands/press.h"

#include "commands/commands.h"
#include "layout/words.h"

namespace rzy {

Pressed Press(Group group, const Sheet& shown) {
  Pressed pressed;
  pressed.sheet = shown;
  const Outcome outcome = Calculate(group, pressed.sheet);
  if (!outcome) {
    // Calculate names a field on every failure; Zo only guards the type.
    pressed.failure = Failure{outcome.kind(), outcome.reason(), outcome.field().value_or(Field::Zo)};
    return pressed;
  }
  for (const Field field : kAllFields) {
    if (pressed.sheet[field] != shown[field]) pressed.changes.push_back({field, pressed.sheet[field]});
  }
  pressed.phrase = ResultPhrase(pressed.sheet);
  if (const std::optional<Figures> figures = FiguresOf(pressed.sheet)) pressed.figures = TextsOf(*figures);
  return pressed;
}

}  // namespace rzy
