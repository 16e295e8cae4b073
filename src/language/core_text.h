// The window's words for the core's messages.
#pragma once

#include <QString>

#include "text/message.h"

namespace kirrow::language {

// The message in the window's language, its values (UTF-8) filled in.
QString CoreText(const Message& message);

// The same in the Japanese of the sources, which the log keeps under every
// language.
QString CoreSourceText(const Message& message);

}  // namespace kirrow::language
