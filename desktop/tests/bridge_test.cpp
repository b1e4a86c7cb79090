// The bridge end to end: pages in a real WebKitGTK web view call the host
// through window.__LUMASO_INTERNALS__. Needs a display (run under Xvfb).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "acl/permission_table.hpp"
#include "context/app_context.hpp"
#include "shell/bridge_scripts.hpp"
#include "shell/gtk/bridge.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/window.hpp"
#include "shell/shell.hpp"

namespace {

using lumaso::shell::gtk::CharPtr;
using lumaso::shell::gtk::ErrorPtr;
using lumaso::shell::gtk::InputStreamPtr;
using lumaso::shell::gtk::JsValuePtr;
using lumaso::shell::gtk::UserContentManagerPtr;
using lumaso::shell::gtk::UserScriptPtr;
using lumaso::shell::gtk::WebContextPtr;
using nlohmann::json;

constexpr const char* kOrigin = "lumaso://localhost";
// A fixed key, as long as a generated one (20 characters), so that a test can search the page's
// HTML for it.
constexpr const char* kKey = "rA{3p-Xy!0Q.vq9Lm?Ze";

// Test pages by address; a frame of another origin reports what it could reach.
const std::map<std::string, std::string> kPages = {
    {"lumaso://localhost/index.html", R"(<!doctype html><title>top</title><p>top</p>
<script>
  window.frameReport = null;
  addEventListener('message', (e) => { window.frameReport = e.data; });
</script>
<iframe src="lumaso://other/frame.html"></iframe>)"},
    {"lumaso://other/frame.html", R"(<!doctype html><script>
  const report = { internals: typeof window.__LUMASO_INTERNALS__,
                   handlers: typeof (window.webkit && window.webkit.messageHandlers &&
                                      window.webkit.messageHandlers.lumaso) };
  try { report.parentInternals = typeof parent.__LUMASO_INTERNALS__.invoke; }
  catch (e) { report.parentInternals = 'blocked'; }
  try {
    parent.document.dispatchEvent(new CustomEvent('lumaso-bridge-request',
      { detail: JSON.stringify({ id: 99, command: 'plugin:window|title' }) }));
    report.parentDocument = 'reached';
  } catch (e) { report.parentDocument = 'blocked'; }
  parent.postMessage(report, '*');
</script>)"},
    {"lumaso://other/index.html", "<!doctype html><p>another origin</p>"},
};

// Looks the whole address up as a key, so a query or a fragment would make a page unknown. An
// unknown address ends the request with an error; a request left unfinished would keep its load
// waiting.
void serve(WebKitURISchemeRequest* request, void*) noexcept {
  const auto page = kPages.find(webkit_uri_scheme_request_get_uri(request));
  if (page == kPages.end()) {
    const auto error =
        ErrorPtr::adopt(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such page"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  // The stream reads the page's bytes in place, without a copy and without a function to free
  // them. That holds because kPages is constant and lives as long as the program.
  const auto stream = InputStreamPtr::adopt(g_memory_input_stream_new_from_data(
      page->second.data(), static_cast<gssize>(page->second.size()), nullptr));
  webkit_uri_scheme_request_finish(request, stream.get(), static_cast<gint64>(page->second.size()),
                                   "text/html");
}
void wait_until(const std::function<bool()>& done,
                std::chrono::seconds limit = std::chrono::seconds(20)) {
  // Web view callbacks arrive through the default main context, so the waiting thread has to run
  // it itself. `done` is tested before each iteration, and a condition that already holds returns
  // at once. Running out of time is not reported: callers look at their own condition again
  // afterwards.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    g_main_context_iteration(nullptr, TRUE);
  }
}

void load_page(WebKitWebView* web_view, const std::string& url) {
  bool finished = false;
  // Connected before the load starts, so that its end cannot be missed. The handler writes to a
  // local variable and therefore has to be disconnected before this function returns.
  const auto id = g_signal_connect(
      web_view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer d) {
        if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(d) = true;
      }),
      &finished);
  webkit_web_view_load_uri(web_view, url.c_str());
  wait_until([&] { return finished; });
  g_signal_handler_disconnect(web_view, id);
  // A failed ASSERT returns from this function only; the calling test is marked as failed but goes
  // on with its next statement. A load that fails also ends in WEBKIT_LOAD_FINISHED, so this shows
  // that loading ended, not that the page arrived.
  ASSERT_TRUE(finished) << url;
}

