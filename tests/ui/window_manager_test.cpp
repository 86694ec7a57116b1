// The windows under a real window manager: openbox on a virtual X server. Qt on the offscreen
// platform knows no frames, so only here can a start that places the window's inside where
// the frame's corner was stored be seen to creep, or a small window be seen off-centre by its
// title bar. Skipped where Xvfb or openbox is missing.

#include "recording_platform.h"
#include "support/database_fixture.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/qt_settings_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

using namespace enummern;
using namespace enummern::testing;
namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
            const posix_spawn_file_actions_t* actions = nullptr) {
  // A value given here replaces the inherited one: the first of two is the one a program sees.
  auto given = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (const std::string& e : extraEnv) {
      if (e.rfind(name, 0) == 0) {
        return true;
      }
    }
    return false;
  };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!given(*e)) {
      env.emplace_back(*e);
    }
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : env) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> a = args;
  std::vector<char*> argv;
  for (auto& s : a) {
    argv.push_back(s.data());
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) {
    return -1;
  }
  return pid;
}

// Waits up to `seconds` for the process to end; kills it when it does not.
std::optional<int> WaitFor(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

// A command's standard output; every command runs under a time limit so no test can hang.
std::string Output(const std::string& command) {
  return RunCommand("timeout 10 " + command + " 2>/dev/null").out;
}

// Xvfb on a display it picks itself, `size` pixels large.
class XServer {
public:
  explicit XServer(std::string size = "1280x1024") : size_(std::move(size)) {}
  bool Start() {
    int fds[2];
    if (::pipe(fds) != 0) {
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", size_ + "x24", "-nolisten", "tcp"}, {},
                 &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) == 1) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') {
        break;
      }
      number += c;
    }
    ::close(fds[0]);
    if (pid_ < 0 || number.empty()) {
      return false;
    }
    display_ = ":" + number;
    return true;
  }
  ~XServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      WaitFor(pid_, 5);
    }
  }
  const std::string& display() const { return display_; }

private:
  std::string size_;
  pid_t pid_ = -1;
  std::string display_;
};

