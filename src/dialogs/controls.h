// Named controls, as the window and the dialogs make them: each carries its
// form name as its object name.
#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kirrow::dialogs {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* MakeEdit(QWidget* parent, const char* name);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text);
// No default button: Enter in a field presses none of them.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);

}  // namespace kirrow::dialogs
