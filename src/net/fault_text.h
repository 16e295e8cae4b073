// The words of a failed fetch, the same in kirrow-cli and in the window:
// "http://h/x: 404 Not Found". Each front end puts its own hint after it.
#pragma once

#include <string>

#include "net/http.h"
#include "text/language.h"

namespace kirrow::net {

std::string FaultText(const FetchError& error, Language language);

}  // namespace kirrow::net
