// A buffer of given lines built directly, for tests of the pieces that work
// on the line list without a whole editor.
#pragma once
#include <string>
#include <vector>

namespace zu::test {

// Fresh sentinels and the lines (each given without its newline), all from
// the editor's heap; the cursor on line 0, column 0.
void buildTestBuffer(const std::vector<std::string>& lines);

}  // namespace zu::test
