// The desktop shell: the run key, the start address, and the real program on
// its own X server (one window, its title and size, the page drawn, the end
// on a close message, and the failures that leave no window).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "context/fatal.hpp"
#include "shell/bridge_scripts.hpp"
#include "shell/gtk/window.hpp"
#include "shell/shell.hpp"
#include "shell/z85.hpp"

// Last: Xlib defines None, Bool and Status as macros.
#include "x11_harness.hpp"

namespace lumaso::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using x11::Process;
using x11::Screen;
using x11::XServer;

// Checks the shell's helpers by direct calls, then runs the shell as a process and judges it from
// outside, through its windows, its standard error and its exit code. The Program fixture gives a
// test a private X server and a scratch folder, which environment and start pass on to the
// process. Tests open a Screen before starting the process, since map events sent earlier would be
// missed. The window checks run the shell in death-test children instead, which find the parent's
// server and folder through two environment variables.
TEST(Z85, ReferenceVectors) {
  const std::vector<std::uint8_t> hello{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
  EXPECT_EQ(z85_encode(hello), "HelloWorld");
  EXPECT_EQ(z85_decode("HelloWorld"), hello);
  const std::vector<std::uint8_t> key{0x8E, 0x0B, 0xDD, 0x69, 0x76, 0x28, 0xB9, 0x1D,
                                      0x8F, 0x24, 0x55, 0x87, 0xEE, 0x95, 0xC5, 0xB0,
                                      0x4D, 0x48, 0x96, 0x3F, 0x79, 0x25, 0x98, 0x77,
                                      0xB4, 0x9C, 0xD9, 0x06, 0x3A, 0xEA, 0xD3, 0xB7};
  EXPECT_EQ(z85_encode(key), "JTKVSB%%)wK0E.X)V>+}o?pNmC{O&4W4b!Ni{Lh6");
  EXPECT_EQ(z85_decode("JTKVSB%%)wK0E.X)V>+}o?pNmC{O&4W4b!Ni{Lh6"), key);
  EXPECT_EQ(z85_encode(std::vector<std::uint8_t>(4, 0xff)), "%nSc0");
  EXPECT_EQ(z85_encode({}), "");
}

TEST(Z85, RefusesMalformedInput) {
  EXPECT_EQ(z85_encode(std::vector<std::uint8_t>(3)), std::nullopt);
  // The first two have lengths that are not a multiple of five, the next two hold a space and a
  // quote, which the alphabet lacks. The last two are too large for 32 bits: %nSc0 stands for
  // 4294967295, so %nSc1 is one more, and ##### is 85^5 - 1 = 4437053124.
  for (const char* bad : {"Hell", "HelloWorl", "Hello Wor!", "Hell\"", "%nSc1", "#####"}) {
    EXPECT_EQ(z85_decode(bad), std::nullopt) << bad;
  }
}

TEST(RunKey, SixteenRandomBytesAsTwentyCharacters) {
  std::set<std::string> keys;
  for (int i = 0; i < 8; ++i) {
    auto key = make_run_key();
    ASSERT_TRUE(key) << key.error().message;
    EXPECT_EQ(key.value().size(), 20u);
    // A key that fails to decode counts as zero bytes here, so the test reports a wrong size
    // instead of reading an empty optional.
    EXPECT_EQ(z85_decode(key.value()).value_or(std::vector<std::uint8_t>{}).size(), 16u);
    keys.insert(key.value());
  }
  EXPECT_EQ(keys.size(), 8u);
}

TEST(BridgeScripts, CarryTheKeyAndTheSharedNames) {
  // The key is given a quote and a closing script tag to show how it is quoted: the quote must
  // come out escaped, while the tag stays as it is.
  const auto forward = with_bridge_key(bridge_forwarding_template(), "ab\"c</script>");
  EXPECT_NE(
      forward.find(R"(})("ab\"c</script>", {"handler":"lumaso","reply":"lumaso-bridge-reply",)"
                   R"("request":"lumaso-bridge-request"});)"),
      std::string::npos)
      << forward;
  const auto page = bridge_page_script();
  EXPECT_NE(page.find(R"(})({"reply":"lumaso-bridge-reply","request":"lumaso-bridge-request"});)"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("__LUMASO_INTERNALS__"), std::string::npos);
  for (const auto& script : {forward, page}) {
    EXPECT_EQ(script.find("__LUMASO_BRIDGE"), std::string::npos);
  }
}

TEST(StartAddress, RelativePathsJoinTheOrigin) {
  EXPECT_EQ(gtk::start_address("index.html"), "lumaso://localhost/index.html");
  EXPECT_EQ(gtk::start_address("/welcome"), "lumaso://localhost/welcome");
  // A colon after the first slash belongs to the path, so this is not taken for an absolute
  // address with a scheme.
  EXPECT_EQ(gtk::start_address("a/b:c"), "lumaso://localhost/a/b:c");
  EXPECT_EQ(gtk::start_address("https://example.org/x"), "https://example.org/x");
}

// ---- the real program on a private X server ----

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    // A death test's child (a new run of this program) uses its parent's
    // server and folder, and leaves them to the parent.
    const char* parent_display = std::getenv(kParentDisplayVariable);
    const char* parent_dir = std::getenv(kParentDirVariable);
    if (parent_display && parent_dir) {
      child_ = true;
      display_ = parent_display;
      dir_ = parent_dir;
      return;
    }
    server_.emplace();
    display_ = server_->name();
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    dir_ = fs::temp_directory_path() /
           ("lumaso-shell-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!child_) {
      fs::remove_all(dir_);
    }
    // A variable left set would make the next test in this process take itself for a child and
    // skip starting its own server.
    unsetenv(kParentDisplayVariable);
    unsetenv(kParentDirVariable);
  }

  std::vector<std::string> environment() const {
    // Process applies these in order and a later entry for a name replaces an earlier one, so
    // tests append their overrides. A bare name removes the variable; dropping WAYLAND_DISPLAY
    // keeps the tester's own Wayland session from being passed on.
    return {"DISPLAY=" + display_,
            "XDG_DATA_HOME=" + (dir_ / "data").string(),
            "XDG_CACHE_HOME=" + (dir_ / "cache").string(),
            "WEBKIT_DISABLE_COMPOSITING_MODE=1",
            "LUMASO_AUTOMATION",
            "WAYLAND_DISPLAY"};
  }

  Process start(const std::vector<std::string>& env, const std::vector<std::string>& args) {
    return Process(LUMASO_PROGRAM, env, args, (dir_ / "stderr.txt").string());
  }

  static constexpr const char* kParentDisplayVariable = "LUMASO_TEST_PARENT_DISPLAY";
  static constexpr const char* kParentDirVariable = "LUMASO_TEST_PARENT_DIR";
  bool child_ = false;
  // Empty in a death test's child; otherwise its destructor ends Xvfb along with the fixture.
  std::optional<XServer> server_;
  std::string display_;
  fs::path dir_;
};