// Runs an async function body in the page's world; returns its JSON text.
json run_script(WebKitWebView* web_view, const std::string& body) {
  // Filled in by the callback, which runs inside wait_until on this same thread, so no lock is
  // needed.
  struct Outcome {
    bool done = false;
    std::string text;
  } outcome;
  // Going through JSON brings any result back as a single string: the body `return 1` gives the
  // text `1`, parsed below to the number 1. A body that returns nothing makes JSON.stringify yield
  // undefined, which is not a string and ends in the "no value" branch.
  const std::string wrapped = "return JSON.stringify(await (async () => {" + body + "})());";
  webkit_web_view_call_async_javascript_function(
      web_view, wrapped.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      +[](GObject* view, GAsyncResult* result, gpointer d) {
        auto& o = *static_cast<Outcome*>(d);
        GError* raw = nullptr;
        const auto value = JsValuePtr::adopt(webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(view), result, &raw));
        const auto error = ErrorPtr::adopt(raw);
        if (value && jsc_value_is_string(value.get())) {
          const auto text = CharPtr::adopt(jsc_value_to_string(value.get()));
          o.text = text.get();
        } else {
          // Failures are written as JSON too, so the parse after the wait works for both outcomes
          // and a failed expectation prints the engine's message.
          o.text = json{{"script error", error ? error->message : "no value"}}.dump();
        }
        o.done = true;
      },
      &outcome);
  wait_until([&] { return outcome.done; });
  // On a time-out the script itself is put in the result, so the failed comparison shows which
  // call got no answer.
  return outcome.done ? json::parse(outcome.text) : json{{"timeout", body}};
}

// The outcome of one invoke: {"value": ...} or {"error": ...}.
json invoke_command(WebKitWebView* web_view, const std::string& command,
                    const std::string& payload = "undefined") {
  // The command is quoted as a JSON string, which keeps a newline in a name inside the JavaScript
  // literal. The payload goes in as it stands, as a JavaScript expression: this is how tests pass
  // values that JSON cannot hold, such as `{ n: 1n }`, and why the default is the word undefined.
  // A rejected promise is caught in the page, so a refusal comes back as data and not as a script
  // error.
  return run_script(web_view, "try { return { value: await window.__LUMASO_INTERNALS__.invoke(" +
                                  json(command).dump() + ", " + payload +
                                  ") }; } catch (e) { return { error: e }; }");
}

// One window and one web view serve all tests of this suite. The page of an earlier test is still
// loaded when the next one starts, so each test loads its own page first.
class Bridge : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test. The scheme has to be registered before a page is
  // loaded, and the bridge is installed before the first load so that its scripts are present when
  // a document starts. The objects kept in the static members live until the process ends.
  static void SetUpTestSuite() {
    context_ = new lumaso::context::AppContext;
    context_->permissions = lumaso::acl::build_permission_table();
    context_->package_info.name = "lumaso";
    context_->package_info.version = lumaso::context::SemVer{1, 1, 1, {}, {}};

    web_context_ = webkit_web_context_new_ephemeral();
    webkit_web_context_register_uri_scheme(web_context_, "lumaso", serve, nullptr, nullptr);
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window_, "Lumaso");
    gtk_window_set_default_size(window_, 400, 300);
    auto content = UserContentManagerPtr::adopt(webkit_user_content_manager_new());
    // The web context and the content manager can be set only while the view is constructed, hence
    // g_object_new with both properties. The view keeps its own reference to the manager, so the
    // local pointer may go at the end of this function.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_,
                                         "user-content-manager", content.get(), nullptr));
    // The container takes over the view's floating reference; from here on the window owns the
    // view.
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    const auto script = lumaso::shell::gtk::bridge_injected_script();
    lumaso::shell::gtk::install_bridge(
        {content.get(), view_, window_, "main", kKey, script, kOrigin, *context_});
    gtk_widget_show_all(GTK_WIDGET(window_));
  }

  static void load(const std::string& url) { load_page(view_, url); }
  static json run(const std::string& body) { return run_script(view_, body); }
  static json invoke(const std::string& command, const std::string& payload = "undefined") {
    return invoke_command(view_, command, payload);
  }

  static inline lumaso::context::AppContext* context_ = nullptr;
  static inline WebKitWebContext* web_context_ = nullptr;
  static inline GtkWindow* window_ = nullptr;
  static inline WebKitWebView* view_ = nullptr;
};

