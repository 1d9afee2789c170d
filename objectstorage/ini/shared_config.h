// What the object-storage client's shared configuration files need of their own: the error
// values of a profile's credential source and the switch that says whether the files are read.
#pragma once

#include "support/error.h"

namespace objectstorage::ini {

enum SharedConfigState : int {
  SharedConfigStateFromEnv = 0,
  SharedConfigDisable = 1,
  SharedConfigEnable = 2,
};

// Coded errors ("SharedConfigErr"), made once on first use.
const support::Error& ErrSharedConfigSourceCollision();
const support::Error& ErrSharedConfigECSContainerEnvVarEmpty();
const support::Error& ErrSharedConfigInvalidCredSource();

}  // namespace objectstorage::ini
