// Typed C callbacks. A handler is a noexcept function whose last parameter is
// its data, of the pointer type it was connected with; GLib calls it through
// a trampoline that takes the gpointer, so no handler casts one by hand.
#pragma once

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {
namespace detail {

// Only noexcept handlers: an exception never unwinds into GLib.
template <class F>
struct HandlerType;
template <class R, class... Args>
struct HandlerType<R (*)(Args...) noexcept> {
  using Return = R;
  using Parameters = std::tuple<Args...>;
  using Data = std::tuple_element_t<sizeof...(Args) - 1, Parameters>;
  static constexpr std::size_t kLeading = sizeof...(Args) - 1;
  static_assert(std::is_pointer_v<Data>, "a handler's last parameter is its data pointer");
};

template <auto Handler,
          class Leading = std::make_index_sequence<HandlerType<decltype(Handler)>::kLeading>>
struct Trampoline;
template <auto Handler, std::size_t... I>
struct Trampoline<Handler, std::index_sequence<I...>> {
  using Type = HandlerType<decltype(Handler)>;
  static typename Type::Return call(std::tuple_element_t<I, typename Type::Parameters>... args,
                                    gpointer data) noexcept {
    return Handler(args..., static_cast<typename Type::Data>(data));
  }
};

template <auto Handler>
using DataOf = typename HandlerType<decltype(Handler)>::Data;

template <class T>
gpointer untyped(T* data) {
  return const_cast<std::remove_const_t<T>*>(data);
}

}  // namespace detail

// The C callback that calls `Handler`, for GLib calls other than signals.
template <auto Handler>
inline constexpr auto kCallback = &detail::Trampoline<Handler>::call;

// Connects `Handler` to `signal` of `instance`; `data` outlives the connection.
template <auto Handler, class Instance>
gulong connect(Instance* instance, const char* signal, detail::DataOf<Handler> data) {
  return g_signal_connect_data(instance, signal, G_CALLBACK(kCallback<Handler>),
                               detail::untyped(data), nullptr, GConnectFlags(0));
}

// As connect, for data that the connection owns: freed when it goes.
template <auto Handler, class Instance, class T>
gulong connect_owned(Instance* instance, const char* signal, std::unique_ptr<T> data) {
  static_assert(
      std::is_same_v<std::remove_const_t<std::remove_pointer_t<detail::DataOf<Handler>>>, T>);
  return g_signal_connect_data(
      instance, signal, G_CALLBACK(kCallback<Handler>), data.release(),
      [](gpointer owned, GClosure*) { delete static_cast<T*>(owned); }, GConnectFlags(0));
}

// As connect, for a GObject as the data: the connection ends when it is finalized.
template <auto Handler, class Instance>
gulong connect_object(Instance* instance, const char* signal, detail::DataOf<Handler> object) {
  return g_signal_connect_object(instance, signal, G_CALLBACK(kCallback<Handler>), object,
                                 GConnectFlags(0));
}

}  // namespace lumaso::shell::gtk
