// The map, unmap, map!, unmap!, ab and unab commands: adding to, taking
// from and listing a key table (text/key_table.h).
#pragma once

#include "base/outcome.h"
#include "text/key_table.h"

namespace zu {

// What a table command does: add the entry rest describes (or list the
// table when rest names none), or take the key named by rest off it.
enum class TableAction : char { add, remove };
// kindName names an entry in the messages. rest is the line command after
// its word.
Outcome tableCommand(KeyTable table, TableAction action, const char* kindName, const char* rest);

}  // namespace zu
