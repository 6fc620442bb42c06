#pragma once
// The command table: what each menu item does, keyed by its ItemKey.

#include "screen/types.h"

namespace luntar::shell {

struct Program;

using Command = void (*)(Program&);

// The command of an item chosen with Enter, or nullptr for an item that has
// none (the box openers, "<ESC> Resume Job") and for unknown keys.
Command FindCommand(screen::ItemKey key);

}  // namespace luntar::shell
