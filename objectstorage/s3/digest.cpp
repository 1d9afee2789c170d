#include "objectstorage/s3/digest.h"

namespace objectstorage::s3 {

std::string MD5Sum(std::string_view bytes) {
  Digest d = Digest::MD5();
  d.Update(bytes);
  return d.Final();
}

std::string HexEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

}  // namespace objectstorage::s3