TEST_F(Bridge, GrantedCommandsAnswerAndOthersAreRefused) {
  load("lumaso://localhost/index.html");
  // Three outcomes are told apart. Granted commands answer with the values from SetUpTestSuite,
  // such as the title and version 1.1.1; others are known but not allowed; the rest are not found.
  // The last case adds a newline to a granted name: it must not be trimmed into a match, and the
  // message repeats the name as sent.
  const std::pair<std::string, json> cases[] = {
      {"plugin:window|title", {{"value", "Lumaso"}}},
      {"plugin:app|name", {{"value", "lumaso"}}},
      {"plugin:app|version", {{"value", "1.1.1"}}},
      {"plugin:window|is_visible", {{"value", true}}},
      {"plugin:window|is_resizable", {{"value", true}}},
      {"plugin:window|scale_factor", {{"value", 1.0}}},
      {"plugin:window|set_title",
       {{"error", "Command plugin:window|set_title not allowed by ACL"}}},
      {"plugin:webview|print", {{"error", "Command plugin:webview|print not allowed by ACL"}}},
      {"plugin:log|log", {{"error", "Command plugin:log|log not allowed by ACL"}}},
      {"plugin:window|cursor_position",
       {{"error", "Command plugin:window|cursor_position not found"}}},
      {"greet", {{"error", "Command greet not found"}}},
      {"plugin:window|title\n", {{"error", "Command plugin:window|title\n not found"}}},
  };
  for (const auto& [command, expected] : cases) {
    EXPECT_EQ(invoke(command), expected) << command;
  }

  // The size given to the window is only a default and the display may change it, so the test asks
  // for positive numbers and not for 400 by 300.
  const auto size = invoke("plugin:window|inner_size");
  EXPECT_GT(size["value"]["width"].get<int>(), 0) << size;
  EXPECT_GT(size["value"]["height"].get<int>(), 0) << size;
  EXPECT_TRUE(invoke("plugin:app|shell_version")["value"].is_string());
  // The host's handler and the run's key live in the isolated world only.
  EXPECT_EQ(run("return typeof (window.webkit && window.webkit.messageHandlers &&"
                " window.webkit.messageHandlers.lumaso)"),
            "undefined");
  // Dumping the key as JSON makes it a quoted JavaScript literal for includes().
  EXPECT_EQ(run("return document.documentElement.outerHTML.includes(" + json(kKey).dump() + ")"),
            false);
  // The title the page asked to change stays.
  EXPECT_STREQ(gtk_window_get_title(window_), "Lumaso");
}

