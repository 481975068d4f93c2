// The command table: which operation each command character runs. A
// character that is not here fails: among them ^A ^C ^I ^J ^K ^N ^O ^P ^Q
// ^R ^S ^T ^V ^W ^X ^Z, Escape, ^\ and ^_, the digits 1 to 9, # * = K Q V
// \ _ g q, and every code from 128 up.
#include <array>

#include "shell/dispatch_commands.h"

namespace zu {

namespace {

// A short list of character and handler pairs is expanded at compile time into an array indexed by
// character code, so finding a command is one array read with no search. Codes without a pair stay
// null, and commandHandler passes that null on, so its result has to be tested before it is
// called. Characters that share a handler, such as p and P, are told apart inside it by the key
// field of DispatchedCommand.
struct CommandEntry {
    unsigned char key;
    CommandHandler run;
};

// Holds only for characters from '@' to '_': 'B' (66) gives 2 and ']' (93) gives 29, but a
// lower-case 'b' (98) would give 34, the code of the double quote.
constexpr unsigned char ctrl(char c) { return static_cast<unsigned char>(c - '@'); }

// The order of entries does not affect lookup, but if a character were listed twice the later
// entry would silently win.
constexpr CommandEntry COMMANDS[] = {
    {ctrl('B'), runPageBackward},
    {ctrl('D'), runHalfPageDown},
    {ctrl('E'), runWindowDown},
    {ctrl('F'), runPageForward},
    {ctrl('G'), runFileInformation},
    {ctrl('H'), runMoveLeft},
    {ctrl('L'), runRedraw},
    {ctrl('M'), runLineDown},
    {ctrl('U'), runHalfPageUp},
    {ctrl('Y'), runWindowUp},
    {ctrl(']'), runTagAtCursor},
    {ctrl('^'), runAlternateFile},
    {' ', runMoveRight},
    {'!', runFilter},
    {'"', runSelectRegister},
    {'$', runLineEnd},
    {'%', runMatchBracket},
    {'&', runRepeatSubstitute},
    {'\'', runMarkLine},
    {'(', runSentence},
    {')', runSentence},
    {'+', runLineDown},
    {',', runRepeatFind},
    {'-', runLineUp},
    {'.', runRepeat},
    {'/', runSearch},
    {'0', runColumnZero},
    {':', runLineCommandTyped},
    {';', runRepeatFind},
    {'<', runShift},
    {'>', runShift},
    {'?', runSearch},
    {'@', runMacro},
    {'A', runAppendAtEnd},
    {'B', runWordMotion},
    {'C', runChangeToEnd},
    {'D', runDeleteToEnd},
    {'E', runWordMotion},
    {'F', runCharFind},
    {'G', runGotoLine},
    {'H', runWindowTop},
    {'I', runInsertAtStart},
    {'J', runJoin},
    {'L', runWindowBottom},
    {'M', runWindowMiddle},
    {'N', runSearchAgain},
    {'O', runOpenLine},
    {'P', runPut},
    {'R', runReplaceMode},
    {'S', runSubstituteLines},
    {'T', runCharFind},
    {'U', runRestoreLine},
    {'W', runWordMotion},
    {'X', runDeleteBefore},
    {'Y', runYankLines},
    {'Z', runWriteAndQuit},
    {'[', runSection},
    {']', runSection},
    {'^', runFirstWord},
    {'`', runMarkPosition},
    {'a', runAppend},
    {'b', runWordMotion},
    {'c', runChange},
    {'d', runDelete},
    {'e', runWordMotion},
    {'f', runCharFind},
    {'h', runMoveLeft},
    {'i', runInsert},
    {'j', runMoveDown},
    {'k', runMoveUp},
    {'l', runMoveRight},
    {'m', runSetMark},
    {'n', runSearchAgain},
    {'o', runOpenLine},
    {'p', runPut},
    {'r', runReplaceChar},
    {'s', runSubstituteChars},
    {'t', runCharFind},
    {'u', runUndo},
    {'v', runVersion},
    {'w', runWordMotion},
    {'x', runDeleteUnder},
    {'y', runYank},
    {'z', runWindowPlacement},
    {'{', runParagraph},
    {'|', runScreenColumn},
    {'}', runParagraph},
    {'~', runToggleCase},
    {127, runMoveLeft},
};

// The empty braces null all 256 slots before the listed ones are filled.
constexpr std::array<CommandHandler, 256> buildTable() {
    std::array<CommandHandler, 256> table{};
    for (const CommandEntry& entry : COMMANDS) table[entry.key] = entry.run;
    return table;
}

constexpr std::array<CommandHandler, 256> TABLE = buildTable();

}  // namespace

// The parameter type keeps the index within 0 to 255, so no range check is needed: a signed char
// of -56 arrives as 200 and gives null.
CommandHandler commandHandler(unsigned char key) { return TABLE[key]; }

}  // namespace zu
