/*
 * Splits a tool command's arguments into positional ones, valued options and flags, then answers
 * lookups on the result. Parse walks the list once, and Value and Number read only what it stored.
 * A failure comes back as an empty optional with the reason in `error`.
 */
#include "apps/tavron-levels/ToolArguments.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace tavron::levels {

std::optional<ToolArguments> ToolArguments::Parse(const std::vector<std::string>& args, const Accepted& accepted,
                                                  std::string& error) {
  ToolArguments parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "--" and single-dash words such as "-3" stay positional.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      parsed.positional_.push_back(arg);
      continue;
    }
    const size_t equals = arg.find('=');
    // In "--as=x" the '=' is at 4, so the name is the 4 - 2 = 2 characters after the dashes.
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (accepted.flags.count(name)) {
      if (equals != std::string::npos) {
        error = "option --" + name + " takes no value";
        return std::nullopt;
      }
      parsed.flags_.insert(name);
    } else if (accepted.valued.count(name)) {
      if (equals != std::string::npos) {
        parsed.values_[name] = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // Takes the next argument whatever it looks like; moving i on keeps it from being read
        // again as an option.
        parsed.values_[name] = args[++i];
      } else {
        error = "option --" + name + " needs a value";
        return std::nullopt;
      }
    } else {
      error = "unknown option --" + name;
      return std::nullopt;
    }
  }
  return parsed;
}

std::optional<std::string> ToolArguments::Value(const std::string& option) const {
  const auto it = values_.find(option);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> ToolArguments::Number(const std::string& option, double fallback, double min, double max,
                                             std::string& error) const {
  const auto text = Value(option);
  if (!text) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  // strtod stops where the number ends, so "12px" leaves `end` at 'p' and is refused. Empty text
  // needs its own test, because there `end` is already at the terminator.
  if (text->empty() || *end != '\0' || !std::isfinite(value) || value < min || value > max) {
    error = fmt::format("option --{}: expected a number from {} to {}, found \"{}\"", option, min, max, *text);
    return std::nullopt;
  }
  return value;
}

}  // namespace tavron::levels
