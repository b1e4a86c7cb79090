// The desktop shell: the run key, the start address, and the real program on
// its own X server (one window, its title and size, the page drawn, the end
// on a close message, and the failures that leave no window).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/gtk/window.hpp"
#include "shell/shell.hpp"
#include "shell/z85.hpp"

// After every other header: Xlib defines None, Bool and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace lumaso::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(Z85, ReferenceVectors) {
  const std::vector<std::uint8_t> hello{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
  EXPECT_EQ(z85_encode(hello), "HelloWorld");
  EXPECT_EQ(z85_decode("HelloWorld"), hello);
  const std::vector<std::uint8_t> key{
      0x8E, 0x0B, 0xDD, 0x69, 0x76, 0x28, 0xB9, 0x1D, 0x8F, 0x24, 0x55, 0x87, 0xEE, 0x95, 0xC5, 0xB0,
      0x4D, 0x48, 0x96, 0x3F, 0x79, 0x25, 0x98, 0x77, 0xB4, 0x9C, 0xD9, 0x06, 0x3A, 0xEA, 0xD3, 0xB7};
  EXPECT_EQ(z85_encode(key), "JTKVSB%%)wK0E.X)V>+}o?pNmC{O&4W4b!Ni{Lh6");
  EXPECT_EQ(z85_decode("JTKVSB%%)wK0E.X)V>+}o?pNmC{O&4W4b!Ni{Lh6"), key);
  EXPECT_EQ(z85_encode(std::vector<std::uint8_t>(4, 0xff)), "%nSc0");
  EXPECT_EQ(z85_encode({}), "");
}

TEST(Z85, RefusesMalformedInput) {
  EXPECT_EQ(z85_encode(std::vector<std::uint8_t>(3)), std::nullopt);
  for (const char* bad : {"Hell", "HelloWorl", "Hello Wor!", "Hell\"", "%nSc1", "#####"})
    EXPECT_EQ(z85_decode(bad), std::nullopt) << bad;
}

TEST(RunKey, SixteenRandomBytesAsTwentyCharacters) {
  std::set<std::string> keys;
  for (int i = 0; i < 8; ++i) {
    auto key = make_run_key();
    ASSERT_TRUE(key) << key.error().message;
    EXPECT_EQ(key.value().size(), 20u);
    EXPECT_EQ(z85_decode(key.value()).value_or(std::vector<std::uint8_t>{}).size(), 16u);
    keys.insert(key.value());
  }
  EXPECT_EQ(keys.size(), 8u);
}

TEST(StartAddress, RelativePathsJoinTheOrigin) {
  EXPECT_EQ(gtk::start_address("index.html"), "lumaso://localhost/index.html");
  EXPECT_EQ(gtk::start_address("/welcome"), "lumaso://localhost/welcome");
  EXPECT_EQ(gtk::start_address("a/b:c"), "lumaso://localhost/a/b:c");
  EXPECT_EQ(gtk::start_address("https://example.org/x"), "https://example.org/x");
}

// ---- the real program on a private X server ----