TEST_F(Program, OpensOneWindowShowingThePageAndEndsOnClose) {
  Screen screen(display_);
  ASSERT_TRUE(screen.display());
  Process p = start(environment(), {"--help", "--no-such-option"});
  ASSERT_GT(p.pid(), 0);

  ASSERT_TRUE(screen.pump(30s, [&] { return !screen.mapped().empty(); })) << p.stderr_text();
  const Window w = screen.mapped().front();
  EXPECT_EQ(screen.title(w), "Lumaso");
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(screen.display(), w, &a));
  EXPECT_EQ(a.width, 800);
  EXPECT_EQ(a.height, 600);
  EXPECT_EQ(a.x, 0) << "placed by the system, not centred";
  EXPECT_EQ(a.y, 0);

  // Resizable: no fixed size in the size hints.
  XSizeHints hints{};
  long supplied = 0;
  XGetWMNormalHints(screen.display(), w, &hints, &supplied);
  EXPECT_FALSE((hints.flags & PMinSize) && (hints.flags & PMaxSize) &&
               hints.min_width == hints.max_width && hints.min_height == hints.max_height);
  // Closable: the window takes the close message.
  Atom* protocols = nullptr;
  int protocol_count = 0;
  bool takes_close = false;
  if (XGetWMProtocols(screen.display(), w, &protocols, &protocol_count)) {
    const Atom close = XInternAtom(screen.display(), "WM_DELETE_WINDOW", False);
    for (int i = 0; i < protocol_count; ++i) {
      takes_close = takes_close || protocols[i] == close;
    }
    XFree(protocols);
  }
  EXPECT_TRUE(takes_close);
  // The icon is the context's 32-pixel image ([width, height, ARGB...]).
  const auto icon = screen.cardinals(w, "_NET_WM_ICON");
  const context::Image expected = context::build_app_context().default_window_icon;
  // Two size items and 1024 pixels make 1026; stopping here on another size keeps the loop below
  // within the property.
  ASSERT_EQ(icon.size(), 2 + std::size_t{32} * 32);
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::size_t{32} * 32; ++i) {
    const auto* p = &expected.rgba[i * 4];
    using U = unsigned long;
    // The context holds bytes in the order R, G, B, A, the property one number per pixel: 11 22 33
    // FF becomes 0xFF112233. The mask below drops the upper half of Xlib's long, which is 64 bits
    // wide on 64-bit Linux.
    const U argb = U{p[3]} << 24 | U{p[0]} << 16 | U{p[1]} << 8 | U{p[2]};
    differing += (icon[2 + i] & 0xffffffffu) != argb;
  }
  EXPECT_EQ(differing, 0u);

  // The page draws after it loads: a blank view has one colour.
  EXPECT_TRUE(screen.pump(30s, [&] { return screen.colours(w) > 2; })) << "the page was not drawn";
  // Without a condition, pump runs for the full time, so a second window that opens late is still
  // counted.
  screen.pump(500ms, nullptr);
  EXPECT_EQ(screen.mapped().size(), 1u);

  screen.send_close(w);
  EXPECT_EQ(p.wait(20s), 0) << p.stderr_text();
}

