#include "picture/picture_reading.h"

#include "db/app_error.h"
#include "db/binary_file.h"
#include "picture/picture_module.h"
#include "picture/picture_text.h"
#include "program/program_paths.h"

#include <dlfcn.h>

#include <exception>
#include <mutex>
#include <unordered_map>

namespace enummern::picture {
namespace {

#ifdef ENUMMERN_WITHOUT_PICTURE
constexpr bool kBuiltWithRecognition = false;
#else
constexpr bool kBuiltWithRecognition = true;
#endif

// A module once loaded stays for the run: Tesseract keeps global state that an unload would
// tear away under a later reading.
ModuleEntry LoadedEntry(const std::string& path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, ModuleEntry> loaded;
  const std::lock_guard lock(mutex);
  if (const auto found = loaded.find(path); found != loaded.end()) {
    return found->second;
  }
  // An absolute path: the module is never looked up in the library path or the working folder.
  void* module = path.starts_with('/') ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!module) {
    const char* why = ::dlerror();
    throw AppError(ErrorKind::FileNotFound, "Die Texterkennung kann nicht geladen werden (" +
                                                std::string(why ? why : path) +
                                                "); bitte die Pakete libtesseract5 und tesseract-ocr-deu installieren");
  }
  auto* entry = reinterpret_cast<ModuleEntry>(::dlsym(module, kModuleEntry));
  if (!entry) {
    throw AppError(ErrorKind::Faulty, "Die Texterkennung '" + path + "' passt nicht zu diesem Programm");
  }
  loaded.emplace(path, entry);
  return entry;
}

std::string CannotRead(const std::string& name, const std::string& cause) {
  return WithCause("Kann Bild '" + (name == "-" ? std::string("Standardeingabe") : name) + "' nicht lesen!", cause);
}

std::string TooLarge() {
  return "zu groß, höchstens " + std::to_string(kPictureLimit >> 20) + " MB";
}

} // namespace

std::string ReadPictureFile(const std::string& name, std::FILE* standardInput) {
  if (name == "-") {
    std::optional<std::string> bytes =
        standardInput ? ReadStreamAtMost(standardInput, kPictureLimit, CannotRead(name, TooLarge())) : std::nullopt;
    if (!bytes) {
      throw AppError(ErrorKind::DeviceIo, CannotRead(name, Describe(ErrorKind::DeviceIo)));
    }
    return *std::move(bytes);
  }
  try {
    const InputFile file(name);
    if (file.Length() > static_cast<std::int64_t>(kPictureLimit)) {
      throw AppError(ErrorKind::Overflow, TooLarge());
    }
    std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
    bytes.resize(file.ReadFull(0, bytes.data(), bytes.size()));
    return bytes;
  } catch (const std::exception& e) {
    throw AppError(ErrorKind::PathAccess, CannotRead(name, e.what()));
  }
}

std::optional<std::string> ReadPictureText(std::string_view bytes, const std::stop_token& stop,
                                           const std::string& modulePath) {
  if (!kBuiltWithRecognition) {
    throw AppError(ErrorKind::FileNotFound, "Dieses enummern ist ohne Texterkennung gebaut und liest keine Bilder");
  }
  PictureReading reading;
  LoadedEntry(modulePath)(bytes, stop, reading);
  if (!reading.error.empty()) {
    throw AppError(ErrorKind::Faulty, reading.error);
  }
  return reading.text;
}

std::string ModulePath() {
  return paths::AppDir() + kModuleFile;
}

} // namespace enummern::picture
