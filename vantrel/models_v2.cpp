// The records are header-only: their JSON forms come from the field tables.
#include "vantrel/models_v2.h"
