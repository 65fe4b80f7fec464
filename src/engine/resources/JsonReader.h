// FieldReader over nlohmann::json: a value of a JSON file together with its JSON pointer, so every error can
// say where it is.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace engine {

class JsonReader final : public FieldReader {
 public:
  JsonReader(const nlohmann::json& value, std::string location, const std::string& file)
      : value_(&value), location_(std::move(location)), file_(&file) {}

  Kind kind() const override;
  bool AsBool() const override { return value_->get<bool>(); }
  double AsNumber() const override { return value_->get<double>(); }
  bool IsInteger() const override { return value_->is_number_integer(); }
  std::string AsString() const override { return value_->get<std::string>(); }
  std::size_t size() const override { return value_->is_array() || value_->is_object() ? value_->size() : 0; }
  std::unique_ptr<FieldReader> At(std::size_t index) const override;
  std::unique_ptr<FieldReader> Member(std::string_view name) const override;
  std::vector<std::string> Keys() const override;
  std::string Describe() const override;
  std::string location() const override { return location_.empty() ? "/" : location_; }
  const std::string& file() const override { return *file_; }

  const nlohmann::json& json() const { return *value_; }
  JsonReader Child(std::string_view name) const;  // requires the member to exist
  JsonReader Element(std::size_t index) const;

 private:
  const nlohmann::json* value_;
  std::string location_;
  const std::string* file_;
};

// Parses a JSON file; a syntax error becomes a LoadError with line and column.
nlohmann::json ParseJsonFile(const std::string& displayName, const std::string& path);
nlohmann::json ParseJsonText(const std::string& displayName, const std::string& text);

}  // namespace engine
