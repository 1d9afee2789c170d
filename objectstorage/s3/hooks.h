// The S3 client's two hooks: one rewires the handler lists of every new S3 service client,
// the other adds per-operation handlers to every new request before it is built.
#pragma once

namespace objectstorage {
struct Client;
class Request;
}  // namespace objectstorage

namespace objectstorage::s3 {

// Endpoint handling first in Build, the customer-key checks, and S3's error decoding as the
// whole UnmarshalError list.
void defaultInitClientFn(Client& c);
// "100-Continue" for "PUT", and the checksum, copy-result and bucket-location handlers by
// operation name.
void defaultInitRequestFn(Request& r);

using ClientHook = void (*)(Client&);
using RequestHook = void (*)(Request&);

// Whoever makes S3 clients applies initClient once to each new client after its lists are
// complete, and initRequest once to each new request after it copied the client's lists.
// Constant data: nothing runs at start-up to set them.
inline constexpr ClientHook initClient = defaultInitClientFn;
inline constexpr RequestHook initRequest = defaultInitRequestFn;

}  // namespace objectstorage::s3
