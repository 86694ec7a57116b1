// The tests' table of real labels as JSON lines, one label a line: {"product", "text",
// "additives"}. bench/run renders them to pictures for the picture bench.

#include "browse/json_text.h"
#include "support/real_labels.h"

#include <cstdio>
#include <string>

using namespace enummern;
using namespace enummern::testing;

int main() {
  for (const RealLabel& label : RealLabels()) {
    std::string numbers = "[";
    for (const std::string& number : label.additives) {
      numbers += (numbers.size() > 1 ? ", " : "") + JsonString(number);
    }
    std::printf("{\"product\": %s, \"text\": %s, \"additives\": %s]}\n", JsonString(label.product).c_str(),
                JsonString(label.text).c_str(), numbers.c_str());
  }
  return 0;
}