TEST_F(Program, ADropFromAnotherProgramNeverOpensInTheWebView) {
  const fs::path dropped = dir_ / "dropped.html";
  std::ofstream(dropped) << "<!doctype html><title>dropped</title><p>a dropped page</p>\n";
  Screen screen(display_);
  ASSERT_TRUE(screen.display());
  auto env = environment();
  // The assertions below read the shell's debug messages, which GLib drops by default unless their
  // domain is named here.
  env.emplace_back("G_MESSAGES_DEBUG=lumaso");
  Process p = start(env, {});
  const auto logged = [&](std::string_view line) {
    return p.stderr_text().find(line) != std::string::npos;
  };
  ASSERT_TRUE(screen.pump(30s, [&] { return !screen.mapped().empty(); })) << p.stderr_text();
  const Window w = screen.mapped().front();
  ASSERT_TRUE(screen.pump(30s, [&] { return logged("window main loaded lumaso://localhost/"); }))
      << p.stderr_text();

  x11::XdndSource source(display_, "file://" + dropped.string() + "\r\n");
  const auto outcome = source.drag_and_drop(w, 5s);
  EXPECT_FALSE(outcome.accepted_while_over);
  // The field has three states: an empty optional, meaning no answer came within the limit, also
  // differs from false and fails here.
  EXPECT_EQ(outcome.taken, false) << "the drop went unanswered";
  // Time for the load that a drop taken by the web view would start.
  screen.pump(1500ms, nullptr);
  // This line shows that the log works, which gives the missing file name in the next check its
  // meaning.
  EXPECT_TRUE(logged("window main: a drop from another program was not taken")) << p.stderr_text();
  EXPECT_FALSE(logged("dropped.html")) << p.stderr_text();

  screen.send_close(w);
  EXPECT_EQ(p.wait(20s), 0) << p.stderr_text();
}

