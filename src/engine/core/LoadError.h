// The error of bad data in a file: it names the file, the place inside it and what was expected, so whoever
// wrote the file can mend it. Loading code throws it; the loaders' callers catch it and carry on.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string location, std::string message)
      : std::runtime_error(Format(file, location, message)),
        file_(std::move(file)),
        location_(std::move(location)),
        message_(std::move(message)) {}
  const std::string& file() const { return file_; }
  const std::string& location() const { return location_; }
  const std::string& message() const { return message_; }

 private:
  static std::string Format(const std::string& f, const std::string& l, const std::string& m) {
    std::string s = f;
    if (!l.empty()) s += ": " + l;
    return s + ": " + m;
  }
  std::string file_, location_, message_;
};

}  // namespace engine