// Xvfb with openbox on it; started, it is the display of every program started after it. The
// first lives for the whole test run.
class Desktop {
public:
  explicit Desktop(std::string size = "1280x1024") : server_(std::move(size)) {}
  bool Start() {
    if (!OnPath("Xvfb") || !OnPath("openbox") || !OnPath("xdotool") || !OnPath("xprop") || !OnPath("xwininfo")) {
      why_ = "Xvfb, openbox, xdotool or x11-utils is not installed";
      return false;
    }
    if (!server_.Start()) {
      why_ = "Xvfb did not start";
      return false;
    }
    ::setenv("DISPLAY", server_.display().c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    manager_ = Spawn({"openbox", "--sm-disable"}, {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    for (int k = 0; k < 200; ++k) {
      if (Output("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why_ = "openbox did not start";
    return false;
  }
  ~Desktop() {
    if (manager_ > 0) {
      ::kill(manager_, SIGTERM);
      WaitFor(manager_, 5);
    }
  }
  const std::string& why() const { return why_; }
  const std::string& display() const { return server_.display(); }

private:
  XServer server_;
  pid_t manager_ = -1;
  std::string why_;
};

Desktop* desktop = nullptr;
bool desktopReady = false;

#define NEED_DESKTOP()                                                                                                 \
  if (!desktopReady) {                                                                                                 \
    GTEST_SKIP() << desktop->why();                                                                                    \
  }

struct Frame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  QPoint centre() const { return QPoint(left + width / 2, top + height / 2); }
};

// The frame of a framed window: the inside's place less the frame extents the window manager
// announces; nothing until the window manager has framed it.
std::optional<Frame> FrameOf(const std::string& window) {
  const std::string extents = Output("xprop -id " + window + " _NET_FRAME_EXTENTS");
  int l = 0, r = 0, t = 0, b = 0;
  const auto eq = extents.find('=');
  if (eq == std::string::npos || std::sscanf(extents.c_str() + eq + 1, "%d, %d, %d, %d", &l, &r, &t, &b) != 4) {
    return std::nullopt;
  }
  const std::string info = Output("xwininfo -id " + window);
  auto number = [&](const char* label) {
    const auto at = info.find(label);
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + std::strlen(label));
  };
  if (info.find("IsViewable") == std::string::npos) {
    return std::nullopt;
  }
  return Frame{number("Absolute upper-left X:") - l, number("Absolute upper-left Y:") - t, number("Width:") + l + r,
               number("Height:") + t + b};
}

// Waits until a visible window of the process whose title holds `title` is framed and
// stands still.
std::optional<std::pair<std::string, Frame>> FramedWindow(pid_t pid, const std::string& title) {
  std::optional<Frame> last;
  for (int k = 0; k < 150; ++k) {
    std::stringstream ids(
        Output("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" + title + "'"));
    std::string id;
    if (ids >> id) {
      const std::optional<Frame> now = FrameOf(id);
      if (now && last && now->left == last->left && now->top == last->top) {
        return std::make_pair(id, *now);
      }
      last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

// The focused window gets the key through the X server's test extension. A press that closes
// the window makes xdotool fail before it releases the key, and the server would repeat the
// held key into the next window: the key is released once more in any case.
void Key(const std::string& window, const std::string& key) {
  Output("xdotool key --window " + window + " " + key);
  Output("xdotool keyup " + key);
}

// The real program with its settings in `config`.
class Viewer {
public:
  // `env`: settings beside the inherited ones, which they replace (DISPLAY=: another X server).
  Viewer(const fs::path& config, const fs::path& runtime, const std::vector<std::string>& args = {},
         const std::vector<std::string>& env = {}) {
    std::vector<std::string> command{ENUMMERN_PROGRAM};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + config.string(),
                                         "XDG_RUNTIME_DIR=" + runtime.string()};
    environment.insert(environment.end(), env.begin(), env.end());
    pid_ = Spawn(command, environment);
  }
  ~Viewer() {
    if (pid_ > 0) {
      WaitFor(pid_, 0);
    }
  }
  pid_t pid() const { return pid_; }
  // Waits for the program to end by itself; true when it ended with 0.
  bool Ended() {
    const std::optional<int> code = WaitFor(pid_, 15);
    pid_ = -1;
    return code == 0;
  }
  // Escape is the cancel button: the window closes and stores its place.
  bool Close(const std::string& window) {
    Key(window, "Escape");
    const std::optional<int> code = WaitFor(pid_, 15);
    pid_ = -1;
    return code == 0;
  }

private:
  pid_t pid_ = -1;
};

std::string Stored(const fs::path& config, const std::string& key) {
  std::ifstream in(config / "Ravemark.ini");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + "=", 0) == 0) {
      return line.substr(key.size() + 1);
    }
  }
  return "";
}

void Store(const fs::path& config, const std::string& lines) {
  std::ofstream(config / "Ravemark.ini") << "[KX%20E-Nummern]\n" << lines;
}

constexpr const char* kMainTitle = "Korvella";

struct Folders {
  TempDir config;
  TempDir runtime;
  Folders() { fs::permissions(runtime.path(), fs::perms::owner_all); }
};

} // namespace

TEST(WindowManager, TheFrameStaysWhereItWasOverManyStarts) {
  NEED_DESKTOP();
  struct Case {
    const char* stored; // as an earlier version wrote it: the frame's corner in pixels
    QPoint frame;
  };
  const Case cases[] = {
      {"", QPoint(32, 32)}, // first start: the default
      {"WinTop=80\nWinLeft=100\n", QPoint(100, 80)},
      {"WinTop=300\nWinLeft=-200\n", QPoint(-200, 300)}, // partly off the left edge, title bar graspable
  };
  for (const Case& c : cases) {
    Folders folders;
    Store(folders.config.path(), c.stored);
    for (int start = 1; start <= 4; ++start) {
      Viewer viewer(folders.config.path(), folders.runtime.path());
      const auto window = FramedWindow(viewer.pid(), kMainTitle);
      ASSERT_TRUE(window) << c.stored << " start " << start;
      EXPECT_EQ(QPoint(window->second.left, window->second.top), c.frame) << c.stored << " start " << start;
      ASSERT_TRUE(viewer.Close(window->first));
      EXPECT_EQ(Stored(folders.config.path(), "WinLeft"), std::to_string(c.frame.x())) << start;
      EXPECT_EQ(Stored(folders.config.path(), "WinTop"), std::to_string(c.frame.y())) << start;
    }
  }
}

TEST(WindowManager, ATitleBarOffTheScreenIsMovedBackOntoIt) {
  NEED_DESKTOP();
  struct Case {
    const char* stored;
    QPoint frame;
  };
  const Case cases[] = {
      {"WinTop=-48\nWinLeft=-28\n", QPoint(0, 0)}, // where five starts of the creeping window left it
      {"WinTop=500\nWinLeft=-5000\n", QPoint(0, 500)},
      {"WinTop=3000\nWinLeft=200\n", QPoint(200, -1)}, // below the screen: the top is checked below
  };
  for (const Case& c : cases) {
    Folders folders;
    Store(folders.config.path(), c.stored);
    Viewer viewer(folders.config.path(), folders.runtime.path());
    const auto window = FramedWindow(viewer.pid(), kMainTitle);
    ASSERT_TRUE(window) << c.stored;
    const Frame& f = window->second;
    EXPECT_EQ(f.left, c.frame.x()) << c.stored;
    if (c.frame.y() >= 0) {
      EXPECT_EQ(f.top, c.frame.y()) << c.stored;
    } else {
      EXPECT_GE(f.top, 0) << c.stored;
      EXPECT_LE(f.top + 30, 1024) << c.stored << ": the title bar is on the screen";
    }
    ASSERT_TRUE(viewer.Close(window->first));
    EXPECT_EQ(Stored(folders.config.path(), "WinTop"), std::to_string(f.top));
  }
}

TEST(WindowManager, AboutAndExportStandCentredOverTheMainWindow) {
  NEED_DESKTOP();
  Folders folders;
  Store(folders.config.path(), "WinTop=200\nWinLeft=150\n");
  Viewer viewer(folders.config.path(), folders.runtime.path());
  const auto main = FramedWindow(viewer.pid(), kMainTitle);
  ASSERT_TRUE(main);
  struct Case {
    const char* key;
    const char* title;
  };
  for (const Case c : {Case{"F1", "Über"}, Case{"alt+e", "Export"}}) {
    Key(main->first, c.key);
    const auto small = FramedWindow(viewer.pid(), c.title);
    ASSERT_TRUE(small) << c.title;
    EXPECT_LE((small->second.centre() - main->second.centre()).manhattanLength(), 2)
        << c.title << " at " << small->second.left << "," << small->second.top << " over " << main->second.left << ","
        << main->second.top;
    Key(small->first, "Escape");
    for (int k = 0; k < 100 && !Output("xdotool search --onlyvisible --name '" + std::string(c.title) + "'").empty();
         ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_TRUE(viewer.Close(main->first));
}

TEST(WindowManager, TheLabelWindowStaysOnASmallScreenAtTwiceTheScale) {
  NEED_DESKTOP();
  // 1280 x 900 at 200 %: 640 x 450 pixels of Qt's, less than the window's first size.
  // The programs after this test go to the first desktop again.
  struct DisplayBack {
    std::string display = std::getenv("DISPLAY");
    ~DisplayBack() { ::setenv("DISPLAY", display.c_str(), 1); }
  } back;
  {
    Desktop small("1280x900");
    ASSERT_TRUE(small.Start()) << small.why();
    Folders folders;
    Viewer viewer(folders.config.path(), folders.runtime.path(), {"--ingredients-window"}, {"QT_SCALE_FACTOR=2"});
    const auto label = FramedWindow(viewer.pid(), "Zutatenliste");
    ASSERT_TRUE(label);
    const Frame& f = label->second;
    EXPECT_GE(f.left, 0);
    EXPECT_GE(f.top, 0);
    EXPECT_LE(f.left + f.width, 1280) << "frame " << f.left << "," << f.top << " " << f.width << "x" << f.height;
    EXPECT_LE(f.top + f.height, 900) << "frame " << f.left << "," << f.top << " " << f.width << "x" << f.height;
    Key(label->first, "Escape");
    const auto main = FramedWindow(viewer.pid(), kMainTitle);
    ASSERT_TRUE(main);
    EXPECT_TRUE(viewer.Close(main->first));
    EXPECT_NE(Stored(folders.config.path(), "LabelHeight"), "") << "closed, it remembers its size";
  }
}

TEST(WindowManager, TheProgressWindowStandsCentredOverTheMainWindow) {
  NEED_DESKTOP();
  auto db = TestDatabase::WithEntries(3);
  fs::remove(db.idx());
  TempDir settings;
  RecordingPlatform platform;
  ui::QtSettingsStore store(QString::fromStdString(settings.path().string()));
  ui::StartupEnvironment env;
  env.database = DatabasePaths::FromBase(db.base());
  env.identity = Identity();
  std::unique_ptr<ui::MainWindow> form;
  std::optional<QRect> progress;
  std::optional<QRect> owner;
  // The build stops at its first event pump until both windows are framed.
  platform.onPump = [&] {
    const ui::ProgressWindow* window = form ? form->progressWindow() : nullptr;
    if (!window || progress) {
      return;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 &&
           (window->frameGeometry() == window->geometry() || form->frameGeometry() == form->geometry())) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(10);
    }
    QApplication::processEvents(QEventLoop::AllEvents, 200);
    progress = window->frameGeometry();
    owner = form->frameGeometry();
  };
  form = std::make_unique<ui::MainWindow>(platform, store, env);
  form->Start();
  ASSERT_TRUE(progress);
  EXPECT_GT(progress->height(), 0);
  EXPECT_LE((progress->center() - owner->center()).manhattanLength(), 2)
      << "progress frame " << progress->x() << "," << progress->y() << " " << progress->width() << "x"
      << progress->height() << " over " << owner->x() << "," << owner->y() << " " << owner->width() << "x"
      << owner->height();
  form->close();
}

namespace {

// A command on the X server `display`.
std::string On(const std::string& display, const std::string& command) {
  return Output("env DISPLAY=" + display + " " + command);
}

// The visible window of the process whose title holds `title`, framed or not; empty when none
// comes.
std::string WindowOn(const std::string& display, pid_t pid, const std::string& title) {
  for (int k = 0; k < 150; ++k) {
    std::stringstream ids(
        On(display, "xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" + title + "'"));
    std::string id;
    if (ids >> id) {
      return id;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "";
}

bool WaitUntil(const std::function<bool()>& done) {
  for (int k = 0; k < 150; ++k) {
    if (done()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The number of the entry `enummern --list` names first with `number`, counted from 1.
int EntryOf(const std::string& number) {
  std::stringstream list(Output(std::string(ENUMMERN_PROGRAM) + " --list"));
  std::string line;
  for (int n = 1; std::getline(list, line); ++n) {
    if (line.rfind(number + " ", 0) == 0) {
      return n;
    }
  }
  return 0;
}

} // namespace

// After a notice the keys go to the search field again, its text selected, whether or not a
// window manager hands the focus back: typed keys search anew and Escape ends the program.
TEST(WindowManager, TheKeysReachTheSearchFieldAfterANotice) {
  NEED_DESKTOP();
  XServer bare;
  ASSERT_TRUE(bare.Start());
  const int e330 = EntryOf("E330");
  ASSERT_GT(e330, 1);
  struct Case {
    const char* what;
    std::string display;
  };
  for (const Case& c : {Case{"openbox", desktop->display()}, Case{"no window manager", bare.display()}}) {
    Folders folders;
    Viewer viewer(folders.config.path(), folders.runtime.path(), {}, {"DISPLAY=" + c.display});
    const std::string main = WindowOn(c.display, viewer.pid(), kMainTitle);
    ASSERT_FALSE(main.empty()) << c.what;
    ASSERT_TRUE(WaitUntil([&] { return On(c.display, "xdotool getwindowfocus").find(main) == 0; })) << c.what;
    On(c.display, "xdotool type --delay 20 xyzzy");
    On(c.display, "xdotool key Return");
    const std::string notice = WindowOn(c.display, viewer.pid(), "HINWEIS");
    ASSERT_FALSE(notice.empty()) << c.what << ": \"Keinen Eintrag gefunden.\"";
    ASSERT_TRUE(WaitUntil([&] { return On(c.display, "xdotool getwindowfocus").find(notice) == 0; })) << c.what;
    On(c.display, "xdotool key Return");
    ASSERT_TRUE(WaitUntil([&] { return On(c.display, "xdotool getwindowfocus").find(main) == 0; }))
        << c.what << ": the main window has the keys again";
    // The whole text is selected: typing replaces it.
    On(c.display, "xdotool type --delay 20 E330");
    On(c.display, "xdotool key Return");
    On(c.display, "xdotool key Escape");
    EXPECT_TRUE(viewer.Ended()) << c.what << ": Escape reached the window";
    EXPECT_EQ(Stored(folders.config.path(), "Data"), std::to_string(e330)) << c.what;
  }
}

// Opened at the start, the label window stands beside the main window once both are framed,
// neither over it nor past the screen's edge.
TEST(WindowManager, TheLabelWindowOpenedAtTheStartDoesNotOverlapTheMainWindow) {
  NEED_DESKTOP();
  const char* const stored[] = {"", "WinTop=300\nWinLeft=5000\n", "WinTop=5000\nWinLeft=-5000\n"};
  const QRect screen(0, 0, 1280, 1024);
  for (const char* place : stored) {
    Folders folders;
    Store(folders.config.path(), place);
    Viewer viewer(folders.config.path(), folders.runtime.path(), {"--ingredients-window"});
    const auto main = FramedWindow(viewer.pid(), kMainTitle);
    const auto label = FramedWindow(viewer.pid(), "Zutatenliste");
    ASSERT_TRUE(main && label) << place;
    auto rect = [](const Frame& f) { return QRect(f.left, f.top, f.width, f.height); };
    EXPECT_FALSE(rect(main->second).intersects(rect(label->second)))
        << place << ": main " << main->second.left << "," << main->second.top << " " << main->second.width << "x"
        << main->second.height << ", label " << label->second.left << "," << label->second.top << " "
        << label->second.width << "x" << label->second.height;
    // The main window keeps its stored place as long as its title bar can be grasped; the
    // label window is placed by the program and stands on the screen in whole.
    const Frame& f = label->second;
    EXPECT_TRUE(screen.contains(rect(f)))
        << place << ": " << f.left << "," << f.top << " " << f.width << "x" << f.height;
    Key(label->first, "Escape");
    EXPECT_TRUE(viewer.Close(main->first)) << place;
  }
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (ctest's discovery) needs no display.
  if (::testing::GTEST_FLAG(list_tests)) {
    return RUN_ALL_TESTS();
  }
  Desktop d;
  desktop = &d;
  desktopReady = d.Start();
  if (!desktopReady) {
    // No window system for the in-process test either: Qt runs without a display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return RUN_ALL_TESTS();
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  ui::UseClassicLook();
  return RUN_ALL_TESTS();
}
