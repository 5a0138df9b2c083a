#include "models/player_records.h"
#include "screens/common/remote_image_cache.h"
#include "screens/players/player_directory_delegate.h"
#include "support/live_heap.h"
#include "support/widget_benchmarks.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"

#include <QByteArray>
#include <QImage>

#include <benchmark/benchmark.h>
#include <cstddef>

// A page of 5,000 players of the directory, as the players page shows it: the answer's bytes
// read into records, the records made the rows of the list and the list first painted. Without
// faces, which come later, each through a fetch of its own. Targets: under 150 ms, and under
// 5 MiB held by the records and the list once the answer's bytes are gone.

namespace {

constexpr int players = 5000;
const QSize window(1280, 720);

QByteArray answer() {
  static const QStringList cities{"Córdoba", "Rosario", "Mendoza", "La Plata", "Mar del Plata"};
  QByteArray bytes = "[";
  for (int i = 0; i < players; ++i) {
    const QString city = cities.at(i % cities.size());
    bytes += QStringLiteral(R"(%1{"user_id":"6f1c2a4e-0000-4000-8000-%2","display_name":)"
                            R"("Jugador Número %3","avatar_url":null,"city":"%4",)"
                            R"("province":"Provincia de %4","category_level":%5,"gender":"male"})")
                 .arg(i == 0 ? "" : ",")
                 .arg(i, 12, 10, QChar(u'0'))
                 .arg(i)
                 .arg(city)
                 .arg(1 + i % 8)
                 .toUtf8();
  }
  return bytes + "]";
}

// The players page's list: its delegate, its faces and its rows.
std::unique_ptr<KitListView> shownList(const QByteArray &bytes) {
  auto list = std::make_unique<KitListView>();
  list->setAttribute(Qt::WA_DontShowOnScreen);
  list->resize(window);
  auto *faces = new RemoteImageCache(200, list.get());
  list->setItemDelegate(new PlayerDirectoryDelegate(faces, list.get()));
  list->show();
  const QList<PlayerDirectoryItem> items =
      PlayerDirectoryItem::fields().readList(bytes).value_or(QList<PlayerDirectoryItem>());
  QList<KitListRow> rows;
  rows.reserve(items.size());
  for (const PlayerDirectoryItem &item : items) {
    rows.append({item.userId, KitListRow::Kind::item, QVariant::fromValue(item)});
  }
  list->rows()->setRows(std::move(rows));
  return list;
}

void paint(KitListView &list, QImage &target) {
  target.fill(Qt::white);
  list.viewport()->render(&target);
  benchmark::ClobberMemory();
}

void readAndFirstPaint(benchmark::State &state) {
  const QByteArray bytes = answer();
  QImage target(window, QImage::Format_ARGB32_Premultiplied);
  int rows = 0;
  for (auto _ : state) {
    const std::unique_ptr<KitListView> list = shownList(bytes);
    paint(*list, target);
    rows = list->rows()->rowCount();
  }
  state.counters["rows"] = rows;
  state.counters["target_ms"] = 150;
}
BENCHMARK(readAndFirstPaint)->Unit(benchmark::kMillisecond);

void memoryHeld(benchmark::State &state) {
  QImage target(window, QImage::Format_ARGB32_Premultiplied);
  // A first list warms the fonts, the style and the caches every later list shares.
  {
    const std::unique_ptr<KitListView> warm = shownList(answer());
    paint(*warm, target);
  }
  double mebibytes = 0;
  for (auto _ : state) {
    const std::size_t before = liveHeapBytes();
    std::unique_ptr<KitListView> list;
    {
      const QByteArray bytes = answer();
      list = shownList(bytes);
    }
    paint(*list, target);
    mebibytes = double(liveHeapBytes() - before) / (1024.0 * 1024.0);
  }
  state.counters["held_mib"] = mebibytes;
  state.counters["target_held_mib"] = 5;
}
BENCHMARK(memoryHeld)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  return runWidgetBenchmarks(argc, argv);
}
