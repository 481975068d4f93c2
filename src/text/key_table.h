// Key tables: command-mode and input-mode maps, abbreviations, the file
// list and the files already backed up, all one small container of texts
// on the guarded heap. The commands over them are linecmd/map_commands.h;
// @ is edit/register_macro.h.
#pragma once
#include <cstdint>

#include "base/outcome.h"

#include "text/text_state.h"

namespace zu {

struct KeyEntry {
    char* name;
    char* key;
    char* value;
    KeyEntry* prev;
    KeyEntry* next;
};
// A table is referred to by its head sentinel.
using KeyTable = KeyEntry*;

inline KeyTable& commandMaps = textLayerState.commandMaps;
inline KeyTable& inputMaps = textLayerState.inputMaps;
inline KeyTable& abbreviations = textLayerState.abbreviations;
inline KeyTable& fileList = textLayerState.fileList;
inline KeyTable& backedUpFiles = textLayerState.backedUpFiles;
// The register @@ runs again (edit/register_macro.h).
inline char& lastMacroRegister = textLayerState.lastMacroRegister;

constexpr int LIST_PAGE_LINES = 23;

KeyTable newKeyTable();
// The five tables, empty, in their order, and the default cursor-key maps.
void createKeyTables();
void addDefaultMaps();

void keyTableAdd(KeyTable table, const char* name, const char* key, const char* value);
int keyTableDelete(KeyTable table, const char* key);
std::int16_t keyTableCount(KeyTable table);
// Entry n (from 1) copied out; failed when there is none. Output buffers
// hold outSize bytes each; longer texts are cut to fit.
Outcome keyTableGet(KeyTable table, std::int16_t n, char* nameOut, char* keyOut, char* valueOut,
                int outSize);
// -1 no key begins with text, 0 text begins a longer key, else the position
// of the exact match, whose value is copied to valueOut (may be null).
std::int16_t keyTableFind(KeyTable table, const char* text, char* valueOut, int outSize);

}  // namespace zu
