#pragma once
// Game code never sees an exception thrown out of a routine or a task: it is written to
// stderr and ends that coroutine only.

namespace eng::detail {

// Call from inside a catch handler (or unhandled_exception); `who` names the coroutine kind.
void ReportUncaughtException(const char* who) noexcept;

// For misuse that is not worth ending anything over (an empty routine handed over).
void ReportRoutineMisuse(const char* message) noexcept;

}  // namespace eng::detail
