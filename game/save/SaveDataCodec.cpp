/*
 * Converts the save table to bytes and back through a JSON tree, which is written as JSON text or
 * CBOR. Encode turns each value into a tree node and serializes the whole; Decode parses under a
 * depth limit, then converts entry by entry. A fault in the bytes as a whole fails the decoding,
 * while a fault in one entry only adds a line to the skipped list. Library exceptions from parsing
 * and serializing are caught here and become error texts.
 */
#include "game/save/SaveDataCodec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/framework/TypeName.h"

namespace VelkGames::Systems::Save {
namespace {

using nlohmann::json;

constexpr const char* kTypeField = "$type";
constexpr const char* kFinalScore = "FinalScore";
constexpr const char* kBestScore = "BestScore";

// Written by ToTree and compared by FromTree, so a change to this name makes records already saved
// unreadable.
const std::string& ScoresTypeName() { return FullTypeName<Score::SavedScores>(); }

// The branch is chosen at compile time for each kind the value can hold; kinds without a branch of
// their own go to the library's conversion.
json ToTree(const SavedValue& value) {
  return std::visit(
      [](const auto& held) -> json {
        using Kind = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Kind, Score::SavedScores>) {
          return json{{kTypeField, ScoresTypeName()}, {kFinalScore, held.FinalScore}, {kBestScore, held.BestScore}};
        } else if constexpr (std::is_same_v<Kind, TypeStack>) {
          return json(held.entries());
        } else {
          return json(held);
        }
      },
      value);
}

// Fills `value` from one entry of the tree, or says why it cannot.
std::optional<std::string> FromTree(const json& tree, SavedValue& value) {
  // The stored kind decides the result, not the member that will receive it; fitting to a member
  // happens later, in the save system.
  switch (tree.type()) {
    case json::value_t::boolean:
      value = tree.get<bool>();
      return std::nullopt;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
      // An unsigned number is compared as unsigned, since a huge one read as signed could turn
      // negative and be judged wrongly. 2147483647 passes and 2147483648 is refused.
      if (tree.is_number_unsigned() ? tree.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())
                                    : (tree.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                       tree.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        return "the integer " + tree.dump() + ", which does not fit in 32 bits";
      value = static_cast<std::int32_t>(tree.get<std::int64_t>());
      return std::nullopt;
    }
    case json::value_t::number_float:
      // JSON text cannot hold an infinity or a NaN, so such a value could not be saved back.
      if (!std::isfinite(tree.get<double>())) return "a number that is not finite";
      value = tree.get<double>();
      return std::nullopt;
    case json::value_t::array: {
      std::vector<std::string> names;
      names.reserve(tree.size());
      for (const json& name : tree) {
        if (!name.is_string()) return "a stack of classes with something other than a class name in it";
        names.push_back(name.get<std::string>());
      }
      // The names are handed over in stored order, the same order ToTree wrote them in.
      value = TypeStack(std::move(names));
      return std::nullopt;
    }
    case json::value_t::object: {
      const auto type = tree.find(kTypeField);
      if (type == tree.end() || !type->is_string() || type->get<std::string>() != ScoresTypeName())
        return "a record of an unknown type";
      const auto final = tree.find(kFinalScore);
      const auto best = tree.find(kBestScore);
      // Integers count as numbers here, so a score written as 10 is read as 10.0.
      if (final == tree.end() || best == tree.end() || !final->is_number() || !best->is_number())
        return "a SavedScores record without its two numbers";
      if (!std::isfinite(final->get<double>()) || !std::isfinite(best->get<double>()))
        return "a SavedScores record with a number that is not finite";
      value = Score::SavedScores{final->get<double>(), best->get<double>()};
      return std::nullopt;
    }
    // Null, text and binary nodes end here.
    default:
      return std::string("a value of the unsupported kind '") + tree.type_name() + "'";
  }
}

// Builds the tree, refusing nesting deeper than a save table can have: the binary reader
// descends one call per level, so a file of nothing but nested arrays would otherwise
// overflow the stack.
class BoundedTreeBuilder final : public nlohmann::json_sax<json> {
 public:
  // The table itself is level 1 and an array or record in it is level 2, so real tables stay far
  // below this.
  static constexpr int kMaxDepth = 16;
  // The second argument makes the inner builder throw on a parse error, which Parse relies on.
  explicit BoundedTreeBuilder(json& root) : dom_(root, true) {}
  bool tooDeep() const { return tooDeep_; }

