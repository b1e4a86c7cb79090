#include "context/window_settings.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace lumaso::context {
namespace {

using nlohmann::json;

// Declared ahead of the std::optional template below, which calls it: argument-dependent lookup
// does not search an unnamed namespace, so a later definition alone would not be found.
bool read(const json& j, WindowEffects& out);

// Reading one value; false when the JSON type does not fit.
bool read(const json& j, bool& out) {
  if (!j.is_boolean()) {
    return false;
  }
  out = j.get<bool>();
  return true;
}
bool read(const json& j, double& out) {
  if (!j.is_number()) {
    return false;
  }
  out = j.get<double>();
  return std::isfinite(out);
}
bool read(const json& j, std::string& out) {
  if (!j.is_string()) {
    return false;
  }
  out = j.get<std::string>();
  return true;
}
bool read(const json& j, Theme& out) {
  // Comparing with a literal is false for every JSON type but a string, so numbers and null reach
  // the failure branch without a type check.
  if (j == "light") {
    out = Theme::kLight;
  } else if (j == "dark") {
    out = Theme::kDark;
  } else {
    return false;
  }
  return true;
}
bool read(const json& j, TitleBarStyle& out) {
  if (j == "visible") {
    out = TitleBarStyle::kVisible;
  } else if (j == "transparent") {
    out = TitleBarStyle::kTransparent;
  } else if (j == "overlay") {
    out = TitleBarStyle::kOverlay;
  } else {
    return false;
  }
  return true;
}
bool read_byte(const json& j, std::uint8_t& out) {
  // The parser stores only integers without a minus sign as unsigned, so -1 and 12.0 fail here,
  // just as 256 does.
  if (!j.is_number_unsigned() || j.get<std::uint64_t>() > 255) {
    return false;
  }
  out = static_cast<std::uint8_t>(j.get<std::uint64_t>());
  return true;
}
// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a].
bool read(const json& j, Color& out) {
  if (j.is_array()) {
    if (j.size() != 3 && j.size() != 4) {
      return false;
    }
    // Set first so that three numbers give an opaque colour; a fourth one overwrites it.
    out.alpha = 255;
    std::uint8_t* parts[] = {&out.red, &out.green, &out.blue, &out.alpha};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!read_byte(j[i], *parts[i])) {
        return false;
      }
    }
    return true;
  }
  if (!j.is_string()) {
    return false;
  }
  const auto text = j.get<std::string>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    return false;
  }
  std::uint8_t* parts[] = {&out.red, &out.green, &out.blue, &out.alpha};
  out.alpha = 255;
  // Two hex digits make one channel. "#ff8000" gives 15 * 16 + 15 = 255, then 128, then 0, and
  // stops at i = 7 with alpha still 255; nine characters also fill alpha at k = 3.
  for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    unsigned value = 0;
    for (char c : text.substr(i, 2)) {
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) {
        return false;
      }
      value = value * 16 + static_cast<unsigned>(d);
    }
    *parts[k] = static_cast<std::uint8_t>(value);
  }
  return true;
}
template <class T>
bool read(const json& j, std::optional<T>& out) {
  // Null is accepted only for optional members; the other overloads refuse it as a wrong type.
  if (j.is_null()) {
    out.reset();
    return true;
  }
  T value{};
  if (!read(j, value)) {
    return false;
  }
  out = std::move(value);
  return true;
}
bool read(const json& j, std::vector<std::string>& out) {
  if (!j.is_array()) {
    return false;
  }
  out.clear();
  for (const auto& item : j) {
    if (!item.is_string()) {
      return false;
    }
    out.push_back(item.get<std::string>());
  }
  return true;
}
bool read(const json& j, WindowEffects& out) {
  if (!j.is_object()) {
    return false;
  }
  // One unknown key spoils the whole object, and the error then names "windowEffects", not the
  // inner key.
  for (const auto& [key, value] : j.items()) {
    const bool ok = key == "effects"  ? read(value, out.effects)
                    : key == "state"  ? read(value, out.state)
                    : key == "radius" ? read(value, out.radius)
                    : key == "color"  ? read(value, out.color)
                                      : false;
    if (!ok) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> hyphenated_key(std::string_view camel_key) {
  if (camel_key == "windowClassname") {
    return std::nullopt;
  }
  std::string out;
  bool words = false;
  for (char c : camel_key) {
    if (c >= 'A' && c <= 'Z') {
      out.push_back('-');
      out.push_back(static_cast<char>(c - 'A' + 'a'));
      words = true;
    } else {
      out.push_back(c);
    }
  }
  // Returning the unchanged word would let the field lookup find one entry under both spellings
  // and report it as given twice.
  if (!words) {
    return std::nullopt;
  }
  return out;
}

Result<WindowSettings> parse_window_settings(std::string_view json_text) {
  const json record = json::parse(json_text, nullptr, false);
  if (record.is_discarded()) {
    return Error{"window record is not valid JSON"};
  }
  if (!record.is_object()) {
    return Error{"window record is not a JSON object"};
  }

  WindowSettings settings;
  std::size_t known = 0;
  // Each member reads its camel-case key or its hyphenated spelling.
  auto field = [&](auto& member, std::string_view camel) -> Result<void> {
    const auto hyphen = hyphenated_key(camel);
    const json* found = nullptr;
    for (const std::string_view key :
         {camel, hyphen ? std::string_view(*hyphen) : std::string_view{}}) {
      if (key.empty()) {
        continue;
      }
      const auto it = record.find(key);
      if (it == record.end()) {
        continue;
      }
      if (found) {
        return Error{"window record gives \"" + std::string(camel) + "\" twice"};
      }
      found = &*it;
      ++known;
    }
    if (found && !read(*found, member)) {
      return Error{"window record has an invalid value for \"" + std::string(camel) + "\""};
    }
    return {};
  };
#define LUMASO_READ_FIELD(type, member, initial, key) \
  if (auto r = field(settings.member, key); !r) return r.error();
  LUMASO_WINDOW_SETTINGS_FIELDS(LUMASO_READ_FIELD)
#undef LUMASO_READ_FIELD

  if (known != record.size()) {
    for (const auto& [key, value] : record.items()) {
      bool match = false;
#define LUMASO_MATCH_FIELD(type, member, initial, camel) \
  match = match || key == (camel) || hyphenated_key(camel) == key;
      LUMASO_WINDOW_SETTINGS_FIELDS(LUMASO_MATCH_FIELD)
#undef LUMASO_MATCH_FIELD
      if (!match) {
        return Error{"window record has an unknown key \"" + key + "\""};
      }
    }
  }
  return settings;
}

}  // namespace lumaso::context
