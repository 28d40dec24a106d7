// How fast pages load, repaint and follow the mouse. Targets on the build
// machines: a full repaint well under one 60 Hz frame, a mouse move under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <vector>

#include "platform/linux/steady_clock.h"
#include "skin/mask_region.h"
#include "skin/skin.h"

namespace orvik {
namespace {

constexpr int kPageW = 1000, kPageH = 700;

void WriteBmp24(const QString& path, int w, int h, std::uint32_t seed) {
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> f(54 + static_cast<std::size_t>(stride) * h, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = (v >> (8 * i)) & 0xFF;
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<std::uint32_t>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = f.data() + 54 + static_cast<std::size_t>(y) * stride + x * 3;
      // A mask-like shape: white corners, the rest a gradient.
      const bool corner = (x < 40 || x >= w - 40) && (y < 40 || y >= h - 40);
      p[0] = corner ? 255 : static_cast<std::uint8_t>(x + seed);
      p[1] = corner ? 255 : static_cast<std::uint8_t>(y);
      p[2] = corner ? 255 : static_cast<std::uint8_t>(x ^ y);
    }
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(reinterpret_cast<const char*>(f.data()), static_cast<qint64>(f.size()));
}

// A page of five 1000 x 700 pictures and 60 buttons in a 10 x 6 grid.
// The pages' timers run on real time, as in the program.
Clock& PageClock() {
  static SteadyClock clock;
  return clock;
}

struct BenchSkin {
  QTemporaryDir dir;
  BenchSkin() {
    const QStringList names = {"normal", "over", "down", "disable", "hide"};
    QString ini = "[SCREEN]\n";
    for (int i = 0; i < 5; ++i) {
      WriteBmp24(dir.filePath(names[i] + ".bmp"), kPageW, kPageH, i * 40);
      ini += QString("%1=%1.bmp\n").arg(names[i]);
    }
    ini += "Mask=normal.bmp\n[BUTTONPOS]\n";
    for (int i = 0; i < 60; ++i)
      ini += QString("b%1=B%1,%2,%3,80,60\n").arg(i).arg(20 + (i % 10) * 95).arg(40 + (i / 10) * 100);
    QFile f(dir.filePath("page.ini"));
    f.open(QIODevice::WriteOnly);
    f.write(ini.toUtf8());
  }
  std::unique_ptr<TSkin> Create(QWidget* parent) {
    auto page = CreateSkin(PageClock(), dir.path(), "page.ini", parent, nullptr, nullptr);
    for (int i = 0; i < 60; ++i) page->SetCaption("B" + QString::number(i), "Button " + QString::number(i));
    return page;
  }
};

BenchSkin& Skin() {
  static BenchSkin skin;
  return skin;
}

// The page and all five of its pictures: the state pictures are read on first
// use, so each is asked for here. (The bench's pictures differ everywhere,
// the worst case for what a page keeps of them.)
void BM_PageLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto page = CreateSkin(PageClock(), Skin().dir.path(), "page.ini", nullptr, nullptr, nullptr);
    for (int s = TSkin::kOver; s <= TSkin::kHide; ++s) benchmark::DoNotOptimize(page->Layer(s).IsNull());
    benchmark::DoNotOptimize(page.get());
  }
}
BENCHMARK(BM_PageLoad)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  QWidget window;
  auto page = Skin().Create(&window);
  for (auto _ : state) page->Repaint();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// One move over the background (nothing changes) and one from a button to the
// next (two buttons redraw).
void BM_MouseMoveIdle(benchmark::State& state) {
  QWidget window;
  auto page = Skin().Create(&window);
  int i = 0;
  for (auto _ : state) page->MouseEvent(5 + (i++ & 1), 5, false, true);
}
BENCHMARK(BM_MouseMoveIdle)->Unit(benchmark::kMicrosecond);

void BM_MouseMoveAcrossButtons(benchmark::State& state) {
  QWidget window;
  auto page = Skin().Create(&window);
  int i = 0;
  for (auto _ : state) {
    const int b = i++ % 60;
    page->MouseEvent(60 + (b % 10) * 95, 70 + (b / 10) * 100, false, true);
  }
}
BENCHMARK(BM_MouseMoveAcrossButtons)->Unit(benchmark::kMicrosecond);

void BM_MaskRegion(benchmark::State& state) {
  const QString path = Skin().dir.filePath("normal.bmp");
  for (auto _ : state) {
    auto region = CreateMaskRegion(path, 0xFFFFFF);
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(BM_MaskRegion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
