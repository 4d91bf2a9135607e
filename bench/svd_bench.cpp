// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// An SVD file as large as a vendor's for a mid-sized microcontroller (2.5 MB, 800 registers,
// 5,000 fields, a quarter of them with enumerated values), made here the same each run: reading
// it must take under 300 ms, and each keystroke in "Choose a register" on its 800 names, until
// the dialog has repainted, under 16 ms (one frame).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <string>

#include "layouts/svd_reader.h"
#include "ui/svd_picker.h"

namespace {

constexpr int kPeripherals = 40;
constexpr int kRegistersEach = 20;
// The total over the whole device, not a count per register. Up to 6,400 it leaves at most eight
// fields in a register, which at four bits each still fit its 32 bits.
constexpr int kFields = 5000;

// A fixed stream of numbers, so that every run reads the same file.
class Numbers {
 public:
  std::uint32_t Next(std::uint32_t below) {
    // The low bits of a generator that wraps at 2^64 repeat after short cycles, so the result
    // comes from the top 31. Each call moves the state on one step whatever the bound, which must
    // not be 0.
    m_state = m_state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::uint32_t>(m_state >> 33) % below;
  }

 private:
  std::uint64_t m_state = 2027;
};

std::string Words(Numbers& numbers, int count) {
  static const char* const words[] = {
      "the",      "register", "controls",  "when", "set",     "cleared", "by",       "hardware",
      "software", "enable",   "interrupt", "flag", "channel", "counter", "transfer", "is",
      "of",       "this",     "bit",       "mode", "value",   "reset",   "clock",    "selects"};
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += (i == 0 ? "" : " ");
    // One draw for each word: another count shifts every width and text after it, while a longer
    // list changes the texts alone.
    text += words[numbers.Next(sizeof words / sizeof *words)];
  }
  return text;
}

// Nothing is escaped on the way into the XML, so names and words added here must stay free of &
// and <.
QByteArray VendorFile() {
  static const char* const kinds[] = {"GPIO", "TIM", "USART", "SPI", "I2C",
                                      "ADC",  "DMA", "CAN",   "RTC", "CRC"};
  Numbers numbers;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<device schemaVersion=\"1.1\">\n"
      "  <vendor>Vendor</vendor>\n  <name>MCU_BENCH</name>\n  <version>1.0</version>\n"
      "  <description>A microcontroller of benchmark size</description>\n"
      "  <addressUnitBits>8</addressUnitBits>\n  <width>32</width>\n  <size>0x20</size>\n"
      "  <resetValue>0x00000000</resetValue>\n  <resetMask>0xFFFFFFFF</resetMask>\n"
      "  <peripherals>\n";
  int fieldsLeft = kFields;
  for (int p = 0; p < kPeripherals; ++p) {
    // p = 11 makes TIM2, the peripheral that the keystroke benchmark searches for.
    const std::string name = std::string(kinds[p % 10]) + std::to_string(p / 10 + 1);
    xml += "    <peripheral>\n      <name>" + name + "</name>\n      <description>" +
           Words(numbers, 12) + "</description>\n      <baseAddress>0x4" +
           std::to_string(1000 + p) + "000</baseAddress>\n      <registers>\n";
    for (int r = 0; r < kRegistersEach; ++r) {
      const int registersLeft = (kPeripherals - p) * kRegistersEach - r;
      // Shares the fields left among the registers left, this one included, rounding up: (5000 +
      // 799) / 800 gives 7, as it does for the first 200 registers; then 3,600 fields for 600
      // registers give 6 each. The last register divides by 1 and takes what remains, so the total
      // is exact.
      const int fields = (fieldsLeft + registersLeft - 1) / registersLeft;
      fieldsLeft -= fields;
      xml += "        <register>\n          <name>REG" + std::to_string(r) +
             "_CTL</name>\n          <description>" + Words(numbers, 10) +
             "</description>\n          <addressOffset>0x" + std::to_string(r * 4) +
             "</addressOffset>\n          <access>read-write</access>\n"
             "          <resetValue>0x00000000</resetValue>\n          <fields>\n";
      int bit = 0;
      for (int f = 0; f < fields; ++f) {
        // Drawn in a statement of its own, as C++ leaves open which operand of a + is evaluated
        // first: two draws in one expression could make the file differ between compilers.
        const int width = 1 + static_cast<int>(numbers.Next(4));
        xml += "            <field>\n              <name>FLD" + std::to_string(f) +
               "_EN</name>\n              <description>" + Words(numbers, 9) +
               "</description>\n              <bitOffset>" + std::to_string(bit) +
               "</bitOffset>\n              <bitWidth>" + std::to_string(width) + "</bitWidth>\n";
        if (f % 3 == 0) {
          xml += "              <access>read-only</access>\n";
        }
        if (width == 4) {
          xml += "              <enumeratedValues>\n";
          for (int v = 0; v < 3; ++v) {
            xml += "                <enumeratedValue>\n                  <name>VALUE" +
                   std::to_string(v) + "</name>\n                  <description>" +
                   Words(numbers, 5) + "</description>\n                  <value>" +
                   std::to_string(v) + "</value>\n                </enumeratedValue>\n";
          }
          xml += "              </enumeratedValues>\n";
        }
        xml += "            </field>\n";
        bit += width;
      }
      xml += "          </fields>\n        </register>\n";
    }
    xml += "      </registers>\n    </peripheral>\n";
  }
  xml += "  </peripherals>\n</device>\n";
  return QByteArray::fromStdString(xml);
}

