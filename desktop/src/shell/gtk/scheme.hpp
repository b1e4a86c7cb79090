// The asset scheme: the web view's requests to the page origin, answered
// from the context's asset table.
#pragma once

#include <string_view>

#include "context/app_context.hpp"
#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {

inline constexpr std::string_view kAssetScheme = "lumaso";
// The origin of the shell's own pages: the asset scheme on "localhost".
inline constexpr std::string_view kPageOrigin = "lumaso://localhost";
static_assert(kPageOrigin.starts_with(kAssetScheme) &&
                  kPageOrigin.substr(kAssetScheme.size()).starts_with("://"),
              "the page origin is on the asset scheme");

// `context` must outlive `web_context`.
void register_asset_scheme(WebKitWebContext* web_context, const context::AppContext& context);

}  // namespace lumaso::shell::gtk
