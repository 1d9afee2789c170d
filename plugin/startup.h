// The program's one start-up sequence: every library package's initialisation, once, each
// after the packages it imports, before the entry point does anything else.
#pragma once

namespace plugin {

// Builds the libraries' start-up values (patterns, loggers, tables, templates, caches with
// their sweeper threads, the job-data schema's registration). Touches no file or network and
// prints nothing. A second call does nothing.
void StartUp();

}  // namespace plugin
