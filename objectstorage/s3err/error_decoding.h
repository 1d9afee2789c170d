// The S3 handlers that turn answers into request failures: the decoder of failed answers
// (error documents and moved buckets) and the check of success answers that carry an error
// document in their body.
#pragma once

#include <cstddef>

namespace objectstorage {
class Request;
}

namespace objectstorage::s3err {

// Handler of the UnmarshalError list; always sets the request's Error. A 301 answer becomes
// "BucketRegionError"; any other answer's body is decoded as an error document, and one
// without a code is named after the status's reason phrase. The body is drained, then closed.
void unmarshalError(Request& r);

// Handler at the front of the Unmarshal list of "CopyObject", "UploadPartCopy" and
// "CompleteMultipartUpload", whose success answers may still carry an error document. The
// body is read into memory and left rewound for the handlers after this one; an error document
// sets the request's Error and makes the answer's status code 503.
void copyMultipartStatusOKUnmarhsalError(Request& r);

// Draining stops after this many bytes and the body is closed: reusing a connection is not
// worth reading an endless answer.
inline constexpr size_t kMaxDrainBytes = 1 << 20;
// The most bytes of a success answer that the check holds in memory.
inline constexpr size_t kMaxCheckedBodyBytes = 16 << 20;

}  // namespace objectstorage::s3err
