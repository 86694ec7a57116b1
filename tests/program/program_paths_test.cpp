#include "db/app_error.h"
#include "program/program_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace enummern;

TEST(ProgramPaths, AppDirEndsInOneSlash) {
  EXPECT_EQ(paths::AppDir("/opt/enummern"), "/opt/enummern/");
  EXPECT_EQ(paths::AppDir("/opt/enummern/"), "/opt/enummern/");
  EXPECT_EQ(paths::AppDir("/"), "/");
}

TEST(ProgramPaths, AppBaseDropsTheExtensionFromTheLastDot) {
  struct Case {
    const char* directory;
    const char* fileName;
    const char* base;
  };
  const Case cases[] = {
      {"/opt/x", "enummern", "/opt/x/enummern."},
      {"/opt/x/", "enummern.bin", "/opt/x/enummern."},
      {"/opt/x", "e.nummern.bin", "/opt/x/e.nummern."},
      {"/opt/x.d", "enummern", "/opt/x.d/enummern."} /* a dot in the folder is no extension */,
      {"/", "enummern.x", "/enummern."},
      {"/opt", "enummern.", "/opt/enummern."},
      {"/opt/x", "enummern-window", "/opt/x/enummern."} /* the window shares the terminal's database */,
      {"/opt/x", "enummern-window.bin", "/opt/x/enummern."},
      {"/opt/x", "-window", "/opt/x/-window."} /* no program name left to share with */,
      {"/opt/x", "enummern-windows", "/opt/x/enummern-windows."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paths::AppBase(c.directory, c.fileName), c.base) << c.directory << " " << c.fileName;
  }
}

TEST(ProgramPaths, RunningProgramIsThisTest) {
  const std::string dir = paths::AppDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(dir + "tst_program"));
  EXPECT_EQ(paths::AppBase(), dir + "tst_program.");
  EXPECT_EQ(paths::WindowProgram(), dir + "tst_program-window");
}

TEST(ProgramPaths, DatabaseLiesNextToTheProgramUnlessThisIsADevelopmentRun) {
  EXPECT_EQ(paths::IsDevelopmentRun(), ENUMMERN_DEV_RUN != 0);
  const DatabasePaths db = paths::ProgramDatabase();
  const std::string base = paths::IsDevelopmentRun() ? "KXB." : paths::AppDir() + "tst_program.";
  EXPECT_EQ(db.data, base + "dat");
  EXPECT_EQ(db.index, base + "idx");
}

TEST(ProgramPaths, TheUsersOwnIndexLiesInTheCacheFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/home/u/.xdg-cache", "/home/u", "/home/u/.xdg-cache/enummern"},
      {"/c/", "/home/u", "/c/enummern"},
      {nullptr, "/home/u", "/home/u/.cache/enummern"},
      {"", "/home/u", "/home/u/.cache/enummern"},
      {"relative/cache", "/home/u", "/home/u/.cache/enummern"}, // invalid: ignored
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paths::CacheFolderFor(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

// Without /proc the program cannot find itself; the message says where to look.
TEST(ProgramPaths, AMissingProcIsNamed) {
  try {
    paths::LinkTarget("/proc-fehlt/self/exe");
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "Kann den Ort des Programms nicht bestimmen: '/proc-fehlt/self/exe' fehlt (Datei nicht "
                           "gefunden); ist /proc eingehängt?");
  }
}
