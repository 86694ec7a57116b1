#include "services/open_url.h"

#include "db/app_error.h"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace enummern::links {

std::string EncodeLink(const std::string& link) {
  std::string encoded;
  encoded.reserve(link.size());
  for (char c : link) {
    if (c == ' ') {
      encoded += "%20";
    } else if (c == '|') {
      encoded += "%7C";
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::int32_t OpenURL(const std::string& link, std::int32_t windowStyle, const std::string& launcher) {
  (void)windowStyle;
  std::string program = launcher;
  std::string argument = EncodeLink(link);
  std::vector<char*> argv{program.data(), argument.data(), nullptr};

  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    throw ErrorFromErrno(rc);
  }

  // The launcher usually hands the link on and ends at once; someone has to collect its exit
  // status or it lingers as a zombie, and the caller must not wait for it.
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the link is open all the same, only the exit status stays uncollected.
  }
  return static_cast<std::int32_t>(pid);
}

} // namespace enummern::links
