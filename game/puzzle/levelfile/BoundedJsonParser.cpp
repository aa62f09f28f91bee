#include "game/puzzle/levelfile/BoundedJsonParser.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "game/puzzle/levelfile/LevelFileError.h"

namespace VelkGames::Tavron::Levels {

namespace {

using json = nlohmann::json;
// The library's own tree builder; its callback-taking sibling searches the parent for the
// value it drops at every closing bracket, which makes a long list cost the square of its
// length, so the checks below wrap this one instead.
using TreeBuilder = nlohmann::detail::json_sax_dom_parser<json>;

struct Refusal {
  BoundedJsonParser::Error error;
};

// Forwards every event to the tree builder, counting and checking on the way.
class CheckingSax {
 public:
  CheckingSax(json& result, const JsonBounds& bounds, const BoundedJsonParser::DuplicateKeyHandler& onDuplicate)
      : builder_(result, /*allow_exceptions=*/true), bounds_(bounds), onDuplicate_(onDuplicate) {}

  bool null() { return Value() && builder_.null(); }
  bool boolean(bool value) { return Value() && builder_.boolean(value); }
  bool number_integer(json::number_integer_t value) { return Value() && builder_.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Value() && builder_.number_unsigned(value); }
  bool number_float(json::number_float_t value, const std::string& text) {
    return Value() && builder_.number_float(value, text);
  }
  bool string(std::string& value) { return Value() && builder_.string(value); }
  bool binary(json::binary_t& value) { return Value() && builder_.binary(value); }

  bool start_object(std::size_t size) {
    Open(false);
    return builder_.start_object(size);
  }
  bool key(std::string& key) {
    Container& object = open_.back();
    if (++object.count > bounds_.maxObjectKeys)
      throw Refusal{{PathOfInnermost(), fmt::format("holds more than {} keys; at most {} are allowed",
                                                    bounds_.maxObjectKeys, bounds_.maxObjectKeys)}};
    object.lastKey = key;
    if (!object.keys.insert(key).second && onDuplicate_) onDuplicate_(PathOfInnermost(), key);
    return builder_.key(key);
  }
  bool end_object() {
    open_.pop_back();
    return builder_.end_object();
  }
  bool start_array(std::size_t size) {
    Open(true);
    return builder_.start_array(size);
  }
  bool end_array() {
    open_.pop_back();
    return builder_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    return builder_.parse_error(position, token, e);
  }

 private:
  struct Container {
    bool isArray = false;
    std::string reachedBy;  // the key or index under which its parent holds it
    std::size_t count = 0;  // elements or keys so far
    std::string lastKey;
    std::set<std::string> keys;
  };

  // A value (or a container) is about to take its place in its parent; the name of that place.
  std::string TakePlace() {
    if (open_.empty()) return "";
    Container& parent = open_.back();
    if (!parent.isArray) return parent.lastKey;
    const std::size_t index = parent.count++;
    if (parent.count > bounds_.maxListLength)
      throw Refusal{{PathOfInnermost(), fmt::format("holds more than {} entries; at most {} are allowed",
                                                    bounds_.maxListLength, bounds_.maxListLength)}};
    return '[' + std::to_string(index) + ']';
  }
  bool Value() {
    TakePlace();
    return true;
  }
  void Open(bool isArray) {
    std::string reachedBy = TakePlace();
    if (static_cast<int>(open_.size()) >= bounds_.maxNesting + 1)
      throw Refusal{{"", fmt::format("values are nested more than {} deep", bounds_.maxNesting)}};
    open_.push_back({isArray, std::move(reachedBy), 0, {}, {}});
  }

  std::string PathOfInnermost() const {
    std::string path;
    for (std::size_t i = 1; i < open_.size(); ++i) {
      const std::string& step = open_[i].reachedBy;
      path = step.starts_with('[') ? path + step : FieldPath(path, step);
    }
    return path;
  }
  TreeBuilder builder_;
  const JsonBounds& bounds_;
  const BoundedJsonParser::DuplicateKeyHandler& onDuplicate_;
  std::vector<Container> open_;
};

// nlohmann's texts begin with "[json.exception.parse_error.101] "; the author needs the rest.
std::string WithoutExceptionTag(const char* what) {
  const std::string text(what);
  const auto tagEnd = text.find("] ");
  return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

}  // namespace

std::optional<json> BoundedJsonParser::Parse(std::string_view text, Error& error) const {
  json result;
  CheckingSax sax(result, bounds_, onDuplicateKey_);
  try {
    if (!json::sax_parse(text, &sax, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true)) {
      error = {"", "it is not valid JSON"};
      return std::nullopt;
    }
  } catch (const Refusal& refusal) {
    error = refusal.error;
    return std::nullopt;
  } catch (const json::exception& e) {
    error = {"", WithoutExceptionTag(e.what())};
    return std::nullopt;
  }
  return result;
}

}  // namespace VelkGames::Tavron::Levels
