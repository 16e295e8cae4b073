// How many threads a large job may use: the cores this process may run on,
// at most eight.
#pragma once

namespace kirrow {

unsigned WorkerCount();

}  // namespace kirrow
