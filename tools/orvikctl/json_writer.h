#pragma once
// A small streaming JSON writer for the --json output: objects, arrays,
// strings, numbers, booleans and null, indented by two spaces. Strings are
// escaped for JSON and repaired to valid UTF-8 (a byte that does not start or
// continue a valid sequence becomes U+FFFD), because file names on Linux are
// arbitrary bytes and the document must still parse.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::ctl {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();

  // The key of the next value inside an object.
  JsonWriter& Key(std::string_view key);

  JsonWriter& String(std::string_view utf8);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  // Key and value in one call.
  JsonWriter& Field(std::string_view key, std::string_view utf8) { return Key(key).String(utf8); }
  JsonWriter& Field(std::string_view key, const char* utf8) { return Key(key).String(utf8); }
  JsonWriter& Field(std::string_view key, const std::string& utf8) { return Key(key).String(utf8); }
  JsonWriter& Field(std::string_view key, std::int64_t value) { return Key(key).Int(value); }
  JsonWriter& Field(std::string_view key, int value) { return Key(key).Int(value); }
  JsonWriter& Field(std::string_view key, unsigned value) { return Key(key).Int(value); }
  JsonWriter& Field(std::string_view key, bool value) { return Key(key).Bool(value); }

  // The document so far, closed by a line feed once complete.
  std::string Text() const { return out_ + (stack_.empty() ? "\n" : ""); }

 private:
  struct Level {
    bool object;
    int count;
  };
  void BeforeValue();
  JsonWriter& Open(char bracket, bool object);
  JsonWriter& Close(char bracket);
  void NewLine();

  std::string out_;
  std::vector<Level> stack_;
  bool afterKey_ = false;
};

// The JSON string literal of text, quotes included.
std::string JsonQuote(std::string_view utf8);

}  // namespace orvik::ctl
