#include "support/json_spool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "support/fmt.h"
#include "test/harness/process.h"

// The bytes this test program holds on the heap, and the most it held since the peak was last
// set back: counted by its own operator new and delete, so that what a spool keeps in memory
// shows with every reallocation.
namespace {

std::atomic<size_t> heap_bytes{0};
std::atomic<size_t> heap_peak{0};

// Each block carries its size in front of it.
constexpr size_t kBlockHeader = alignof(std::max_align_t);

void* Allocate(size_t n) noexcept {
  auto* block = static_cast<char*>(std::malloc(n + kBlockHeader));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<size_t*>(block) = n;
  const size_t now = heap_bytes.fetch_add(n) + n;
  for (size_t peak = heap_peak.load(); now > peak && !heap_peak.compare_exchange_weak(peak, now);) {
  }
  return block + kBlockHeader;
}

void* AllocateOrThrow(size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - kBlockHeader;
  heap_bytes.fetch_sub(*reinterpret_cast<size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(size_t n) { return AllocateOrThrow(n); }
void* operator new[](size_t n) { return AllocateOrThrow(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace support::json {
namespace {

using testing_support::ScopedFileSizeLimit;

struct Item {
  std::string name;
  double score = 0;
  std::optional<std::vector<std::string>> tags;
  Value extra;
  static constexpr auto JsonFields() {
    return Fields("Item", Field("name", &Item::name), Field("score", &Item::score, kOmitEmpty),
                  Field("tags", &Item::tags), Field("extra", &Item::extra, kOmitEmpty));
  }
};

// The list sits between other members, so that what follows it is written after the splice.
struct Listing {
  int32_t offset = 0;
  std::optional<std::vector<Item>> items;
  std::string note;
  std::optional<std::vector<Item>> omitted;
  static constexpr auto JsonFields() {
    return Fields("Listing", Field("offset", &Listing::offset), Field("items", &Listing::items),
                  Field("note", &Listing::note), Field("omitted", &Listing::omitted, kOmitEmpty));
  }
};

std::vector<Item> Items(int n, size_t filler = 3) {
  std::vector<Item> items;
  for (int i = 0; i < n; ++i) {
    Item item{Sprintf("item-%d <\"%s\">\n", i, std::string(filler, 'x')), i * 0.5, std::nullopt,
              nullptr};
    if (i % 3 == 0) item.tags = std::vector<std::string>{"a", "b&c"};
    if (i % 4 == 1) item.extra = Value::parse(R"({"z":1,"a":[{"k":null},[]],"m":{}})");
    items.push_back(std::move(item));
  }
  return items;
}

// The text of the record with the list spooled in, page by page.
Result<std::string> Spooled(Listing record, std::vector<Item> items, const WriteOptions& options,
                            size_t page = 7) {
  Spool spool(options);
  for (size_t i = 0; i < items.size(); i += page)
    spool.AddAll(
        std::vector<Item>(items.begin() + i, items.begin() + std::min(items.size(), i + page)));
  record.items.reset();
  std::string out;
  if (Error err = EncodeWithSpool(record, &Listing::items, spool, options,
                                  [&out](std::string_view piece) { out.append(piece); }))
    return Fail(err);
  return out;
}

WriteOptions Options(bool html, std::string indent, std::string prefix) {
  WriteOptions o;
  o.escape_html = html;
  o.indent = std::move(indent);
  o.prefix = std::move(prefix);
  return o;
}

TEST(JsonSpoolTest, TheSplicedTextIsTheWholeRecordsText) {
  const WriteOptions options[] = {Options(true, "", ""), Options(false, "  ", ""),
                                  Options(true, "\t", "> "), Options(false, "", "#")};
  for (int n : {1, 2, 40}) {
    for (const WriteOptions& o : options) {
      Listing whole{.offset = 3, .items = Items(n), .note = "end", .omitted = std::nullopt};
      auto text = Spooled(whole, *whole.items, o);
      ASSERT_TRUE(text) << text.error().Text();
      EXPECT_EQ(*text, Encode(whole, o))
          << n << " indent '" << o.indent << "' prefix '" << o.prefix << "'";
    }
  }
}

TEST(JsonSpoolTest, AListLongerThanOnePieceIsCopiedWhole) {
  // Well over the writer's 64 KiB pieces, so that line breaks fall on both sides of a piece's end.
  Listing whole{.offset = 0, .items = Items(3000, 61), .note = "", .omitted = std::nullopt};
  const WriteOptions o = Options(false, "  ", "");
  auto text = Spooled(whole, *whole.items, o, 200);
  ASSERT_TRUE(text);
  ASSERT_GT(text->size(), 4u * 64 * 1024);
  EXPECT_EQ(*text, Encode(whole, o));
}

TEST(JsonSpoolTest, AnEmptySpoolLeavesTheRecordsOwnValue) {
  const WriteOptions o = Options(false, "  ", "");
  Listing unset{.offset = 1, .items = std::nullopt, .note = "n", .omitted = std::nullopt};
  auto text = Spooled(unset, {}, o);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "{\n  \"offset\": 1,\n  \"items\": null,\n  \"note\": \"n\"\n}");

  // Spliced into an omitted-when-empty member: left out while nothing was added.
  Spool spool(o);
  std::string out;
  ASSERT_FALSE(EncodeWithSpool(unset, &Listing::omitted, spool, o,
                               [&out](std::string_view p) { out.append(p); }));
  EXPECT_EQ(out, Encode(unset, o));
  spool.Add(Items(1)[0]);
  out.clear();
  ASSERT_FALSE(EncodeWithSpool(unset, &Listing::omitted, spool, o,
                               [&out](std::string_view p) { out.append(p); }));
  Listing with = unset;
  with.omitted = Items(1);
  EXPECT_EQ(out, Encode(with, o));
}

TEST(JsonSpoolTest, AnElementThatCannotBeEncodedWritesNothing) {
  std::vector<Item> items = Items(5);
  items[3].score = std::nan("");
  Listing record;
  auto text = Spooled(record, items, Options(false, "  ", ""));
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().Text(), "json: unsupported value: NaN");
}

// TMPDIR set to dir while the object lives ("" leaves it as it is).
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const std::string& dir) {
    if (const char* before = std::getenv("TMPDIR")) saved_ = before;
    if (!dir.empty()) setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpdir() {
    if (saved_)
      setenv("TMPDIR", saved_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> saved_;
};

constexpr char kNoDirectory[] = "/nonexistent-directory-of-the-spool-test";

TEST(JsonSpoolTest, WithoutATemporaryFileTheTextIsKeptInMemory) {
  ScopedTmpdir tmpdir(kNoDirectory);
  Listing whole{.offset = 0, .items = Items(300, 200), .note = "", .omitted = std::nullopt};
  auto text = Spooled(whole, *whole.items, Options(false, "  ", ""));
  ASSERT_TRUE(text) << text.error().Text();
  EXPECT_EQ(*text, Encode(whole, Options(false, "  ", "")));
}

TEST(JsonSpoolTest, AFileThatTakesNoMoreGoesOnInMemoryAndTheTextStaysWhole) {
  // Well past the limit, which cuts a write of the writer's 64 KiB pieces in two.
  Listing whole{.offset = 0, .items = Items(3000, 61), .note = "", .omitted = std::nullopt};
  const WriteOptions o = Options(false, "  ", "");
  ScopedFileSizeLimit limit(100000);
  auto text = Spooled(whole, *whole.items, o, 200);
  ASSERT_TRUE(text) << text.error().Text();
  ASSERT_GT(text->size(), 200000u);
  EXPECT_EQ(*text, Encode(whole, o));
}

TEST(JsonSpoolTest, MemoryHoldsItsShareInPiecesWithinTheBoundAndOnePiece) {
  // About 6.6 MiB of text: a buffer doubling to hold it would reach 8 MiB, and 12 MiB while it
  // moves from 4 MiB to 8.
  const std::vector<Item> items = Items(20000, 250);
  std::vector<std::vector<Item>> pages;
  for (size_t i = 0; i < items.size(); i += 200)
    pages.emplace_back(items.begin() + i, items.begin() + i + 200);
  const WriteOptions o = Options(false, "  ", "");
  const std::string whole =
      Encode(Listing{.offset = 0, .items = items, .note = "", .omitted = std::nullopt}, o);
  const uint64_t list_bytes = Encode(items, o).size();
  ASSERT_GT(list_bytes, uint64_t{6} << 20);
  // Besides the text: the writers' own buffers (about 80 KiB for the list's) and the list of
  // pieces.
  constexpr size_t kOwnBuffers = 256 << 10;
  const struct {
    const char* name;
    std::string tmpdir;
    rlim_t file_size;  // 0: no limit
  } stores[] = {
      {"in memory from the start", kNoDirectory, 0},
      {"in memory once the file takes no more", "", 100000},
  };
  for (const auto& store : stores) {
    SCOPED_TRACE(store.name);
    ScopedTmpdir tmpdir(store.tmpdir);
    std::optional<ScopedFileSizeLimit> limit;
    if (store.file_size) limit.emplace(store.file_size);
    const size_t before = heap_bytes.load();
    heap_peak.store(before);
    Spool spool(o, list_bytes);
    for (const std::vector<Item>& page : pages) spool.AddAll(page);
    spool.Finish();
    const size_t held = heap_peak.load() - before;
    EXPECT_LE(held, list_bytes + Spool::kMemoryPiece + kOwnBuffers);
    EXPECT_GT(held, list_bytes - store.file_size);
    std::string out;
    ASSERT_FALSE(EncodeWithSpool(Listing{}, &Listing::items, spool, o,
                                 [&out](std::string_view piece) { out.append(piece); }));
    EXPECT_TRUE(out == whole) << "the text differs from the list's own";
  }
}

TEST(JsonSpoolTest, AListPastItsBoundIsRefusedAndNothingOfItWritten) {
  const std::vector<Item> items = Items(3000, 61);
  const WriteOptions o = Options(false, "  ", "> ");
  // The list's own text, as the spool keeps it (without the document's prefix).
  const uint64_t list_bytes = Encode(items, Options(false, "  ", "")).size();
  const Listing whole{.offset = 0, .items = items, .note = "", .omitted = std::nullopt};
  const struct {
    const char* name;
    std::string tmpdir;
    rlim_t file_size;  // 0: no limit
  } stores[] = {
      {"in a file", "", 0},
      {"in memory", kNoDirectory, 0},
      {"in a file, then in memory", "", 100000},
  };
  for (const auto& store : stores) {
    ScopedTmpdir tmpdir(store.tmpdir);
    std::optional<ScopedFileSizeLimit> limit;
    if (store.file_size) limit.emplace(store.file_size);
    const struct {
      uint64_t max_bytes;
      bool refused;
      bool refused_while_adding;  // before the list's end
    } bounds[] = {
        {list_bytes, false, false},
        {list_bytes - 1, true, false},  // its last piece, written when it ends, is one too many
        {list_bytes / 2, true, true},
    };
    for (const auto& bound : bounds) {
      SCOPED_TRACE(
          Sprintf("%s, a bound of %d bytes of %d", store.name, bound.max_bytes, list_bytes));
      Spool spool(o, bound.max_bytes);
      for (size_t i = 0; i < items.size(); i += 200)
        spool.AddAll(std::vector<Item>(items.begin() + i, items.begin() + i + 200));
      EXPECT_EQ(spool.exceeded(), bound.refused_while_adding);
      // Nothing is added once the bound is passed.
      EXPECT_EQ(spool.size() < items.size(), bound.refused_while_adding);
      std::string out;
      Error err = EncodeWithSpool(Listing{}, &Listing::items, spool, o,
                                  [&out](std::string_view piece) { out.append(piece); });
      EXPECT_EQ(spool.exceeded(), bound.refused);
      if (bound.refused) {
        EXPECT_EQ(err.Text(), Sprintf("json: the list is larger than %d bytes", bound.max_bytes));
        EXPECT_EQ(spool.storage_error().Text(), err.Text());
        EXPECT_EQ(out, "");
      } else {
        EXPECT_FALSE(err) << err.Text();
        EXPECT_EQ(out, Encode(whole, o));
      }
    }
  }
}

}  // namespace
}  // namespace support::json
