// End-to-end tests run build/vantrel as a process; see testing/process.h.
namespace e2e {}
