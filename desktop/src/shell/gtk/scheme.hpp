// The asset scheme: the web view's requests to the page origin, answered
// from the context's asset table.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "context/app_context.hpp"
#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {

namespace detail {

// The texts `Parts` one after another, as one constant.
template <const std::string_view&... Parts>
struct Joined {
  static constexpr auto kStorage = [] {
    std::array<char, (Parts.size() + ...)> out{};
    auto end = out.begin();
    ((end = std::copy(Parts.begin(), Parts.end(), end)), ...);
    return out;
  }();
  static constexpr std::string_view kValue{kStorage.data(), kStorage.size()};
};

inline constexpr std::string_view kSchemeSeparator = "://";
inline constexpr std::string_view kPageHost = "localhost";

}  // namespace detail

inline constexpr std::string_view kAssetScheme = "lumaso";
inline constexpr std::string_view kPageOrigin =
    detail::Joined<kAssetScheme, detail::kSchemeSeparator, detail::kPageHost>::kValue;

// `context` must outlive `web_context`.
void register_asset_scheme(WebKitWebContext* web_context, const context::AppContext& context);

}  // namespace lumaso::shell::gtk