class XServer {
 public:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct Process {
  pid_t pid = -1;
  std::string stderr_path;

  // The exit code, or -1 when it did not exit within `limit`.
  int wait(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }
  std::string stderr_text() const {
    std::ifstream in(stderr_path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  ~Process() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Starts the program with `changes` ("NAME=value", or "NAME" to remove).
Process start(const std::vector<std::string>& changes, const std::vector<std::string>& args,
              const fs::path& dir) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(env, [&](const std::string& v) { return v.starts_with(name + "="); });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text{LUMASO_PROGRAM};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  Process p;
  p.stderr_path = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, p.stderr_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (posix_spawn(&p.pid, LUMASO_PROGRAM, &actions, nullptr, argv.data(), envp.data()) != 0)
    p.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return p;
}

// Watches the top-level windows that clients map on one display.
class Screen {
 public:
  explicit Screen(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    if (display_) XSync(display_, False);
  }
  ~Screen() {
    if (display_) XCloseDisplay(display_);
  }
  Display* display() const { return display_; }
  const std::vector<Window>& mapped() const { return mapped_; }

  // Collects map events until `done` holds or `limit` passes.
  bool pump(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto end = Clock::now() + limit;
    while (true) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect)
          mapped_.push_back(event.xmap.window);
      }
      if (done && done()) return true;
      if (Clock::now() >= end) return false;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 20);
    }
  }

  std::string title(Window w) const {
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    const Atom net_name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    std::string out;
    if (XGetWindowProperty(display_, w, net_name, 0, 1024, False, utf8, &type, &format, &count,
                           &rest, &data) == Success &&
        data) {
      out.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    return out;
  }

  // Distinct colours in the window's content.
  std::size_t colours(Window w) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, w, &a)) return 0;
    XImage* image = XGetImage(display_, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    std::set<unsigned long> seen;
    for (int y = 0; y < a.height; y += 2)
      for (int x = 0; x < a.width; x += 2) seen.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return seen.size();
  }

  void send_close(Window w) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &event);
    XFlush(display_);
  }

 private:
  Display* display_;
  std::vector<Window> mapped_;
};

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start";
    dir_ = fs::temp_directory_path() /
           ("lumaso-shell-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> environment() const {
    return {"DISPLAY=" + server_.name(), "XDG_DATA_HOME=" + (dir_ / "data").string(),
            "XDG_CACHE_HOME=" + (dir_ / "cache").string(), "WEBKIT_DISABLE_COMPOSITING_MODE=1",
            "LUMASO_AUTOMATION", "WAYLAND_DISPLAY"};
  }

  XServer server_;
  fs::path dir_;
};

TEST_F(Program, OpensOneWindowShowingThePageAndEndsOnClose) {
  Screen screen(server_.name());
  ASSERT_TRUE(screen.display());
  Process p = start(environment(), {"--help", "--no-such-option"}, dir_);
  ASSERT_GT(p.pid, 0);

  ASSERT_TRUE(screen.pump(30s, [&] { return !screen.mapped().empty(); }))
      << p.stderr_text();
  const Window w = screen.mapped().front();
  EXPECT_EQ(screen.title(w), "Lumaso");
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(screen.display(), w, &a));
  EXPECT_EQ(a.width, 800);
  EXPECT_EQ(a.height, 600);
  EXPECT_EQ(a.x, 0) << "placed by the system, not centred";
  EXPECT_EQ(a.y, 0);

  // The page draws after it loads: a blank view has one colour.
  EXPECT_TRUE(screen.pump(30s, [&] { return screen.colours(w) > 2; }))
      << "the page was not drawn";
  screen.pump(500ms, nullptr);
  EXPECT_EQ(screen.mapped().size(), 1u);

  screen.send_close(w);
  EXPECT_EQ(p.wait(20s), 0) << p.stderr_text();
}

TEST_F(Program, WindowThatCannotBeCreatedEndsStartup) {
  Screen screen(server_.name());
  ASSERT_TRUE(screen.display());
  auto env = environment();
  env.push_back("XDG_DATA_HOME=/dev/null");  // a file: the data folder cannot exist
  Process p = start(env, {}, dir_);
  const int code = p.wait(30s);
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

TEST_F(Program, NoDisplayFailsBeforeTheLoop) {
  auto env = environment();
  env.push_back("DISPLAY");
  Process p = start(env, {}, dir_);
  EXPECT_EQ(p.wait(30s), 101);
  EXPECT_TRUE(std::regex_search(
      p.stderr_text(), std::regex("thread 'main' failed at desktop/src/lib.cpp:[0-9]+:[0-9]+:\n"
                                  "error while running the application: "
                                  "cannot open the display\n")))
      << p.stderr_text();
}

}  // namespace
}  // namespace lumaso::shell
