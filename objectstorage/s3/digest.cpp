/*
 * Computes a one-shot raw MD5 through the streaming digest.
 */
#include "objectstorage/s3/digest.h"

namespace objectstorage::s3 {

std::string MD5Sum(std::string_view bytes) {
  Digest d = Digest::MD5();
  d.Update(bytes);
  return d.Final();
}

}  // namespace objectstorage::s3
