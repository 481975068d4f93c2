// A global (a flag, an option, a state word) that an operation sets for its
// own duration and must give back on every way out, a command abandoned
// by Ctrl-C or a pattern error included: the way out is an exception, so
// only a destructor is sure to run.
#pragma once

namespace zu {

// Sets place to during for the lifetime of the guard. At the end it gets
// back what it held before, or, given afterwards, that fixed value: some
// flags are known to be off outside the operation whatever they were when
// it began (a flag left on by an abandoned command is put right then).
template <typename T>
struct ScopedValue {
    T& place;
    T after;
    ScopedValue(T& p, T during) : place(p), after(p) { place = during; }
    ScopedValue(T& p, T during, T afterwards) : place(p), after(afterwards) { place = during; }
    ~ScopedValue() { place = after; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
};

}  // namespace zu
