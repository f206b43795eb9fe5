#pragma once
// What the program counts as memory running out, in one place: std::bad_alloc, and
// std::length_error, which a container throws for a size it can never take (a count read
// from a file, a text grown past what a string can hold): memory this command cannot have
// either. Every catch that stands for memory running out asks this predicate, so a new
// kind of failure is added here once and every guard follows.
#include <exception>
#include <new>
#include <stdexcept>

namespace Memory {

// Whether the exception being handled (inside a catch block) is memory running out.
// Outside a catch block: false. It asks by throwing the handled exception again, which takes
// no memory (std::rethrow_exception allocates for the exception it throws), so it answers
// also where nothing at all is left.
inline bool RanOut() noexcept {
  if (!std::current_exception()) return false;
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const std::length_error&) {
    return true;
  } catch (...) {
  }
  return false;
}

// Runs work and answers whether it ran to its end; memory running out in it ends it
// there (false), and any other failure goes on to the caller. A catch that only swallows
// memory running out is written as this.
template <class F>
bool UnlessOutOfMemory(F&& work) {
  try {
    work();
    return true;
  } catch (...) {
    if (!RanOut()) throw;
  }
  return false;
}

}  // namespace Memory
