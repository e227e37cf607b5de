#include "tests/bench/reference_loop.h"

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <vector>

#include "formulas/radial_system.h"

namespace {

constexpr double kResistivity = 100, kDiameter = 2, kDepth = 100;
constexpr char kHeader[] =
    "resistivity_ohm_m,length_m,diameter_mm,depth_mm,count,resistance_ohm,disk_ohm\r\n";

class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  char* Room() {
    if (end_ - buffer_ > kFlushAt) Flush();
    return end_;
  }
  void Commit(char* end) { end_ = end; }
  bool Flush() {
    for (const char* from = buffer_; from < end_;) {
      const ssize_t written = write(fd_, from, static_cast<std::size_t>(end_ - from));
      if (written <= 0) return ok_ = false;
      from += written;
    }
    end_ = buffer_;
    return ok_;
  }

 private:
  static constexpr long kFlushAt = (1 << 16) - 512;  // a row is far shorter than 512 bytes
  int fd_;
  bool ok_ = true;
  char buffer_[1 << 16];
  char* end_ = buffer_;
};

char* Number(char* out, double value) {
  return std::to_chars(out, out + 32, value).ptr;
}

char* Number(char* out, double value, char after) {
  out = Number(out, value);
  *out = after;
  return out + 1;
}

char* Text(char* out, const char* text, std::size_t size) {
  std::memcpy(out, text, size);
  return out + size;
}

}  // namespace

bool WriteReferenceCsv(int fd, int lengths, int counts, InputText inputs) {
  Output out(fd);
  out.Commit(Text(out.Room(), kHeader, sizeof kHeader - 1));
  // The counts' texts, each formatted once for the whole sweep.
  std::vector<char> countTexts(static_cast<std::size_t>(counts) * 32);
  std::vector<std::size_t> countSizes(static_cast<std::size_t>(counts));
  for (std::size_t j = 0; j < countSizes.size(); ++j) {
    char* text = &countTexts[j * 32];
    countSizes[j] =
        static_cast<std::size_t>(Number(text, 1.0 + static_cast<double>(j), ',') - text);
  }
  char before[128];  // the inputs before the count, formatted once for each length
  for (int i = 0; i < lengths; ++i) {
    const double length = 1 + i;
    char* end = Number(Number(before, kResistivity, ','), length, ',');
    end = Number(Number(end, kDiameter, ','), kDepth, ',');
    const auto beforeSize = static_cast<std::size_t>(end - before);
    for (int j = 0; j < counts; ++j) {
      const double count = 1 + j;
      const double resistance = RadialResistance(kResistivity, length, kDiameter, kDepth, count);
      const double disk = SurfaceDiskResistance(kResistivity, length);
      char* row = out.Room();
      if (inputs == InputText::kCached) {
        row = Text(row, before, beforeSize);
        const auto place = static_cast<std::size_t>(j);
        row = Text(row, &countTexts[place * 32], countSizes[place]);
      } else {
        row = Number(Number(row, kResistivity, ','), length, ',');
        row = Number(Number(row, kDiameter, ','), kDepth, ',');
        row = Number(row, count, ',');
      }
      row = Number(Number(row, resistance, ','), disk);
      out.Commit(Text(row, "\r\n", 2));  // CSV's own line ends
    }
  }
  return out.Flush();
}
