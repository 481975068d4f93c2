// The map, unmap, map!, unmap!, ab and unab commands: adding to, taking
// from and listing a key table (text/key_table.h).
#pragma once

#include "text/key_table.h"

namespace zu {

// action 'u' takes the key named by rest off table, anything else adds
// the entry rest describes, or lists the table when rest names none;
// kindName names an entry in the messages. rest is the line command after
// its word.
int tableCommand(KeyTable table, char action, const char* kindName, const char* rest);

}  // namespace zu
