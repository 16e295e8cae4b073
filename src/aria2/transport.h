// The transport the programs use: the JSON body POSTed through the shared
// HTTP layer (TLS verified against the system's authorities, or `ca_file`).
#pragma once

#include <string>

#include "aria2/rpc.h"

namespace kirrow::aria2 {

Transport HttpTransport(std::string ca_file = {});

}  // namespace kirrow::aria2
