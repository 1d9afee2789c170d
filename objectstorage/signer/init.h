// Start-up of the signers. The header rules and the path-escaping table are compile-time
// data; Init makes the signer router over the default provider-type table, so that the
// router holds the table as it stands at start-up. Cheap (a three-entry table), prints
// nothing, starts no thread, cannot fail, and later calls do nothing.
#pragma once

namespace objectstorage::signer {

void Init();

}  // namespace objectstorage::signer
