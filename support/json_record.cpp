// The decoders and the writer of every record with a JSON field table, driven by its rows.
#include <cstdint>

#include "support/json.h"

namespace support::json::internal {

namespace {

// The field a key names, table.count for none: an exact match wins over a case-insensitive
// one, and the first field in order wins.
size_t FieldIndex(const RecordTable& table, std::string_view key) {
  for (size_t i = 0; i < table.count; ++i)
    if (key == table.rows[i].key) return i;
  for (size_t i = 0; i < table.count; ++i)
    if (KeyMatches(key, table.rows[i].key)) return i;
  return table.count;
}

}  // namespace

void WriteRecord(Writer& w, const void* record, const RecordTable& table, const void* splice_at,
                 SpliceFn splice, const void* splice_arg) {
  w.BeginObject();
  for (size_t i = 0; i < table.count; ++i) {
    const FieldRow& f = table.rows[i];
    // Only read through: the table's one way to a member serves the decoders too.
    const void* m = f.address(const_cast<void*>(record));
    if (splice_at != nullptr && m == splice_at) {
      w.Key(f.key);
      splice(splice_arg, w);
      continue;
    }
    if ((f.flags & kOmitEmpty) && f.ops->is_empty(m)) continue;
    w.Key(f.key);
    f.ops->write(w, m);
  }
  w.EndObject();
}

void ReadRecord(const Value& j, void* record, const RecordTable& table, DecodeState& st,
                std::string_view where) {
  if (!j.is_object()) {
    st.Note(MismatchError(j, table.name, where));
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const size_t index = FieldIndex(table, it.key());
    if (index == table.count) continue;
    const FieldRow& f = table.rows[index];
    void* m = f.address(record);
    if (it.value().is_null()) {
      if (f.ops->clear) f.ops->clear(m);
      continue;
    }
    f.ops->read(it.value(), m, st, Where{table.name, f.key, true}.str());
  }
}

void PullRecord(Reader& r, void* record, const RecordTable& table, DecodeState& st,
                const Where& where) {
  if (r.Peek() != Reader::Kind::kObject) return PullMismatch(r, st, table.name, where);
  // The fields met so far are bits of one word; a record of more fields is left to the tree
  // decoder.
  uint64_t hit = 0;
  if (table.count > 64) return r.Fail();
  r.BeginObject();
  std::string key;
  bool first = true;
  while (r.NextKey(key, first)) {
    const size_t index = FieldIndex(table, key);
    if (index == table.count) {
      r.SkipValue();
      continue;
    }
    // A field named twice in one object is left to the tree decoder, which keeps a repeated
    // key's last value in its first place.
    const uint64_t bit = uint64_t{1} << index;
    if (hit & bit) return r.Fail();
    hit |= bit;
    const FieldRow& f = table.rows[index];
    void* m = f.address(record);
    if (r.Peek() == Reader::Kind::kNull) {
      r.ReadNull();
      if (f.ops->clear) f.ops->clear(m);
      continue;
    }
    f.ops->pull(r, m, st, Where{table.name, f.key, true});
  }
}

}  // namespace support::json::internal
