// The transport the programs use: an HTTP POST of the JSON body.
#pragma once

#include "aria2/rpc.h"

namespace kirrow::aria2 {

Transport HttpTransport();

}  // namespace kirrow::aria2
