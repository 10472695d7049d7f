// A page set's pages as data: one row per page identifier with its drawing,
// its line select handler and the keys that only open another page. The
// page set's DrawPage and OnLineSelectKey read the table, so adding a page
// is adding a row.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace fmc {

constexpr int32_t NoPage = -1;

// A line select key that opens another page and does nothing else.
struct PageJump {
  uint32_t key = 0;
  int32_t page = NoPage;  // unused entry
};

constexpr uint32_t MaxPageJumps = 4;

template <class PageSet>
struct PageRow {
  int32_t id = NoPage;
  void (PageSet::*draw)() = nullptr;                  // none: the screen stays cleared
  void (PageSet::*onLineSelect)(uint32_t) = nullptr;  // none: only the jumps
  std::array<PageJump, MaxPageJumps> jumps = {};
};

template <class PageSet>
class PageTable {
 public:
  constexpr explicit PageTable(std::span<const PageRow<PageSet>> rows) : rows_(rows) {}

  const PageRow<PageSet>* Find(int32_t id) const {
    for (const PageRow<PageSet>& row : rows_) {
      if (row.id == id) return &row;
    }
    return nullptr;
  }

  // A page without a row or a drawing leaves the screen as it is.
  void Draw(PageSet& pages, int32_t id) const {
    const PageRow<PageSet>* row = Find(id);
    if (row && row->draw) (pages.*(row->draw))();
  }

  // A jump wins over the page's handler for its key.
  void OnLineSelectKey(PageSet& pages, int32_t id, uint32_t j) const {
    const PageRow<PageSet>* row = Find(id);
    if (!row) return;
    for (const PageJump& jump : row->jumps) {
      if (jump.page != NoPage && jump.key == j) {
        pages.currentPage = jump.page;
        return;
      }
    }
    if (row->onLineSelect) (pages.*(row->onLineSelect))(j);
  }

 private:
  std::span<const PageRow<PageSet>> rows_;
};

}  // namespace fmc
