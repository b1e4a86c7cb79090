// One owning pointer for GLib and GObject references, and the types the
// shell holds through it.
#pragma once

#include <utility>

#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {

// GObjects are the references that can be floating and can be shared.
template <auto Unref>
inline constexpr bool kObjectReference = false;
template <>
inline constexpr bool kObjectReference<g_object_unref> = true;

// Holds one reference, released with `Unref`. `adopt` takes a reference the
// caller owns (sinking a floating GObject); `share` adds one of its own.
template <class T, auto Unref>
class GPtr {
 public:
  GPtr() = default;
  static GPtr adopt(T* owned) {
    if constexpr (kObjectReference<Unref>) {
      if (owned && g_object_is_floating(owned)) {
        g_object_ref_sink(owned);
      }
    }
    return GPtr(owned);
  }
  static GPtr share(T* object) requires kObjectReference<Unref> {
    if (object) {
      g_object_ref(object);
    }
    return GPtr(object);
  }
  GPtr(GPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  GPtr& operator=(GPtr&& other) noexcept {
    if (this != &other) {
      reset(std::exchange(other.pointer_, nullptr));
    }
    return *this;
  }
  GPtr(const GPtr&) = delete;
  GPtr& operator=(const GPtr&) = delete;
  ~GPtr() { reset(nullptr); }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  explicit GPtr(T* owned) : pointer_(owned) {}
  void reset(T* owned) {
    if (pointer_) {
      Unref(pointer_);
    }
    pointer_ = owned;
  }
  T* pointer_ = nullptr;
};

template <class T>
using GObjectPtr = GPtr<T, g_object_unref>;

using WindowPtr = GObjectPtr<GtkWindow>;
using WebViewPtr = GObjectPtr<WebKitWebView>;
using WebContextPtr = GObjectPtr<WebKitWebContext>;
using DataManagerPtr = GObjectPtr<WebKitWebsiteDataManager>;
using UserContentManagerPtr = GObjectPtr<WebKitUserContentManager>;
using JsValuePtr = GObjectPtr<JSCValue>;
using InputStreamPtr = GObjectPtr<GInputStream>;
using SchemeResponsePtr = GObjectPtr<WebKitURISchemeResponse>;
using PixbufPtr = GObjectPtr<GdkPixbuf>;

using UserScriptPtr = GPtr<WebKitUserScript, webkit_user_script_unref>;
using ApplicationInfoPtr = GPtr<WebKitApplicationInfo, webkit_application_info_unref>;
using BytesPtr = GPtr<GBytes, g_bytes_unref>;
using ErrorPtr = GPtr<GError, g_error_free>;
using CharPtr = GPtr<gchar, g_free>;
using UriPtr = GPtr<GUri, g_uri_unref>;

}  // namespace lumaso::shell::gtk
