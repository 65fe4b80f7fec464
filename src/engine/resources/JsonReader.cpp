// The JSON view used by every loader, and JSON parsing with readable errors.
#include "engine/resources/JsonReader.h"

#include <fstream>
#include <sstream>

#include "engine/core/LoadError.h"

namespace engine {

namespace {
// Wraps parsed JSON in light views that know their JSON pointer and file name. Member, Child, At
// and Element step down one level, extend the pointer and pass on the same file name. A view owns
// neither the JSON value nor the file name, so both must outlive it. ParseJsonFile reads the whole
// text and leaves parsing and error positions to ParseJsonText.
std::string EscapePointerToken(std::string_view s) {
  std::string out;
  for (char c : s) {
    // Each source character is looked at once, so the '~' written for a slash is not escaped
    // again: "a/b~c" becomes "a~1b~0c".
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}
}  // namespace

FieldReader::Kind JsonReader::kind() const {
  switch (value_->type()) {
    case nlohmann::json::value_t::null: return Kind::Null;
    case nlohmann::json::value_t::boolean: return Kind::Bool;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return Kind::Number;
    case nlohmann::json::value_t::string: return Kind::String;
    case nlohmann::json::value_t::array: return Kind::Array;
    case nlohmann::json::value_t::object: return Kind::Object;
    default: return Kind::Null;
  }
}

std::unique_ptr<FieldReader> JsonReader::At(std::size_t index) const {
  return std::make_unique<JsonReader>(Element(index));
}

// Null covers both a missing name and a value that is not an object, so callers can probe for
// optional fields.
std::unique_ptr<FieldReader> JsonReader::Member(std::string_view name) const {
  if (!value_->is_object()) return nullptr;
  auto it = value_->find(name);
  if (it == value_->end()) return nullptr;
  return std::make_unique<JsonReader>(*it, location_ + "/" + EscapePointerToken(name), *file_);
}

// at() throws nlohmann's own exception for a missing name, not a LoadError.
JsonReader JsonReader::Child(std::string_view name) const {
  return JsonReader(value_->at(std::string(name)), location_ + "/" + EscapePointerToken(name), *file_);
}

JsonReader JsonReader::Element(std::size_t index) const {
  return JsonReader(value_->at(index), location_ + "/" + std::to_string(index), *file_);
}

std::vector<std::string> JsonReader::Keys() const {
  std::vector<std::string> keys;
  if (value_->is_object()) {
    for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  }
  return keys;
}

std::string JsonReader::Describe() const {
  switch (kind()) {
    case Kind::Array: return "an array of " + std::to_string(value_->size());
    case Kind::Object: return "an object";
    default: break;
  }
  std::string s = value_->dump();
  // Keeps the result within 40 bytes: 37 of the dump plus three dots.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

namespace {
// Deeper than any file of ours (the menu scene nests 24 levels), shallow enough that reading a file never runs
// out of stack in the recursive passes over it.
constexpr int kMaxJsonDepth = 200;
struct TooDeep {};
}  // namespace

nlohmann::json ParseJsonText(const std::string& displayName, const std::string& text) {
  try {
    const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t,
                                                            nlohmann::json&) {
      if (depth > kMaxJsonDepth) throw TooDeep{};
      return true;
    };
    return nlohmann::json::parse(text, limitDepth, true, /*ignore_comments=*/true);
  } catch (const TooDeep&) {
    throw LoadError(displayName, "", "objects and arrays nested more than " + std::to_string(kMaxJsonDepth) + " deep");
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double (1e999): valid JSON text, but nothing a file of ours can mean.
    throw LoadError(displayName, "", std::string("a number out of range (") + e.what() + ")");
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    const auto pos = what.find("parse error");
    what = pos == std::string::npos ? what : what.substr(pos);
    throw LoadError(displayName, "line " + std::to_string(line) + ", column " + std::to_string(column),
                    "not valid JSON (" + what + ")");
  }
}

nlohmann::json ParseJsonFile(const std::string& displayName, const std::string& path) {
  // Binary mode keeps line endings as stored, so byte offsets match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(displayName, "", "the file cannot be opened");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseJsonText(displayName, buffer.str());
}

}  // namespace engine
