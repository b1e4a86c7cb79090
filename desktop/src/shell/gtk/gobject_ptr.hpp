// Owning pointers for GObjects and GLib boxed values.
#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace lumaso::shell::gtk {

// Holds one reference. `adopt` takes a reference the caller owns (sinking a
// floating one); `share` adds a reference of its own.
template <class T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // A new GtkWidget starts with a floating reference. Sinking it makes that reference ours without
  // raising the count, whereas an ordinary owned reference is taken as it is.
  static GObjectPtr adopt(T* object) {
    if (object && g_object_is_floating(object)) {
      g_object_ref_sink(object);
    }
    return GObjectPtr(object);
  }
  // For objects that somebody else owns, such as a top-level window, which GTK itself keeps.
  static GObjectPtr share(T* object) {
    if (object) {
      g_object_ref(object);
    }
    return GObjectPtr(object);
  }
  // The source is left null, so the reference is released once.
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) {
      reset(std::exchange(other.object_, nullptr));
    }
    return *this;
  }
  // Copying is left out so that a second reference has to be asked for with share.
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  ~GObjectPtr() { reset(nullptr); }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  // Releases the old reference and takes over the new one without adding to its count.
  void reset(T* object) {
    if (object_) {
      g_object_unref(object_);
    }
    object_ = object;
  }
  T* object_ = nullptr;
};

// unique_ptr skips its deleter for null, so these deleters need no test of their own.
struct GBytesDeleter {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesDeleter>;

struct GErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

}  // namespace lumaso::shell::gtk
