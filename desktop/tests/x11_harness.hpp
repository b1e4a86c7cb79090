// Running the program on a private X server and watching its windows:
// shared by the shell tests and the start-up benchmark. Include it after
// every other header (Xlib defines None, Bool and Status as macros).
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lumaso::x11 {

using Clock = std::chrono::steady_clock;

// Xvfb on a free display number, ended with the object.
class XServer {
 public:
  XServer() {
    // An explicit display number well apart from xvfb-run's (99 up) and from
    // servers that search from 0: searching servers started side by side
    // race for the same number.
    std::random_device random;
    for (int attempt = 0; attempt < 10 && name_.empty(); ++attempt) {
      const std::string display = ":" + std::to_string(500 + random() % 9000);
      int fds[2];
      if (pipe(fds) != 0) {
        return;
      }
      pid_ = fork();
      if (pid_ == 0) {
        close(fds[0]);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
          dup2(null, 2);
        }
        // Only the ready pipe stays open in the server.
        dup2(fds[1], 3);
        close_range(4, ~0U, 0);
        // -noreset: the server would otherwise restart, refusing connections
        // for a moment, each time its last client leaves.
        execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", "3", "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
      }
      close(fds[1]);
      std::string number;
      char c;
      while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
      }
      close(fds[0]);
      if (!number.empty()) {
        name_ = ":" + number;
      } else if (pid_ > 0) {
        waitpid(pid_, nullptr, 0);  // the number was taken; try another
        pid_ = -1;
      }
    }
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class Process {
 public:
  // Starts `program` with the environment changed by `changes` ("NAME=value",
  // or "NAME" to remove). Standard error goes to `stderr_path`; when the path
  // is empty, standard output and error both go to a pipe (output_fd()).
  Process(const std::string& program, const std::vector<std::string>& changes,
          const std::vector<std::string>& args, const std::string& stderr_path)
      : stderr_path_(stderr_path) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      env.emplace_back(*e);
    }
    for (const auto& change : changes) {
      const std::string name = change.substr(0, change.find('='));
      std::erase_if(env, [&](const std::string& v) { return v.starts_with(name + "="); });
      if (change.find('=') != std::string::npos) {
        env.push_back(change);
      }
    }
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& v : env) {
      envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argv_text.size() + 1);
    for (auto& a : argv_text) {
      argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (stderr_path.empty()) {
      if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
      }
      posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
      posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    } else {
      posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (fds[1] >= 0) {
      close(fds[1]);
    }
    stderr_fd_ = fds[0];
  }
  ~Process() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stderr_fd_ >= 0) {
      close(stderr_fd_);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  int output_fd() const { return stderr_fd_; }

  // The exit code (128 + signal when killed), or -1 when it did not end in time.
  int wait(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  void terminate() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
    }
  }
  std::string stderr_text() const {
    std::ifstream in(stderr_path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = -1;
  int stderr_fd_ = -1;
  std::string stderr_path_;
};

// Watches the top-level windows that clients map on one display.
class Screen {
 public:
  explicit Screen(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    if (!display_) {
      return;
    }
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~Screen() {
    if (display_) {
      XCloseDisplay(display_);
    }
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Display* display() const { return display_; }
  const std::vector<Window>& mapped() const { return mapped_; }

  // Collects map events until `done` holds or `limit` passes; also returns
  // when `extra_fd` becomes readable.
  bool pump(std::chrono::milliseconds limit, const std::function<bool()>& done, int extra_fd = -1) {
    const auto end = Clock::now() + limit;
    while (true) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
          mapped_.push_back(event.xmap.window);
        }
      }
      if (done && done()) {
        return true;
      }
      if (Clock::now() >= end) {
        return false;
      }
      pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {extra_fd, POLLIN, 0}};
      poll(fds, extra_fd >= 0 ? 2 : 1, 20);
      if (extra_fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
        if (done && done()) {
          return true;
        }
      }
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

  // A property of 32-bit items (longs in Xlib's client form).
  std::vector<unsigned long> cardinals(Window w, const char* name) const {
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, name, False), 0, 1 << 20, False,
                           AnyPropertyType, &type, &format, &count, &rest, &data) == Success &&
        data) {
      if (format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + count);
      }
      XFree(data);
    }
    return out;
  }

  // Distinct colours in the window's content (every second pixel).
  std::size_t colours(Window w) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, w, &a)) {
      return 0;
    }
    XImage* image = XGetImage(display_, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) {
      return 0;
    }
    std::set<unsigned long> seen;
    for (int y = 0; y < a.height; y += 2) {
      for (int x = 0; x < a.width; x += 2) {
        seen.insert(XGetPixel(image, x, y));
      }
    }
    XDestroyImage(image);
    return seen.size();
  }

  // The window manager's close message (WM_DELETE_WINDOW).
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

