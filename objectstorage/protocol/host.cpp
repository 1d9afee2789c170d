/*
 * Checks an endpoint host by splitting it at every dot and testing each label, then testing the
 * whole host's length. Every failure is gathered into one ErrInvalidParams named after the
 * operation, so callers see all problems at once rather than only the first.
 */
#include "objectstorage/protocol/host.h"

#include <memory>
#include <string>

#include "objectstorage/validation_errors.h"

namespace objectstorage::protocol {

namespace {

// Used only as the format text in error entries. The check itself is IsLabelByte plus the length
// bound.
constexpr const char* kLabelPattern = "[a-zA-Z0-9-]{1,63}";
constexpr size_t kMaxLabelLen = 63;
constexpr size_t kMaxHostLen = 255;

bool IsLabelByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool ValidHostLabel(std::string_view label) {
  if (label.empty() || label.size() > kMaxLabelLen) return false;
  for (char c : label)
    if (!IsLabelByte(c)) return false;
  return true;
}

support::Error ValidateEndpointHost(std::string_view opName, std::string_view host) {
  ErrInvalidParams errs{std::string(opName)};
  size_t start = 0;
  // For "a..b" the labels are "a", "" and "b". The empty middle label is not last, so it is
  // reported with an empty value.
  for (;;) {
    const size_t dot = host.find('.', start);
    const std::string_view label =
        host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    const bool last = dot == std::string_view::npos;
    // An empty last label is the trailing dot of a fully qualified name.
    if (!(last && label.empty()) && !ValidHostLabel(label))
      errs.Add(NewErrParamFormat("endpoint host label", kLabelPattern, std::string(label)));
    if (last) break;
    start = dot + 1;
  }
  // Measured over the whole host, trailing dot included, and added after all label entries.
  if (host.size() > kMaxHostLen)
    errs.Add(NewErrParamMaxLen("endpoint host", kMaxHostLen, std::string(host)));
  if (errs.Len() == 0) return {};
  return support::Error(std::make_shared<const ErrInvalidParams>(std::move(errs)));
}

}  // namespace objectstorage::protocol