// Made at the first call and kept. The benchmarks call this before their timed loops, so making
// the text is not measured.
const QByteArray& File() {
  static const QByteArray file = VendorFile();
  return file;
}

void Count(benchmark::State& state, const SvdDevice& device) {
  std::size_t fields = 0;
  // Counted from what the reader returned, not from the constants, so that registers or fields it
  // dropped would show in the figures.
  for (const Layout& layout : device.registers) {
    fields += layout.fields.size();
  }
  state.counters["MB"] = static_cast<double>(File().size()) / 1e6;
  state.counters["registers"] = static_cast<double>(device.registers.size());
  state.counters["fields"] = static_cast<double>(fields);
  state.counters["warnings"] = static_cast<double>(device.warnings.size());
}

// From the disk, as the Inspector opens a file.
void BM_OpenVendorSvdFile(benchmark::State& state) {
  QTemporaryDir dir;
  QFile file(dir.filePath("MCU_BENCH.svd"));
  if (!file.open(QIODevice::WriteOnly) || file.write(File()) != File().size()) {
    state.SkipWithError("cannot write the file");
    return;
  }
  // Writes out what QFile still holds in its buffer, without which the reader could find the file
  // cut short.
  file.close();
  SvdDevice device;
  for (auto _ : state) {
    device = ReadSvdFile(file.fileName());
    benchmark::DoNotOptimize(device.registers.data());
  }
  Count(state, device);
}
BENCHMARK(BM_OpenVendorSvdFile)->Unit(benchmark::kMillisecond)->MinTime(2);

// The dialog made and shown on the 800 names, until it has painted.
void BM_PickerOpens(benchmark::State& state) {
  const SvdDevice device = ReadSvdBytes(File(), QStringLiteral("MCU_BENCH.svd"));
  for (auto _ : state) {
    // The dialog goes at the end of each round, so the time includes taking it down.
    SvdPicker picker(device);
    picker.show();
    QApplication::processEvents();
    picker.repaint();
  }
  Count(state, device);
}
BENCHMARK(BM_PickerOpens)->Unit(benchmark::kMillisecond)->MinTime(2);

// One keystroke of a search typed and taken back again ("tim2 reg1" then Backspace to empty),
// until the dialog has repainted.
void BM_PickerKeystroke(benchmark::State& state) {
  const SvdDevice device = ReadSvdBytes(File(), QStringLiteral("MCU_BENCH.svd"));
  SvdPicker picker(device);
  picker.show();
  QApplication::processEvents();
  const std::string query = "tim2 reg1";
  // How much of the query is typed. Nine rounds type it; at 9 the direction turns, and nine
  // Backspaces bring it to 0, where typing starts again. The time is thus an average over 18
  // different keystrokes, and query[typed] stays within the text.
  std::size_t typed = 0;
  bool backwards = false;
  for (auto _ : state) {
    if (!backwards) {
      QTest::keyClick(picker.Filter(), query[typed]);
      backwards = ++typed == query.size();
    } else {
      QTest::keyClick(picker.Filter(), Qt::Key_Backspace);
      backwards = --typed != 0;
    }
    // Handles what the keystroke left to the event loop first, so that the repaint, which draws at
    // once, includes it.
    QApplication::processEvents();
    picker.repaint();
  }
  Count(state, device);
}
BENCHMARK(BM_PickerKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char* argv[]) {
  // Must come before QApplication, which chooses its platform as it is made; the 0 keeps a value
  // already set by the caller.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // Qt has by now taken its own options out of argv. The benchmarks run in the next call, while
  // app is alive, as their widgets need.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
