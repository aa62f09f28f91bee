#pragma once
// The command line of one tool command: positional arguments, and options given as
// "--name value" or "--name=value" (or "--flag" alone). Options are checked against the
// command's own list, so a misspelt one is an error that names it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavron::levels {

class ToolArguments {
 public:
  struct Accepted {
    std::set<std::string> valued;  // options that take a value
    std::set<std::string> flags;   // options that stand alone
  };

  // Null with `error` set when the arguments do not fit `accepted`.
  static std::optional<ToolArguments> Parse(const std::vector<std::string>& args, const Accepted& accepted, std::string& error);

  const std::vector<std::string>& positional() const { return positional_; }
  bool Has(const std::string& option) const { return values_.count(option) || flags_.count(option); }
  std::optional<std::string> Value(const std::string& option) const;
  // A number option; null with `error` set when given but not a number in [min, max].
  std::optional<double> Number(const std::string& option, double fallback, double min, double max,
                               std::string& error) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
};

}  // namespace tavron::levels