// The source side of a drag from another program (the XDND protocol,
// version 5), offering a text/uri-list, on a connection of its own.
class XdndSource {
 public:
  struct Outcome {
    bool accepted_while_over = false;  // XdndStatus said the drop would be taken
    std::optional<bool> taken;         // XdndFinished after the drop; empty: no answer
  };

  XdndSource(const std::string& display, std::string uri_list)
      : display_(XOpenDisplay(display.c_str())), data_(std::move(uri_list)) {
    if (!display_) {
      return;
    }
    source_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, atom("XdndSelection"), source_, CurrentTime);
    XSync(display_, False);
  }
  ~XdndSource() {
    if (display_) {
      XCloseDisplay(display_);
    }
  }
  XdndSource(const XdndSource&) = delete;
  XdndSource& operator=(const XdndSource&) = delete;

  // Drags over the middle of `target` and drops there, as a file manager
  // would, but sends the drop even when the target says it takes nothing.
  Outcome drag_and_drop(Window target, std::chrono::milliseconds limit) {
    Outcome outcome;
    if (!display_) {
      return outcome;
    }
    XWindowAttributes a;
    XGetWindowAttributes(display_, target, &a);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, target, DefaultRootWindow(display_), a.width / 2, a.height / 2,
                          &x, &y, &child);
    send(target, "XdndEnter",
         {static_cast<long>(source_), 5L << 24, static_cast<long>(atom("text/uri-list")), 0, 0});
    send(target, "XdndPosition",
         {static_cast<long>(source_), 0, (static_cast<long>(x) << 16) | y, CurrentTime,
          static_cast<long>(atom("XdndActionCopy"))});
    if (const auto status = await_message("XdndStatus", limit)) {
      outcome.accepted_while_over = (status->data.l[1] & 1) != 0;
    }
    send(target, "XdndDrop", {static_cast<long>(source_), 0, CurrentTime, 0, 0});
    if (const auto finished = await_message("XdndFinished", limit)) {
      outcome.taken = (finished->data.l[1] & 1) != 0;
    }
    return outcome;
  }

 private:
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

  void send(Window target, const char* type, std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    int i = 0;
    for (const long item : data) {
      event.xclient.data.l[i++] = item;
    }
    XSendEvent(display_, target, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Answers requests for the offered data until a client message of `type`
  // arrives at the source window, or `limit` passes.
  std::optional<XClientMessageEvent> await_message(const char* type,
                                                   std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    const Atom wanted = atom(type);
    while (Clock::now() < end) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == ClientMessage && event.xclient.message_type == wanted) {
          return event.xclient;
        }
        if (event.type == SelectionRequest) {
          answer(event.xselectionrequest);
        }
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 20);
    }
    return std::nullopt;
  }

  void answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = 0;
    if (request.target == atom("text/uri-list")) {
      XChangeProperty(display_, request.requestor, request.property, request.target, 8,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(data_.data()),
                      static_cast<int>(data_.size()));
      reply.xselection.property = request.property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  Display* display_;
  Window source_ = 0;
  std::string data_;
};

}  // namespace lumaso::x11
