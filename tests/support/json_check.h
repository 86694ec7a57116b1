#pragma once
// Just enough of JSON to tell a valid document from an invalid one, for the tests of the
// terminal's --json answers and the fuzz target that feeds it any arguments.

#include <string_view>

namespace enummern::testing {

class JsonCheck {
public:
  static bool Valid(std::string_view text) {
    JsonCheck c{text};
    return c.Value() && (c.Blanks(), c.i_ == text.size());
  }

private:
  explicit JsonCheck(std::string_view text) : s_(text) {}
  void Blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) {
      ++i_;
    }
  }
  bool Take(char c) {
    Blanks();
    return i_ < s_.size() && s_[i_] == c && (++i_, true);
  }
  bool Word(std::string_view w) { return s_.substr(i_, w.size()) == w && (i_ += w.size(), true); }
  bool String() {
    if (!Take('"')) {
      return false;
    }
    while (i_ < s_.size() && s_[i_] != '"') {
      const auto u = static_cast<unsigned char>(s_[i_]);
      if (u < 0x20) {
        return false;
      }
      if (s_[i_] == '\\') {
        ++i_;
        if (i_ >= s_.size() || std::string_view("\"\\/bfnrtu").find(s_[i_]) == std::string_view::npos) {
          return false;
        }
        if (s_[i_] == 'u' && (i_ + 4 >= s_.size() || s_.substr(i_ + 1, 4).find_first_not_of("0123456789abcdefABCDEF") !=
                                                         std::string_view::npos)) {
          return false;
        }
      }
      ++i_;
    }
    return Take('"');
  }
  template <typename Item> bool List(char open, char close, Item item) {
    if (!Take(open)) {
      return false;
    }
    if (Take(close)) {
      return true;
    }
    do {
      if (!item()) {
        return false;
      }
    } while (Take(','));
    return Take(close);
  }
  bool Value() {
    Blanks();
    if (i_ >= s_.size()) {
      return false;
    }
    switch (s_[i_]) {
    case '{':
      return List('{', '}', [this] { return String() && Take(':') && Value(); });
    case '[':
      return List('[', ']', [this] { return Value(); });
    case '"':
      return String();
    case 't':
      return Word("true");
    case 'f':
      return Word("false");
    case 'n':
      return Word("null");
    default: {
      const std::size_t from = i_;
      while (i_ < s_.size() && std::string_view("-+.eE0123456789").find(s_[i_]) != std::string_view::npos) {
        ++i_;
      }
      return i_ > from;
    }
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

} // namespace enummern::testing
