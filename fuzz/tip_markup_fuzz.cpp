// The help tips' mark-up reader on any text: never a crash, nothing invented.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/tip_markup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  std::size_t shown = 0;
  for (const TipLine& line : ParseTipMarkup(markup)) {
    for (const TipRun& run : line.runs) {
      shown += run.text.size();
      if (run.kind == TipRun::Kind::Picture && run.pictureId <= 0) {
        std::abort();
      }
    }
  }
  if (shown > size) {
    std::abort();  // every character shown comes from the text
  }
  return 0;
}
