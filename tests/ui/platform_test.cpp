// The desktop's link launcher as the program starts it: detached, without a shell, the
// encoded link as its one argument.

#include "db/app_error.h"
#include "support/database_fixture.h"
#include "ui/platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <thread>

using namespace enummern;
using enummern::testing::ReadBytes;
using enummern::testing::TempDir;
using enummern::testing::WriteBytes;

namespace {

// A launcher that records how many arguments it got and the first one, then ends.
class RecordingLauncher {
public:
  explicit RecordingLauncher(const std::string& name = "launcher") : path_(dir_.File(name)), out_(dir_.File("out")) {
    // Written under another name and renamed, so the test never reads half a file.
    WriteBytes(path_, "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" + out_ + ".tmp' && mv '" + out_ + ".tmp' '" +
                          out_ + "'\n");
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }

  QString path() const { return QString::fromStdString(path_); }
  const TempDir& dir() const { return dir_; }

  // "<argument count>\n<first argument>", or nothing when the launcher did not run in time.
  std::optional<std::string> Record() const {
    for (int i = 0; i < 500; ++i) {
      if (std::filesystem::exists(out_)) {
        return ReadBytes(out_);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

private:
  TempDir dir_;
  std::string path_;
  std::string out_;
};

} // namespace

TEST(Platform, LauncherGetsTheEncodedLinkInUtf8AsItsOneArgumentAndIsNoChildOfOurs) {
  struct Case {
    const char* link; // Windows-1252
    const char* record;
  };
  const Case cases[] = {
      {"https://example.org/a b|c", "1\nhttps://example.org/a%20b%7Cc"},
      {"mailto:x@y.de?subject=K\xe4se", "1\nmailto:x@y.de?subject=K\xc3\xa4se"},
      {"", "1\n"},
      {"x'; touch pwned; '$(touch pwned2)`touch pwned3`",
       "1\nx';%20touch%20pwned;%20'$(touch%20pwned2)`touch%20pwned3`"},
  };
  for (const auto& c : cases) {
    RecordingLauncher launcher;
    ui::QtPlatform platform(launcher.path());
    platform.OpenLink(c.link);
    EXPECT_EQ(launcher.Record(), c.record) << c.link;
    for (const char* name : {"pwned", "pwned2", "pwned3"}) {
      EXPECT_FALSE(std::filesystem::exists(launcher.dir().File(name)));
      EXPECT_FALSE(std::filesystem::exists(name));
    }
  }
}

TEST(Platform, LauncherIsLookedUpOnThePath) {
  RecordingLauncher launcher("enummern-test-open");
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", (launcher.dir().path().string() + ":" + saved).c_str(), 1);
  ui::QtPlatform platform(QStringLiteral("enummern-test-open"));
  platform.OpenLink("x y");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(launcher.Record(), "1\nx%20y");
}

TEST(Platform, MissingLauncherRaisesFileNotFound) {
  TempDir dir;
  for (const std::string& launcher : {dir.File("no-such-launcher"), std::string("enummern-no-such-launcher")}) {
    ui::QtPlatform platform(QString::fromStdString(launcher));
    try {
      platform.OpenLink("https://example.org");
      ADD_FAILURE() << launcher << " started";
    } catch (const AppError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::FileNotFound) << launcher;
    }
  }
}
