/*
 * Renders any reflected value as indented text. Pretty follows references, then dispatches on the
 * type's kind and recurses into maps, lists and records, indenting each level two more spaces and
 * appending to one shared buffer. Dynamic values stop the descent: WriteHeld prints only a
 * one-line summary of what they hold. Both paths share TimeText for time values. Unset fields are
 * left out of records, so an empty record prints as "{\n\n}".
 */
#include "objectstorage/awsutil/prettify.h"

#include <charconv>
#include <cstdio>

#include "support/fmt.h"

namespace objectstorage::awsutil {

namespace {

// Lists longer than this print one element a line.
constexpr size_t kInlineElements = 3;

// "2006-01-02 15:04:05.999999999 -0700 MST": the fraction only when not zero, without
// trailing zeros; a zone without a name shows its offset again, as "+0100".
std::string TimeText(const support::Time& t) {
  const auto c = t.ToCivil();
  // Seconds beyond whole minutes are dropped. For -27000 seconds this gives -450 minutes, which
  // prints as "-0730" from 450 / 60 = 7 and 450 % 60 = 30.
  const int offset_minutes = t.offset_seconds / 60;
  const int abs_minutes = offset_minutes < 0 ? -offset_minutes : offset_minutes;
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02d%02d", offset_minutes < 0 ? '-' : '+', abs_minutes / 60,
                abs_minutes % 60);
  std::string fraction;
  if (t.nanos != 0) {
    char digits[16];
    // Nine digits keep leading zeros, so 120000000 nanoseconds gives ".120000000", trimmed below
    // to ".12". The trimming loop always stops at a non-zero digit, because nanos != 0.
    std::snprintf(digits, sizeof digits, ".%09d", static_cast<int>(t.nanos));
    fraction = digits;
    while (fraction.back() == '0') fraction.pop_back();
  }
  char head[64];
  std::snprintf(head, sizeof head, "%04lld-%02d-%02d %02d:%02d:%02d",
                static_cast<long long>(c.year), c.month, c.day, c.hour, c.minute, c.second);
  // Only a zero offset gets the name UTC; any other offset repeats the numeric zone.
  return std::string(head) + fraction + " " + zone + " " +
         (t.offset_seconds == 0 ? std::string("UTC") : zone);
}

std::string Address(const void* p) {
  // Base 16 needs at most two digits per byte, so the buffer fits any value. The digits are not
  // zero-padded.
  char digits[2 * sizeof(uintptr_t)];
  auto end = std::to_chars(digits, digits + sizeof digits, reinterpret_cast<uintptr_t>(p), 16).ptr;
  return "0x" + std::string(digits, end);
}

// True only for a reference, list or map that reports itself unset. Every other kind counts as
// set, so record fields of those kinds are always printed.
bool IsUnset(const Type& t, const void* v) {
  switch (t.kind) {
    case Kind::Reference:
      return !static_cast<const ReferenceType&>(t).IsSet(v);
    case Kind::List:
    case Kind::ByteList:
      return !static_cast<const ListType&>(t).IsSet(v);
    case Kind::Map:
      return !static_cast<const MapType&>(t).IsSet(v);
    default:
      return false;
  }
}

// A dynamic value is written by what it holds, without descending into it.
void WriteHeld(const Any& held, std::string& buf) {
  if (!held.has_value()) {
    buf += "<nil>";
    return;
  }
  const Type& t = *held.type();
  switch (t.kind) {
    case Kind::Plain: {
      const auto& plain = static_cast<const PlainType&>(t);
      // Text is quoted and escaped; other scalars print in their own format.
      buf += plain.scalar == Scalar::Text ? support::Quote(plain.Format(held.get()))
                                          : plain.Format(held.get());
      return;
    }
    case Kind::Stream:
      buf += "buffer(" + Address(held.get()) + ")";
      return;
    case Kind::Reference: {
      const auto& ref = static_cast<const ReferenceType&>(t);
      void* target = ref.Target(held.get());
      // A reference to a stream shows the target's address inside buffer(...), as a bare stream
      // does. Any other reference shows only the address, or <nil> when it points nowhere.
      if (ref.Elem().kind == Kind::Stream)
        buf += "buffer(" + Address(target) + ")";
      else
        buf += target ? Address(target) : "<nil>";
      return;
    }
    case Kind::Time:
      buf += TimeText(*static_cast<const support::Time*>(held.get()));
      return;
    case Kind::Record:
      buf += "<record>";
      return;
    case Kind::List:
    case Kind::ByteList:
      buf += "<list len " + std::to_string(static_cast<const ListType&>(t).Len(held.get())) + ">";
      return;
    case Kind::Map:
      buf += "<map len " + std::to_string(static_cast<const MapType&>(t).Len(held.get())) + ">";
      return;
    case Kind::Dynamic:
      // A dynamic value holding another one is unwrapped until a concrete kind appears.
      WriteHeld(*static_cast<const Any*>(held.get()), buf);
      return;
  }
}

void Pretty(const Type* t, void* v, int indent, std::string& buf) {
  // The whole chain of references is followed. Any unset link makes t null, and the value prints
  // as "<invalid value>", as does an Any holding nothing.
  while (t && t->kind == Kind::Reference) {
    const auto& ref = static_cast<const ReferenceType&>(*t);
    v = ref.Target(v);
    t = v ? &ref.Elem() : nullptr;
  }
  if (!t) {
    buf += "<invalid value>";
    return;
  }
  const std::string inner(indent + 2, ' ');
  switch (t->kind) {
    case Kind::Map: {
      const auto& map = static_cast<const MapType&>(*t);
      const Type& key_type = map.Key();
      buf += "{\n";
      bool first = true;
      for (const auto& entry : map.Entries(v)) {
        if (!first) buf += ",\n";
        first = false;
        buf += inner;
        // Plain keys print through Format without quotes, so the text key "a" shows as a: 1. Other
        // keys are printed in full at the entry's indentation.
        if (key_type.kind == Kind::Plain)
          buf += static_cast<const PlainType&>(key_type).Format(entry.key);
        else
          Pretty(&key_type, const_cast<void*>(entry.key), indent + 2, buf);
        buf += ": ";
        Pretty(&map.Elem(), entry.value, indent + 2, buf);
      }
      buf += "\n" + std::string(indent, ' ') + "}";
      return;
    }
    case Kind::ByteList:
      // Byte content is never printed, only its length.
      buf += "<binary> len " + std::to_string(static_cast<const ListType&>(*t).Len(v));
      return;
    case Kind::List: {
      const auto& list = static_cast<const ListType&>(*t);
      const size_t n = list.Len(v);
      // With kInlineElements 3, [1,2,3] stays on one line, while a fourth element switches to one
      // element per line at indent + 2. Inline elements are still printed at indent + 2, so a
      // record inside closes its brace at that depth.
      const bool lines = n > kInlineElements;
      buf += lines ? "[\n" : "[";
      for (size_t i = 0; i < n; ++i) {
        if (i > 0) buf += lines ? ",\n" : ",";
        if (lines) buf += inner;
        Pretty(&list.Elem(), list.At(v, i), indent + 2, buf);
      }
      if (lines) buf += "\n" + std::string(indent, ' ');
      buf += "]";
      return;
    }
    case Kind::Time:
      buf += TimeText(*static_cast<const support::Time*>(v));
      return;
    case Kind::Stream:
      buf += "<buffer>";
      return;
    case Kind::Record: {
      buf += "{\n";
      bool first = true;
      for (const Field& f : static_cast<const RecordType&>(*t).Fields()) {
        void* fv = f.at(v);
        const Type& ft = f.type();
        // Skipped fields leave the first flag untouched, so commas only fall between printed
        // fields.
        if (!f.Public() || IsUnset(ft, fv)) continue;
        if (!first) buf += ",\n";
        first = false;
        buf += inner;
        buf += f.name;
        buf += ": ";
        Pretty(&ft, fv, indent + 2, buf);
      }
      buf += "\n" + std::string(indent, ' ') + "}";
      return;
    }
    case Kind::Dynamic:
      WriteHeld(*static_cast<const Any*>(v), buf);
      return;
    case Kind::Plain: {
      const auto& plain = static_cast<const PlainType&>(*t);
      buf += plain.scalar == Scalar::Text ? support::Quote(plain.Format(v)) : plain.Format(v);
      return;
    }
    case Kind::Reference:
      return;  // followed above
  }
}

}  // namespace

std::string Prettify(const Any& i) {
  std::string buf;
  // The recursion starts at indentation 0 in an empty buffer.
  Pretty(i.type(), i.get(), 0, buf);
  return buf;
}

}  // namespace objectstorage::awsutil