TEST_F(Program, WindowThatCannotBeCreatedEndsStartup) {
  Screen screen(display_);
  ASSERT_TRUE(screen.display());
  auto env = environment();
  env.emplace_back("XDG_DATA_HOME=/dev/null");  // a file: the data folder cannot exist
  Process p = start(env, {});
  const int code = p.wait(30s);
  // The list keeps windows that have since gone, so one shown briefly before the exit would still
  // be found after the process has ended.
  screen.pump(200ms, nullptr);
  EXPECT_EQ(code, 101);
  EXPECT_TRUE(screen.mapped().empty());
  EXPECT_TRUE(std::regex_search(
      p.stderr_text(),
      std::regex("thread 'main' failed at desktop/src/shell/gtk/app.cpp:[0-9]+:[0-9]+:\n"
                 "Failed to setup app: cannot create the data folder "
                 "/dev/null/org.lumaso.lumaso: Not a directory\n")))
      << p.stderr_text();
}

// The shell itself in a child process, with the context's windows changed.
[[noreturn]] void run_shell_with(
    const std::string& display, const fs::path& data,
    const std::function<void(std::vector<context::WindowSettings>&)>& change) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CACHE_HOME", (data / "cache").c_str(), 1);
  fs::create_directories(data / "cache");  // else Mesa reports its shader cache
  context::AppContext ctx = context::build_app_context();
  change(ctx.config.windows);
  try {
    auto ran = run(Builder::with_defaults(), std::move(ctx));
    // Reaching this point means run came back by itself. Code 3 sets that apart from 0 and 101, so
    // the case expecting 0 passes only if the process ends inside run.
    std::fprintf(stderr, "run returned: %s\n", ran ? "success" : ran.error().message.c_str());
    std::exit(3);
  } catch (const FatalError&) {
    std::exit(101);
  }
}

TEST_F(Program, WindowsAreCheckedBeforeAnyIsShown) {
  // Each child runs this program again, on this fixture's X server.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs SetUp again from the start, so these must be in the environment before it is
  // launched; otherwise it would start a server of its own that the parent's Screen does not
  // watch.
  setenv(kParentDisplayVariable, display_.c_str(), 1);
  setenv(kParentDirVariable, dir_.c_str(), 1);
  using Windows = std::vector<context::WindowSettings>;
  struct Case {
    const char* name;
    std::function<void(Windows&)> change;
    int code;
    const char* message;
  };
  // Messages are searched for anywhere in the child's standard error; the first pattern is
  // anchored at both ends and so demands that nothing but white space was written.
  const Case cases[] = {
      {"no window to create", [](Windows& w) { w[0].create = false; }, 0, "^[[:space:]]*$"},
      {"zero width", [](Windows& w) { w[0].width = 0; }, 101,
       "Failed to setup app: window \"main\" has an invalid size"},
      {"minimum above maximum",
       [](Windows& w) {
         w[0].min_width = 900;
         w[0].max_width = 850;
       },
       101, "Failed to setup app: window \"main\" has a minimum size above its maximum"},
      {"second window of the same label", [](Windows& w) { w.push_back(w[0]); }, 101,
       "Failed to setup app: a window labelled \"main\" already exists"},
      {"later window invalid",
       [](Windows& w) {
         // The first window stays valid, so this case shows that a bad later one stops it from
         // appearing too. The new label avoids the duplicate-label error.
         w.push_back(w[0]);
         w[1].label = "second";
         w[1].height = -5;
       },
       101, "Failed to setup app: window \"second\" has an invalid size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Screen for each case starts with an empty list, so a window from one case cannot count
    // against the next.
    Screen screen(display_);
    ASSERT_TRUE(screen.display());
    EXPECT_EXIT(run_shell_with(display_, dir_ / "data", c.change),
                ::testing::ExitedWithCode(c.code), ::testing::ContainsRegex(c.message));
    screen.pump(300ms, nullptr);
    EXPECT_TRUE(screen.mapped().empty());
  }
}

TEST_F(Program, NoDisplayFailsBeforeTheLoop) {
  auto env = environment();
  env.emplace_back("DISPLAY");
  Process p = start(env, {});
  EXPECT_EQ(p.wait(30s), 101);
  EXPECT_TRUE(std::regex_search(
      p.stderr_text(), std::regex("thread 'main' failed at desktop/src/lib.cpp:[0-9]+:[0-9]+:\n"
                                  "error while running the application: "
                                  "cannot open the display\n")))
      << p.stderr_text();
}

}  // namespace
}  // namespace lumaso::shell
