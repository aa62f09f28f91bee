/*
 * Formats coroutine failures and misuse as prefixed lines on stderr.
 */
#include "engine/routine/detail/UncaughtException.h"

#include <cstdio>
#include <exception>

namespace eng::detail {

void ReportUncaughtException(const char* who) noexcept {
  try {
    // Rethrows the exception being handled to recover its type; with none being handled, this ends
    // in std::terminate.
    throw;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "[routine] %s ended with an exception: %s\n", who, error.what());
  } catch (...) {
    std::fprintf(stderr, "[routine] %s ended with an exception of unknown type\n", who);
  }
}

void ReportRoutineMisuse(const char* message) noexcept {
  std::fprintf(stderr, "[routine] %s\n", message);
}

}  // namespace eng::detail