  bool null() override { return dom_.null(); }
  bool boolean(bool value) override { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) override { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) override { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) override { return dom_.number_float(value, text); }
  bool string(string_t& value) override { return dom_.string(value); }
  bool binary(binary_t& value) override { return dom_.binary(value); }
  // Enter comes first: when it refuses, the inner builder is not told of the object, and the false
  // result stops the parser.
  bool start_object(std::size_t elements) override { return Enter() && dom_.start_object(elements); }
  bool key(string_t& value) override { return dom_.key(value); }
  bool end_object() override {
    // Leaving a level frees it, so the limit is on nesting and not on the number of containers.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t elements) override { return Enter() && dom_.start_array(elements); }
  bool end_array() override {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override {
    return dom_.parse_error(position, token, error);  // throws it
  }

 private:
  bool Enter() {
    // Levels 1 to 16 pass; the 17th sets the flag and stops the parse.
    if (++depth_ <= kMaxDepth) return true;
    tooDeep_ = true;
    return false;
  }
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
};

// Throws json::exception when the bytes are not a tree in the format.
json Parse(std::span<const std::uint8_t> bytes, SaveFormat format) {
  json tree;
  BoundedTreeBuilder builder(tree);
  const auto input = format == SaveFormat::Binary ? nlohmann::json::input_format_t::cbor
                                                  : nlohmann::json::input_format_t::json;
  // The result can be ignored: malformed input throws, and a stop for depth is seen through the
  // flag below.
  json::sax_parse(bytes.begin(), bytes.end(), &builder, input);
  // Without this check a parse stopped halfway would pass for a complete tree. Throwing the
  // library's own exception type lets Decode handle it like a syntax error.
  if (builder.tooDeep())
    throw json::other_error::create(
        501, "values are nested deeper than " + std::to_string(BoundedTreeBuilder::kMaxDepth) + " levels", nullptr);
  return tree;
}

}  // namespace

SaveDataCodec::Encoded SaveDataCodec::Encode(const SaveData& table, SaveFormat format) {
  Encoded result;
  try {
    // Starting from an object makes an empty table come out as an empty object rather than null.
    json tree = json::object();
    for (const auto& [key, value] : table) tree[key] = ToTree(value);
    if (format == SaveFormat::Binary) {
      result.bytes = json::to_cbor(tree);
    } else {
      const std::string text = tree.dump();  // throws on a key or name that is not UTF-8
      result.bytes.assign(text.begin(), text.end());
    }
    result.ok = true;
  } catch (const json::exception& error) {
    // A failed result carries no bytes that a caller could store by mistake.
    result.bytes.clear();
    result.error = std::string("the save table cannot be written as ") + SaveFormatName(format) + ": " + error.what();
  }
  return result;
}

SaveDataCodec::Decoded SaveDataCodec::Decode(std::span<const std::uint8_t> bytes, SaveFormat format) {
  Decoded result;
  // Handled before parsing, since no bytes at all would be a syntax error in either format.
  if (bytes.empty()) {
    result.ok = true;
    return result;
  }
  json tree;
  try {
    // Reading with the other format than the one used for writing normally ends in the error
    // below; the format is not detected from the bytes.
    tree = Parse(bytes, format);
  } catch (const json::exception& error) {
    result.error = std::string("the data is not a save table in the ") + SaveFormatName(format) + " format: " + error.what();
    return result;
  }
  if (tree.is_null()) {
    result.ok = true;
    return result;
  }
  if (!tree.is_object()) {
    result.error = std::string("the data holds a value of type '") + tree.type_name() + "', not a save table";
    return result;
  }
  for (const auto& [key, entry] : tree.items()) {
    SavedValue value;
    // A value reaches the table only when FromTree reports no problem; otherwise its key is absent
    // from the result.
    if (auto problem = FromTree(entry, value))
      result.skipped.push_back("the entry '" + key + "' was left out: it holds " + *problem);
    else
      result.table.insert_or_assign(key, std::move(value));
  }
  // Skipped entries do not count as failure, so callers must look at the skipped list themselves.
  result.ok = true;
  return result;
}

}  // namespace VelkGames::Systems::Save