TEST_F(Bridge, BadInputIsRefusedWithAMessage) {
  load("lumaso://localhost/index.html");
  // The command is one that is granted, so the refusal can come only from the payload, a string of
  // 2097152 characters.
  EXPECT_EQ(invoke("plugin:window|title", "'x'.repeat(2 * 1024 * 1024)"),
            json({{"error", "Bridge message too large"}}));
  // rfind with position 0 finds the text at the very start or not at all, so this compares the
  // beginning of the message and leaves its ending open. A BigInt such as 1n has no JSON form.
  EXPECT_EQ(invoke("plugin:window|title", "{ n: 1n }")["error"].get<std::string>().rfind(
                "Payload is not JSON", 0),
            0u);
  // The doubled backslash hands JavaScript the escape for U+0000. A non-ASCII letter and a NUL
  // inside the payload must neither cut the message short nor spoil it, so the title still comes
  // back.
  EXPECT_EQ(invoke("plugin:window|title", "{ ok: 'é\\u0000' }"), json({{"value", "Lumaso"}}));
  EXPECT_EQ(run("try { await window.__LUMASO_INTERNALS__.invoke(42); } catch (e) { return e; }"),
            "Malformed bridge message: no command");
  // A hand-made request event: the host answers it without an id.
  EXPECT_EQ(run(R"(
      return await new Promise((resolve) => {
        document.addEventListener('lumaso-bridge-reply', (e) => resolve(JSON.parse(e.detail)),
                                  { once: true });
        document.dispatchEvent(new CustomEvent('lumaso-bridge-request', { detail: 'not json' }));
      });)"),
            json({{"id", nullptr},
                  {"ok", false},
                  {"error", "Malformed bridge message: not a JSON object"}}));
  // The bridge still answers afterwards.
  EXPECT_EQ(invoke("plugin:window|title"), json({{"value", "Lumaso"}}));
}

TEST_F(Bridge, OtherOriginsCannotReachTheHost) {
  load("lumaso://localhost/index.html");
  // The frame loads in its own time and reports by a message, so the script polls for up to 200 *
  // 50 ms = 10 s. That is below the 20 s of wait_until: a missing report shows as null in the
  // comparison instead of as a time-out.
  EXPECT_EQ(run(R"(
      for (let i = 0; i < 200 && !window.frameReport; ++i) await new Promise((r) => setTimeout(r, 50));
      return window.frameReport;)"),
            json({{"internals", "undefined"},
                  {"handlers", "undefined"},
                  {"parentInternals", "blocked"},
                  {"parentDocument", "blocked"}}));

  // The other origin now fills the top frame of the same view, so what is tested is the origin and
  // not the fact of being in a frame.
  load("lumaso://other/index.html");
  EXPECT_EQ(run("return typeof window.__LUMASO_INTERNALS__"), "undefined");
  // Nothing forwards a request on a page of another origin.
  EXPECT_EQ(run(R"(
      return await new Promise((resolve) => {
        document.addEventListener('lumaso-bridge-reply', () => resolve('answered'));
        document.dispatchEvent(new CustomEvent('lumaso-bridge-request',
          { detail: JSON.stringify({ id: 1, command: 'plugin:window|title' }) }));
        setTimeout(() => resolve('no answer'), 500);
      });)"),
            "no answer");
}

