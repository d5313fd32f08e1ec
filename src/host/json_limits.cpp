#include "host/json_limits.h"

#include "platform/json.h"

namespace garrison {
namespace {

struct TooDeep {};

// nlohmann's message is "[json.exception.parse_error.101] parse error at line 1, column 9:
// syntax error ...; last read: '<the text>'": the part in brackets means nothing to a reader, and
// the text last read may be a secret.
std::string Reason(const nlohmann::json::exception& error) {
  std::string what = error.what();
  const auto bracket = what.find("] ");
  if (what.starts_with("[json.exception.") && bracket != std::string::npos) what.erase(0, bracket + 2);
  return what.substr(0, what.find("; last read"));
}

}  // namespace

std::string JsonTooDeepMessage() {
  return "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
}

bool ParseLimitedJson(std::string_view text, nlohmann::json& out, std::string& error) {
  using Event = nlohmann::json::parse_event_t;
  // The parser reports how many containers are open around a new one: 0 for the outermost.
  const nlohmann::json::parser_callback_t limit = [](int depth, Event event, nlohmann::json&) {
    if ((event == Event::object_start || event == Event::array_start) &&
        static_cast<std::size_t>(depth) >= MAX_JSON_DEPTH) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    out = nlohmann::json::parse(text, limit);
    return true;
  } catch (const TooDeep&) {
    error = JsonTooDeepMessage();
  } catch (const nlohmann::json::exception& parse_error) {
    error = Reason(parse_error);
  }
  out = nlohmann::json();
  return false;
}

}  // namespace garrison
