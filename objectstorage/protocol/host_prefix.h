// A label-filled prefix put in front of a request's host, such as "{accesspoint}-{accountID}.".
#pragma once

#include <functional>
#include <map>
#include <string>

namespace objectstorage {
class Request;
}

namespace objectstorage::protocol {

struct HostPrefixBuilder {
  std::string Prefix;  // with "{name}" placeholders
  std::function<std::map<std::string, std::string>()> LabelsFn;

  // Fills the placeholders that have a label (others stay as written) and puts the result in
  // front of the URL's host and of a non-empty host override; nothing when the request's
  // configuration disables host prefixes. The host is not checked here.
  void Build(Request& r) const;
};

}  // namespace objectstorage::protocol