// The check itself refuses a page of another origin: here the scripts reach
// such a page (as if their pattern let it in), and the host still refuses.
TEST(BridgeCheck, RefusesAPageOfAnotherOriginThatReachesTheHost) {
  // This test builds its own view and content manager, because the scripts added below would
  // otherwise stay in the view that the Bridge suite shares.
  static auto* context = new lumaso::context::AppContext;
  context->permissions = lumaso::acl::build_permission_table();
  auto web_context = WebContextPtr::adopt(webkit_web_context_new_ephemeral());
  webkit_web_context_register_uri_scheme(web_context.get(), "lumaso", serve, nullptr, nullptr);
  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  auto content = UserContentManagerPtr::adopt(webkit_user_content_manager_new());
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                                            "user-content-manager", content.get(), nullptr));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  const auto script = lumaso::shell::gtk::bridge_injected_script();
  lumaso::shell::gtk::install_bridge(
      {content.get(), view, window, "main", kKey, script, kOrigin, *context});

  // The list of address patterns ends with a null pointer, as the WebKitGTK call expects.
  const char* other[] = {"lumaso://other/*", nullptr};
  const std::string world(lumaso::shell::kBridgeWorldName);
  const std::string page = lumaso::shell::bridge_page_script();
  const std::string forward = lumaso::shell::with_bridge_key(script, kKey);
  // Both halves are needed for a call to get as far as the host: the page script goes into the
  // page's own world, the script carrying the key into the bridge's named world. With one of them
  // left out the call would fail earlier, and the host's check would go untested.
  for (const auto& added :
       {UserScriptPtr::adopt(
            webkit_user_script_new(page.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, other, nullptr)),
        UserScriptPtr::adopt(webkit_user_script_new_for_world(
            forward.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world.c_str(), other, nullptr))}) {
    webkit_user_content_manager_add_script(content.get(), added.get());
  }
  gtk_widget_show_all(GTK_WIDGET(window));

  load_page(view, "lumaso://other/index.html");
  // The Bridge suite gets the title from this same command, so the origin is what makes the
  // difference here.
  EXPECT_EQ(invoke_command(view, "plugin:window|title"),
            json({{"error", "Command plugin:window|title not allowed by ACL"}}));
  // GTK holds a reference to a toplevel window until it is destroyed; the view inside goes with
  // it.
  gtk_widget_destroy(GTK_WIDGET(window));
}

// The product's own window: the configured window "main" created by the
// shell's window code, on the asset scheme, with the builder's defaults.
TEST(ProgramWindow, ThePageOfTheMainWindowReachesTheHost) {
  static auto* context = new lumaso::context::AppContext(lumaso::context::build_app_context());
  auto web_context = WebContextPtr::adopt(webkit_web_context_new_ephemeral());
  // Registered before the window is created, since no load is started in this test: the window
  // code opens the page itself.
  lumaso::shell::gtk::register_asset_scheme(web_context.get(), *context);
  const auto builder = lumaso::shell::Builder::with_defaults();
  ASSERT_EQ(builder.run_key().size(), 20u);
  auto window = lumaso::shell::gtk::create_window(
      context->config.windows.front(),
      {web_context.get(), *context, builder.run_key(), builder.injected_script(), false});
  // Stops the test here on failure, because window.value() below needs a window.
  ASSERT_TRUE(window) << window.error().message;
  WebKitWebView* view = window.value()->web_view();
  // Not loading is also true before a load has begun, and the address may still be null then. Only
  // the address together with the end of loading shows that the page is there.
  wait_until([&] {
    const char* uri = webkit_web_view_get_uri(view);
    return uri && std::string_view(uri).starts_with("lumaso://localhost/") &&
           !webkit_web_view_is_loading(view);
  });

  EXPECT_EQ(invoke_command(view, "plugin:window|title"), json({{"value", "Lumaso"}}));
  EXPECT_EQ(invoke_command(view, "plugin:window|set_title", "{ title: 'x' }"),
            json({{"error", "Command plugin:window|set_title not allowed by ACL"}}));
  // A frame of another (opaque) origin gets no shim and cannot use the page's.
  EXPECT_EQ(run_script(view, R"(
      return await new Promise((resolve) => {
        addEventListener('message', (e) => resolve(e.data), { once: true });
        const frame = document.createElement('iframe');
        frame.src = 'data:text/html,<script>let r = typeof window.__LUMASO_INTERNALS__;' +
          'try { r += " " + typeof parent.__LUMASO_INTERNALS__.invoke; } catch (e) { r += " blocked"; }' +
          'parent.postMessage(r, "*");</' + 'script>';
        document.body.appendChild(frame);
      });)"),
            "undefined blocked");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The final 0 keeps a value that the caller has already set in the environment.
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  // GTK has to be initialised before a test creates a widget, which is why this program has its
  // own main. Without a display it ends with 1, so the run counts as failed and not as passed with
  // nothing tested.
  if (!gtk_init_check(&argc, &argv)) {
    std::fputs("bridge_test: no display (run under xvfb-run)\n", stderr);
    return 1;
  }
  return RUN_ALL_TESTS();
}
