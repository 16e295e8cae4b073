// What the application sets up before the window: the translations of the
// user's language (UserLanguage) and, under Japanese, the program's font.
#pragma once

class QApplication;

namespace kirrow::app {

void SetUpApplication(QApplication& app);

}  // namespace kirrow::app
